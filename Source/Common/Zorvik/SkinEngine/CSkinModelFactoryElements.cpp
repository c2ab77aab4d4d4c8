/*
 * Binds the element names of a MODEL to the factory methods that create the matching objects,
 * links and actions. RegisterElementHandlers walks one local table of name and member-function
 * pairs and hands each pair to RegisterStartHandler. The same names also appear in
 * RegisterPreParseHandlers, whose handlers mark the object names in use. Several creating methods
 * then skip an object whose id nothing has named.
 */
#include "Zorvik/SkinEngine/CSkinModelFactory.h"

namespace Zorvik::AppEngine {

// A new element whose attributes name other objects also needs a handler in
// RegisterPreParseHandlers. Without one, the objects it names may go unmarked, and their creating
// handlers would skip them while still returning true.
void CSkinModelFactory::RegisterElementHandlers()
{
    // The table lives only for this call, and its names are string literals, which outlive it.
    const std::pair<const char*, StartHandler> handlers[] = {
        {"PARAM_LINK", &CSkinModelFactory::CreateParamLink},
        {"PARAM_TO_STRING_LINK", &CSkinModelFactory::CreateParamToStringLink},
        {"PARAM_MULTI_LINK", &CSkinModelFactory::CreateParamMultiLink},
        {"PARAM_CONNECTION", &CSkinModelFactory::CreateParamConnection},
        {"CURVE_LINK", &CSkinModelFactory::CreateCurveLink},
        {"SURFACE_LINK", &CSkinModelFactory::CreateSurfaceLink},
        {"CURVE_MULTI_LINK", &CSkinModelFactory::CreateCurveMultiLink},
        {"STRING_LINK", &CSkinModelFactory::CreateStringLink},
        {"STRING_MULTI_LINK", &CSkinModelFactory::CreateStringMultiLink},
        {"PARAM_ANIMATED_LINK", &CSkinModelFactory::CreateParamAnimatedLink},
        {"PROPERTY_LINK", &CSkinModelFactory::CreatePropertyLink},
        {"PARAM", &CSkinModelFactory::CreateParam},
        {"FORMULA_PARAM", &CSkinModelFactory::CreateFormulaParam},
        {"PARAM_ANIMATOR", &CSkinModelFactory::CreateParamAnimator},
        {"CURVE", &CSkinModelFactory::CreateCurve},
        {"FORMULA_CURVE", &CSkinModelFactory::CreateFormulaCurve},
        {"CURVE_FROM_PARAM_OVER_TIME", &CSkinModelFactory::CreateCurveFromParamOverTime},
        {"CURVE_VALUE_PARAM", &CSkinModelFactory::CreateCurveValueParam},
        {"SURFACE", &CSkinModelFactory::CreateSurface},
        {"FORMULA_SURFACE", &CSkinModelFactory::CreateFormulaSurface},
        {"SURFACE_FROM_CURVE_OVER_TIME", &CSkinModelFactory::CreateSurfaceFromCurveOverTime},
        {"SURFACE_VALUE_PARAM", &CSkinModelFactory::CreateSurfaceValueParam},
        {"STRING", &CSkinModelFactory::CreateString},
        {"FUNCTION_INVOKE_ACTION", &CSkinModelFactory::CreateFunctionInvokeAction},
        {"ACTION", &CSkinModelFactory::CreateAction},
        {"ACTION_TRIGGER", &CSkinModelFactory::CreateActionTrigger},
        {"TIMER", &CSkinModelFactory::CreateTimer},
        {"PROPERTY", &CSkinModelFactory::CreateProperty},
    };
    for (const auto& [element, handler] : handlers)
        RegisterStartHandler(element, handler);
}

} // namespace Zorvik::AppEngine
