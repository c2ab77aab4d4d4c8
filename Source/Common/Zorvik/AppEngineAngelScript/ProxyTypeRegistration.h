#pragma once

#include <angelscript.h>

// The script types of the proxies. Each function registers its type, under the given type name
// or, without one, under its own default name, in the given namespace (the engine's default
// namespace is put back afterwards), together with the operations of its base types. Only a
// named type also gets the implicit cast to the function's own type; casts to the bases come
// with the bases' registrations. Every cast adds one reference to the proxy's tree and returns
// the same proxy. False only for a null engine: a declaration the engine refuses is reported
// through its message callback.
namespace Zorvik::AppEngineAngelScript {

// "Object": the handle type of every proxy, counted on the proxy's tree.
bool RegisterObjectProxyType(AngelScript::asIScriptEngine* engine, const char* typeName, const char* nameSpace);
bool RegisterConstParamProxyType(AngelScript::asIScriptEngine* engine, const char* typeName, const char* nameSpace);
bool RegisterParamProxyType(AngelScript::asIScriptEngine* engine, const char* typeName, const char* nameSpace);
bool RegisterConstStringProxyType(AngelScript::asIScriptEngine* engine, const char* typeName, const char* nameSpace);
bool RegisterStringProxyType(AngelScript::asIScriptEngine* engine, const char* typeName, const char* nameSpace);
bool RegisterConstCurveProxyType(AngelScript::asIScriptEngine* engine, const char* typeName, const char* nameSpace);
bool RegisterCurveProxyType(AngelScript::asIScriptEngine* engine, const char* typeName, const char* nameSpace);
bool RegisterConstSurfaceProxyType(AngelScript::asIScriptEngine* engine, const char* typeName, const char* nameSpace);
bool RegisterSurfaceProxyType(AngelScript::asIScriptEngine* engine, const char* typeName, const char* nameSpace);
bool RegisterConstPropertyProxyType(AngelScript::asIScriptEngine* engine, const char* typeName, const char* nameSpace);
bool RegisterPropertyProxyType(AngelScript::asIScriptEngine* engine, const char* typeName, const char* nameSpace);
bool RegisterActionProxyType(AngelScript::asIScriptEngine* engine, const char* typeName, const char* nameSpace);

// A collection type ("Collection" without a name) indexing elements of the element type, when
// one is given. There is no cast to a collection type.
bool RegisterCollectionProxyType(AngelScript::asIScriptEngine* engine, const char* typeName,
                                 const char* elementTypeName, const char* nameSpace);
// An event type ("Event" without a name) to which scripts attach functions of the type
// "void CallbackFunc()", declared once per engine and namespace.
bool RegisterEventProxyType(AngelScript::asIScriptEngine* engine, const char* typeName, const char* nameSpace);

} // namespace Zorvik::AppEngineAngelScript
