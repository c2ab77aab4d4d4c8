#pragma once

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

// The MODEL elements of values computed from other objects: "FORMULA_PARAM", "FORMULA_CURVE"
// ("variable", default x), "FORMULA_SURFACE" ("x_variable", "y_variable", default x and y),
// "CURVE_VALUE_PARAM" and "SURFACE_VALUE_PARAM". The objects they read are found by id when
// the model is built, so they may be declared later in the text.
namespace Zorvik::AppEngine {

class CModelElementContext;

// A formula that does not parse fails the element even when nothing uses its id; every name
// of a formula is bound to the parameter, curve or surface of that id.
bool CreateFormulaParam(const CModelElementContext& context, const Containers::IConstNamedAttributes& attributes);
bool CreateFormulaCurve(const CModelElementContext& context, const Containers::IConstNamedAttributes& attributes);
bool CreateFormulaSurface(const CModelElementContext& context, const Containers::IConstNamedAttributes& attributes);
// The curve of "curve_id" at the parameter of "x_param_id"; the surface of "surface_id" at those
// of "x_param_id" and "y_param_id". A missing reference fails the element, which stays
// published with the references before it.
bool CreateCurveValueParam(const CModelElementContext& context, const Containers::IConstNamedAttributes& attributes);
bool CreateSurfaceValueParam(const CModelElementContext& context, const Containers::IConstNamedAttributes& attributes);

} // namespace Zorvik::AppEngine
