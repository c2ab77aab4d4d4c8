/*
 * Wraps the registration of one script type in a scope. The constructor saves the engine's default
 * namespace and sets its own, the methods register under the chosen type name, and the destructor
 * restores the saved namespace.
 */
#include "Zorvik/AppEngineAngelScript/CASProxyTypeRegistration.h"

#include "Zorvik/AppEngineAngelScript/CASProxyBase.h"
#include "Zorvik/AppEngineAngelScript/CASProxyTree.h"

using namespace AngelScript;

namespace Zorvik::AppEngineAngelScript {

namespace {

// Every cast gives the same proxy as a new handle: the caller gets one more tree reference.
CASProxyBase* CastProxyHandle(CASProxyBase* proxy)
{
    proxy->GetTree()->AddRef();
    return proxy;
}

} // namespace

// The type name is kept as a pointer, so the caller's string must outlive this object.
CASProxyTypeRegistration::CASProxyTypeRegistration(asIScriptEngine* engine, const char* typeName,
                                                   const char* defaultTypeName, const char* nameSpace)
    : m_engine(engine),
      m_typeName(typeName != nullptr ? typeName : defaultTypeName),
      m_named(typeName != nullptr),
      m_nameSpace(nameSpace != nullptr ? nameSpace : "")
{
    if (m_engine == nullptr)
        return;
    const char* previous = m_engine->GetDefaultNamespace();
    // Copied before the switch, as the pointer belongs to the engine.
    m_previousNamespace = previous != nullptr ? previous : "";
    m_engine->SetDefaultNamespace(m_nameSpace.c_str());
}

CASProxyTypeRegistration::~CASProxyTypeRegistration()
{
    if (m_engine != nullptr)
        m_engine->SetDefaultNamespace(m_previousNamespace.c_str());
}

void CASProxyTypeRegistration::RegisterMethod(const char* declaration, const asSFuncPtr& function)
{
    // The calling convention passes the proxy as the first argument of a plain function.
    m_engine->RegisterObjectMethod(m_typeName, declaration, function, asCALL_CDECL_OBJFIRST);
}

void CASProxyTypeRegistration::RegisterCast(const char* targetHandleType)
{
    // A type under its default name gets no cast.
    if (!m_named)
        return;
    const std::string declaration = std::string(targetHandleType) + " opImplCast()";
    RegisterMethod(declaration.c_str(), asFUNCTION(CastProxyHandle));
}

} // namespace Zorvik::AppEngineAngelScript

