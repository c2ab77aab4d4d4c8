/*
 * Lets scripts use a parameter of the data model much like a double. The operators come down to
 * ReadParam and WriteParam, which look up the model object at each call, so no value is kept
 * between two operations. Plain arithmetic returns a number and leaves the parameter alone, while
 * assigning operators store the result and return the same proxy. The writable type is built by
 * registering the read-only one under its name and adding the assigning operators.
 */
#include "Zorvik/AppEngineAngelScript/CASProxyTypeRegistration.h"
#include "Zorvik/AppEngineAngelScript/CASValueProxies.h"
#include "Zorvik/AppEngineAngelScript/ProxyTypeRegistration.h"
#include "Zorvik/AppEngineAngelScript/ScriptExceptions.h"

using namespace AngelScript;

namespace Zorvik::AppEngineAngelScript {

namespace {

// The value as the model object stores it: no clamping, no rounding, whatever the parameter's
// type; a gone object reads 0.
double ReadParam(const CASConstCaptureParamProxy* proxy)
{
    const DataModel::Objects::IConstCaptureParam* param = proxy->GetConstObject();
    if (param == nullptr)
    {
        RaiseDeadObjectAccess();
        return 0.0;
    }
    return param->GetValue();
}

// One SetValue, no edit gesture around it: a script assignment is a value change, not a gesture.
CASCaptureParamProxy* WriteParam(CASCaptureParamProxy* proxy, double value)
{
    if (DataModel::Objects::ICaptureParam* param = proxy->GetObject())
        param->SetValue(value);
    else
        RaiseDeadObjectAccess();
    return proxy;
}

double ConvertParam(CASConstCaptureParamProxy* proxy)
{
    return ReadParam(proxy);
}

double AddToParam(CASConstCaptureParamProxy* proxy, double operand)
{
    return ReadParam(proxy) + operand;
}

// The proxy is the left side: with 10 stored, p - 4 gives 6. No reversed form is registered, so 4
// - p depends on opImplConv turning the proxy into a double first.
double SubtractFromParam(CASConstCaptureParamProxy* proxy, double operand)
{
    return ReadParam(proxy) - operand;
}

double MultiplyParam(CASConstCaptureParamProxy* proxy, double operand)
{
    return ReadParam(proxy) * operand;
}

double DivideParam(CASConstCaptureParamProxy* proxy, double operand)
{
    return ReadParam(proxy) / operand;
}

CASCaptureParamProxy* AssignParam(CASCaptureParamProxy* proxy, double value)
{
    return WriteParam(proxy, value);
}

// AngelScript has no implicit conversion from bool to double, so p = true needs this overload; it
// stores 1.0, and false stores 0.0.
CASCaptureParamProxy* AssignParamFromBool(CASCaptureParamProxy* proxy, bool value)
{
    return WriteParam(proxy, value ? 1.0 : 0.0);
}

// Returns the proxy, not the earlier value: with 3 stored, p++ writes 4, and reading the result of
// the expression also gives 4.
CASCaptureParamProxy* IncrementParam(CASCaptureParamProxy* proxy)
{
    return WriteParam(proxy, ReadParam(proxy) + 1.0);
}

CASCaptureParamProxy* DecrementParam(CASCaptureParamProxy* proxy)
{
    return WriteParam(proxy, ReadParam(proxy) - 1.0);
}

// One read, then one SetValue: with 0.25 stored and an operand of 0.5, the model receives 0.75.
// For a gone object both halves raise and nothing is written. The other compound operators work
// the same way.
CASCaptureParamProxy* AddAssignParam(CASCaptureParamProxy* proxy, double operand)
{
    return WriteParam(proxy, ReadParam(proxy) + operand);
}

CASCaptureParamProxy* SubtractAssignParam(CASCaptureParamProxy* proxy, double operand)
{
    return WriteParam(proxy, ReadParam(proxy) - operand);
}

CASCaptureParamProxy* MultiplyAssignParam(CASCaptureParamProxy* proxy, double operand)
{
    return WriteParam(proxy, ReadParam(proxy) * operand);
}

CASCaptureParamProxy* DivideAssignParam(CASCaptureParamProxy* proxy, double operand)
{
    return WriteParam(proxy, ReadParam(proxy) / operand);
}

} // namespace

bool RegisterConstParamProxyType(asIScriptEngine* engine, const char* typeName, const char* nameSpace)
{
    if (engine == nullptr)
        return false;
    CASProxyTypeRegistration type(engine, typeName, "ConstParam", nameSpace);
    RegisterObjectProxyType(engine, type.GetTypeName(), type.GetNamespace());
    // These functions also serve the writable type. The engine passes the object pointer without a
    // C++ conversion, so the read-only proxy has to lie at the start of the writable one.
    type.RegisterMethod("double opImplConv() const", asFUNCTION(ConvertParam));
    type.RegisterMethod("double opAdd(double) const", asFUNCTION(AddToParam));
    type.RegisterMethod("double opSub(double) const", asFUNCTION(SubtractFromParam));
    type.RegisterMethod("double opMul(double) const", asFUNCTION(MultiplyParam));
    type.RegisterMethod("double opDiv(double) const", asFUNCTION(DivideParam));
    type.RegisterCast("Zv::ConstParam@");
    return true;
}

bool RegisterParamProxyType(asIScriptEngine* engine, const char* typeName, const char* nameSpace)
{
    if (engine == nullptr)
        return false;
    CASProxyTypeRegistration type(engine, typeName, "Param", nameSpace);
    // Passes the resolved name, not typeName: a null typeName would make the callee register its
    // own default, "ConstParam", and the methods below would lack their type.
    RegisterConstParamProxyType(engine, type.GetTypeName(), type.GetNamespace());
    type.RegisterMethod("Zv::Param &opAssign(double)", asFUNCTION(AssignParam));
    type.RegisterMethod("Zv::Param &opAssign(bool)", asFUNCTION(AssignParamFromBool));
    type.RegisterMethod("Zv::Param &opPostInc()", asFUNCTION(IncrementParam));
    type.RegisterMethod("Zv::Param &opPostDec()", asFUNCTION(DecrementParam));
    type.RegisterMethod("Zv::Param &opAddAssign(double)", asFUNCTION(AddAssignParam));
    type.RegisterMethod("Zv::Param &opSubAssign(double)", asFUNCTION(SubtractAssignParam));
    type.RegisterMethod("Zv::Param &opMulAssign(double)", asFUNCTION(MultiplyAssignParam));
    type.RegisterMethod("Zv::Param &opDivAssign(double)", asFUNCTION(DivideAssignParam));
    type.RegisterCast("Zv::Param@");
    return true;
}

} // namespace Zorvik::AppEngineAngelScript
