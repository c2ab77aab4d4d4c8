/*
 * Lets scripts copy custom properties, fill them from a curve and move them through a dictionary.
 * The read-only type can only save; the writable one is registered on top of it and adds loading
 * and the two assignments. Saving and loading pass the value through a dictionary stream bound to
 * the running script's engine. A gone object raises a script exception, whereas an unsupported or
 * impossible save or load just returns false. Assignments have no result to report failure with,
 * so they raise whenever either side is missing.
 */
#include "Zorvik/AngelScriptEngine/CASDictionaryReadDataStream.h"
#include "Zorvik/AngelScriptEngine/CASDictionaryWriteDataStream.h"
#include "Zorvik/AppEngineAngelScript/CASProxyTypeRegistration.h"
#include "Zorvik/AppEngineAngelScript/CASValueProxies.h"
#include "Zorvik/AppEngineAngelScript/ProxyTypeRegistration.h"
#include "Zorvik/AppEngineAngelScript/ScriptExceptions.h"
#include "Zorvik/DataModel/Objects/GenericPropertyValueWrapper.h"
#include "Zorvik/Runtime/InterfaceOf.h"
#include "Zorvik/Serialization/CReadDataStreamAttribute.h"
#include "Zorvik/Serialization/CWriteDataStreamAttribute.h"
#include "Zorvik/Serialization/IValueSerializable.h"

#include <angelscript/scriptdictionary.h>

using namespace AngelScript;

// Custom properties: the proxies hold the model object and ask it, at every call, for the
// interface the operation needs.
namespace Zorvik::AppEngineAngelScript {

namespace {

using namespace DataModel::Objects;
using Runtime::InterfaceOf;

// The engine of the script running on this thread, which owns the dictionary.
asIScriptEngine* GetRunningScriptEngine()
{
    // Null when no script is executing on this thread; saving and loading then return false before
    // they build a stream.
    asIScriptContext* context = asGetActiveContext();
    return context != nullptr ? context->GetEngine() : nullptr;
}

// Into the dictionary in the property's own value format, under the empty value name.
bool SavePropertyTo(CASConstCaptureCustomPropertyProxy* proxy, CScriptDictionary* dictionary)
{
    Runtime::IDynamicObject* object = proxy->GetConstObject();
    if (object == nullptr)
    {
        RaiseDeadObjectAccess();
        return false;
    }
    // Serialization is optional for a property: an object without this interface makes SaveTo
    // return false and raises nothing, unlike a gone object.
    auto* serializer = InterfaceOf<Serialization::IValueSerialize>(*object);
    asIScriptEngine* engine = GetRunningScriptEngine();
    if (serializer == nullptr || engine == nullptr || dictionary == nullptr)
        return false;
    AngelScriptEngine::CASDictionaryWriteDataStream stream(engine, dictionary);
    return Serialization::WriteNamedValue(stream, "", *serializer);
}

// The counterpart of SavePropertyTo: it reads under the same value name, so a dictionary filled by
// one property can be loaded into another. A gone object is tested first and raises even if the
// dictionary is null.
bool LoadPropertyFrom(CASCaptureCustomPropertyProxy* proxy, const CScriptDictionary* dictionary)
{
    Runtime::IDynamicObject* object = proxy->GetObject();
    if (object == nullptr)
    {
        RaiseDeadObjectAccess();
        return false;
    }
    auto* deserializer = InterfaceOf<Serialization::IValueDeSerialize>(*object);
    asIScriptEngine* engine = GetRunningScriptEngine();
    if (deserializer == nullptr || engine == nullptr || dictionary == nullptr)
        return false;
    const AngelScriptEngine::CASDictionaryReadDataStream stream(engine, dictionary);
    return Serialization::ReadNamedValue(stream, "", *deserializer);
}

// Both sides are checked before anything is written; a missing side raises once.
ICaptureCustomProperty* GetWritableProperty(CASCaptureCustomPropertyProxy* proxy, bool otherConnected)
{
    Runtime::IDynamicObject* object = proxy->GetObject();
    ICaptureCustomProperty* property = object != nullptr ? InterfaceOf<ICaptureCustomProperty>(*object) : nullptr;
    // An object that is alive but lacks the writable interface is treated like a gone one.
    if (!otherConnected || property == nullptr)
    {
        RaiseDeadObjectAccess();
        return nullptr;
    }
    return property;
}

CASCaptureCustomPropertyProxy* AssignProperty(CASCaptureCustomPropertyProxy* proxy,
                                              const CASConstCaptureCustomPropertyProxy* other)
{
    // A null argument, a gone object and an object without the read-only interface all end as a
    // null value, which GetWritableProperty then reports.
    Runtime::IDynamicObject* source = other != nullptr ? other->GetConstObject() : nullptr;
    const IConstCaptureCustomProperty* value =
        source != nullptr ? InterfaceOf<IConstCaptureCustomProperty>(*source) : nullptr;
    // Dereferencing value is valid inside this branch because GetWritableProperty returns null
    // whenever its second argument is false.
    if (ICaptureCustomProperty* property = GetWritableProperty(proxy, value != nullptr))
        property->SetValue(value->GetValue());
    return proxy;
}

// The property holds its own clone of the curve's function: later changes of the curve leave
// it as it is.
CASCaptureCustomPropertyProxy* AssignCurveToProperty(CASCaptureCustomPropertyProxy* proxy,
                                                     const CASConstCaptureCurveProxy* curve)
{
    const IConstCaptureCurve* source = curve != nullptr ? curve->GetConstObject() : nullptr;
    if (ICaptureCustomProperty* property = GetWritableProperty(proxy, source != nullptr))
    {
        // The wrapper is built around the address of the curve's function and lives only until the
        // end of this block, which is enough because the property keeps a clone.
        const GenericPropertyValueWrapper<Math::IFunction> value(&source->GetValue());
        property->SetValue(value);
    }
    return proxy;
}

} // namespace

bool RegisterConstPropertyProxyType(asIScriptEngine* engine, const char* typeName, const char* nameSpace)
{
    if (engine == nullptr)
        return false;
    CASProxyTypeRegistration type(engine, typeName, "ConstProperty", nameSpace);
    RegisterObjectProxyType(engine, type.GetTypeName(), type.GetNamespace());
    // The engine must already know the dictionary type when this is parsed, so the dictionary
    // add-on has to be registered earlier.
    type.RegisterMethod("bool SaveTo(dictionary&)const", asFUNCTION(SavePropertyTo));
    type.RegisterCast("Zv::ConstProperty@");
    return true;
}

bool RegisterPropertyProxyType(asIScriptEngine* engine, const char* typeName, const char* nameSpace)
{
    if (engine == nullptr)
        return false;
    CASProxyTypeRegistration type(engine, typeName, "Property", nameSpace);
    // Hands on the resolved name, so that SaveTo lands on this same type even when typeName is
    // null.
    RegisterConstPropertyProxyType(engine, type.GetTypeName(), type.GetNamespace());
    type.RegisterMethod("bool LoadFrom(const dictionary&)", asFUNCTION(LoadPropertyFrom));
    // Both overloads take read-only types, so a writable property or curve on the right side
    // relies on its implicit cast to the read-only one. Zv::ConstProperty and Zv::ConstCurve must
    // be registered before this point.
    type.RegisterMethod("Zv::Property &opAssign(const Zv::ConstProperty & )", asFUNCTION(AssignProperty));
    type.RegisterMethod("Zv::Property &opAssign(const Zv::ConstCurve & )", asFUNCTION(AssignCurveToProperty));
    type.RegisterCast("Zv::Property@");
    return true;
}

} // namespace Zorvik::AppEngineAngelScript
