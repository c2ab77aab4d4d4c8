/*
 * Registers the script types for curves and surfaces: read-only ones that are called like
 * functions, and writable ones that can also be assigned. A writable registration first runs the
 * read-only one under its own type name and gets the call operator from there. The native
 * functions ask the proxy for its model object at every call, because a proxy can be disconnected
 * while a script still holds it.
 */
#include "Zorvik/AppEngineAngelScript/CASProxyTypeRegistration.h"
#include "Zorvik/AppEngineAngelScript/CASValueProxies.h"
#include "Zorvik/AppEngineAngelScript/ProxyTypeRegistration.h"
#include "Zorvik/AppEngineAngelScript/ScriptExceptions.h"
#include "Zorvik/Math/IBinaryFunction.h"
#include "Zorvik/Math/IFunction.h"

using namespace AngelScript;

// Curves and surfaces: values that are functions of one and of two variables.
namespace Zorvik::AppEngineAngelScript {

namespace {

// Runs for both curve types: the writable proxy derives from this one, so its pointer can be
// received here.
double EvaluateCurve(CASConstCaptureCurveProxy* proxy, double x)
{
    const DataModel::Objects::IConstCaptureCurve* curve = proxy->GetConstObject();
    if (curve == nullptr)
    {
        RaiseDeadObjectAccess();
        // Only fills the return type; the raised exception is what reports the failure.
        return 0.0;
    }
    return curve->GetValue().Evaluate(x);
}

// The counterpart of EvaluateCurve for two variables, with the same check for a disconnected
// proxy.
double EvaluateSurface(CASConstCaptureSurfaceProxy* proxy, double x, double y)
{
    const DataModel::Objects::IConstCaptureSurface* surface = proxy->GetConstObject();
    if (surface == nullptr)
    {
        RaiseDeadObjectAccess();
        return 0.0;
    }
    return surface->GetValue().Evaluate(x, y);
}

// Writes the other's current function, which the model object copies; a gone side raises and
// nothing is written.
template <class Proxy, class ConstProxy>
Proxy* AssignFunction(Proxy* proxy, const ConstProxy* other)
{
    // A null argument is treated like a disconnected proxy, so both end in the same exception.
    const auto* source = other != nullptr ? other->GetConstObject() : nullptr;
    if (source == nullptr)
        RaiseDeadObjectAccess();
    // The target is checked even when the source is already gone, so with both gone the exception
    // is raised twice.
    auto* target = proxy->GetObject();
    if (target == nullptr)
        RaiseDeadObjectAccess();
    if (source != nullptr && target != nullptr)
        target->SetValue(source->GetValue());
    // Returned after a failure too, since the operator's declaration promises a reference to its
    // left side.
    return proxy;
}

// Gives the template instance a plain name for asFUNCTION, a macro whose argument would be split
// at the comma of an explicit template argument list.
CASCaptureCurveProxy* AssignCurve(CASCaptureCurveProxy* proxy, const CASConstCaptureCurveProxy* other)
{
    return AssignFunction(proxy, other);
}

// The source has the read-only type, so either kind of surface can stand on the right side.
CASCaptureSurfaceProxy* AssignSurface(CASCaptureSurfaceProxy* proxy, const CASConstCaptureSurfaceProxy* other)
{
    return AssignFunction(proxy, other);
}

} // namespace

bool RegisterConstCurveProxyType(asIScriptEngine* engine, const char* typeName, const char* nameSpace)
{
    if (engine == nullptr)
        return false;
    CASProxyTypeRegistration type(engine, typeName, "ConstCurve", nameSpace);
    RegisterObjectProxyType(engine, type.GetTypeName(), type.GetNamespace());
    type.RegisterMethod("double opCall(double)const", asFUNCTION(EvaluateCurve));
    // Registered for a writable curve as well, which ends up with casts to both Zv::ConstCurve and
    // Zv::Curve.
    type.RegisterCast("Zv::ConstCurve@");
    return true;
}

bool RegisterCurveProxyType(asIScriptEngine* engine, const char* typeName, const char* nameSpace)
{
    if (engine == nullptr)
        return false;
    CASProxyTypeRegistration type(engine, typeName, "Curve", nameSpace);
    // Also creates the type through RegisterObjectProxyType, so it has to run before the
    // assignment operator is added.
    RegisterConstCurveProxyType(engine, type.GetTypeName(), type.GetNamespace());
    type.RegisterMethod("Zv::Curve &opAssign(const Zv::ConstCurve & )", asFUNCTION(AssignCurve));
    type.RegisterCast("Zv::Curve@");
    return true;
}

bool RegisterConstSurfaceProxyType(asIScriptEngine* engine, const char* typeName, const char* nameSpace)
{
    if (engine == nullptr)
        return false;
    CASProxyTypeRegistration type(engine, typeName, "ConstSurface", nameSpace);
    RegisterObjectProxyType(engine, type.GetTypeName(), type.GetNamespace());
    type.RegisterMethod("double opCall(double,double)const", asFUNCTION(EvaluateSurface));
    type.RegisterCast("Zv::ConstSurface@");
    return true;
}

bool RegisterSurfaceProxyType(asIScriptEngine* engine, const char* typeName, const char* nameSpace)
{
    if (engine == nullptr)
        return false;
    CASProxyTypeRegistration type(engine, typeName, "Surface", nameSpace);
    // The chain is the same as for curves: object type, then call operator and read-only cast,
    // then the assignment and writable cast below.
    RegisterConstSurfaceProxyType(engine, type.GetTypeName(), type.GetNamespace());
    type.RegisterMethod("Zv::Surface &opAssign(const Zv::ConstSurface & )", asFUNCTION(AssignSurface));
    type.RegisterCast("Zv::Surface@");
    return true;
}

} // namespace Zorvik::AppEngineAngelScript
