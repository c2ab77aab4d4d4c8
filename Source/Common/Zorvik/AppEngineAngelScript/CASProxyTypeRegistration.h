#pragma once

#include <angelscript.h>

#include <string>

namespace Zorvik::AppEngineAngelScript {

// One registration function at work: sets the namespace for its lifetime and puts the
// engine's previous default namespace back at the end, names the type, and registers methods
// and casts on it. Registration results are left to the engine's message callback.
class CASProxyTypeRegistration {
public:
    CASProxyTypeRegistration(AngelScript::asIScriptEngine* engine, const char* typeName, const char* defaultTypeName,
                             const char* nameSpace);
    CASProxyTypeRegistration(const CASProxyTypeRegistration&) = delete;
    CASProxyTypeRegistration& operator=(const CASProxyTypeRegistration&) = delete;
    ~CASProxyTypeRegistration();

    AngelScript::asIScriptEngine* GetEngine() const { return m_engine; }
    const char* GetTypeName() const { return m_typeName; }
    const char* GetNamespace() const { return m_nameSpace.c_str(); }

    // A method implemented by a function taking the proxy first.
    void RegisterMethod(const char* declaration, const AngelScript::asSFuncPtr& function);
    // The implicit cast to the target handle type, for a type the caller named.
    void RegisterCast(const char* targetHandleType);

private:
    AngelScript::asIScriptEngine* m_engine;
    const char* m_typeName;
    bool m_named;
    std::string m_nameSpace;
    std::string m_previousNamespace;
};

} // namespace Zorvik::AppEngineAngelScript
