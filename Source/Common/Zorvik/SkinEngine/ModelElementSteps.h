#pragma once

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::DataModel::Objects {
class IConstParamInfo;
class IParamInfo;
template <class F> class TParametrizedCaptureObject;
} // namespace Zorvik::DataModel::Objects

// Steps that the MODEL element handlers share.
namespace Zorvik::AppEngine {

class CSkinModelFactory;

// The element's "id" when the skin uses it. Null when it does not (failed false: nothing to
// build) and when the id is missing or empty (failed true, the message, if any, logged as an
// error).
const char* UsedElementId(CSkinModelFactory& factory, const Containers::IConstNamedAttributes& attributes,
                          const char* emptyIdMessage, bool& failed);

// The description steps of a parameter or of one axis (prefix "x_", "y_", "z_"), with the
// value names and value format handed to the model: false for a wrong description or a
// published sub-object the model refused.
bool DescribeParam(CSkinModelFactory& factory, DataModel::Objects::IParamInfo& description,
                   const Containers::IConstNamedAttributes& attributes, const char* prefix, const char* elementName);

// The writable face of a description that only shows its read-only one: an axis of a curve or
// surface, the description of a formula parameter.
DataModel::Objects::IParamInfo& WritableParamInfo(DataModel::Objects::IConstParamInfo& description);

// Queues, for when the model is built, the binding of every name the object's formula uses to
// the parameter, curve or surface of that id (parameters first, then curves, then surfaces).
template <class F>
void QueueFormulaInputs(CSkinModelFactory& factory, DataModel::Objects::TParametrizedCaptureObject<F>& object);

} // namespace Zorvik::AppEngine
