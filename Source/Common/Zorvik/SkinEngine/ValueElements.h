#pragma once

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

// The MODEL elements of plain values: "PARAM", "CURVE", "SURFACE", "STRING" and "PROPERTY".
// Each reads "id" (a missing or empty one is an error), builds nothing when the skin does not
// use the id, else creates the object with its description, publishes it owned by the model
// with the sub-objects the skin uses, and applies "persistent" and "exposed". The result is
// false for an empty id and for a wrong description; the object is published all the same.
namespace Zorvik::AppEngine {

class CModelElementContext;

// The description's default is the first value; "on_value_changed_script", compiled by the
// model's script engine, runs on every change of the value.
bool CreateParam(const CModelElementContext& context, const Containers::IConstNamedAttributes& attributes);
// Axes described under "x_" and "y_" ("z_" for a surface); the value is flat at the default of
// the last axis.
bool CreateCurve(const CModelElementContext& context, const Containers::IConstNamedAttributes& attributes);
bool CreateSurface(const CModelElementContext& context, const Containers::IConstNamedAttributes& attributes);
// Starts as "default", empty without one.
bool CreateString(const CModelElementContext& context, const Containers::IConstNamedAttributes& attributes);
// Made over the model's custom property initialiser.
bool CreateProperty(const CModelElementContext& context, const Containers::IConstNamedAttributes& attributes);

} // namespace Zorvik::AppEngine
