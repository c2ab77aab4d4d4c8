#include "Zorvik/AppEngineAngelScript/CASEventProviderProxy.h"

#include "Zorvik/AppEngineAngelScript/CASProxyTree.h"
#include "Zorvik/AppEngineAngelScript/ProxyKinds.h"
#include "Zorvik/AppEngineAngelScript/ScriptExceptions.h"
#include "Zorvik/Core/IEventProvider.h"

#include <angelscript.h>

#include <string>

using namespace AngelScript;

namespace Zorvik::AppEngineAngelScript {

namespace {

// What identifies a callback: a delegate by its object and method, so that a delegate made
// anew for the same method matches; any other function by itself.
struct CCallbackKey {
    explicit CCallbackKey(asIScriptFunction* callback)
    {
        asIScriptFunction* function = callback;
        if (callback->GetFuncType() == asFUNC_DELEGATE)
        {
            object = callback->GetDelegateObject();
            function = callback->GetDelegateFunction();
        }
        if (function != nullptr)
            declaration = function->GetDeclaration(true, true, true);
    }

    bool Matches(const CCallbackKey& other) const
    {
        return object == other.object && declaration == other.declaration;
    }

    void* object = nullptr;
    std::string declaration;
};

// Without its event the proxy raises and lets the reference that came with the callback go.
bool RefuseWhenDisconnected(const Core::IEventProvider* provider, asIScriptFunction* callback)
{
    if (provider != nullptr)
        return false;
    RaiseDeadObjectAccess();
    if (callback != nullptr)
        callback->Release();
    return true;
}

} // namespace

CASEventProviderProxy::CASEventProviderProxy(CASProxyTree* tree, Core::IEventProvider* provider)
    : CASProxyBase(tree), m_provider(provider), m_listener(this, &CASEventProviderProxy::OnEvent)
{
    m_kind = kEventProxy;
}

CASEventProviderProxy::~CASEventProviderProxy()
{
    Disconnect();
}

void CASEventProviderProxy::Disconnect()
{
    if (m_provider != nullptr && m_listening)
        m_provider->RemoveListener(&m_listener);
    m_listening = false;
    std::vector<asIScriptFunction*> callbacks;
    callbacks.swap(m_callbacks);
    for (asIScriptFunction* callback : callbacks)
        callback->Release();
    m_provider = nullptr;
}

void CASEventProviderProxy::AddCallback(asIScriptFunction* callback)
{
    if (RefuseWhenDisconnected(m_provider, callback) || callback == nullptr)
        return;
    m_callbacks.push_back(callback);
    if (!m_listening)
    {
        m_provider->Connect(&m_listener);
        m_listening = true;
    }
}

void CASEventProviderProxy::RemoveCallback(asIScriptFunction* callback)
{
    if (RefuseWhenDisconnected(m_provider, callback) || callback == nullptr)
        return;
    const CCallbackKey key(callback);
    for (std::size_t i = m_callbacks.size(); i-- > 0;)
    {
        if (CCallbackKey(m_callbacks[i]).Matches(key))
        {
            asIScriptFunction* removed = m_callbacks[i];
            m_callbacks.erase(m_callbacks.begin() + static_cast<std::ptrdiff_t>(i));
            removed->Release();
            break;
        }
    }
    StopListeningWhenIdle();
    callback->Release();
}

// During a notification the listener stays in the event's list until the walk is over: taken
// out and put back by a callback, it would come again at the end of the same notification.
void CASEventProviderProxy::StopListeningWhenIdle()
{
    if (m_callbacks.empty() && m_notifying == 0 && m_provider != nullptr)
    {
        m_provider->RemoveListener(&m_listener);
        m_listening = false;
    }
}

void CASEventProviderProxy::OnEvent()
{
    // Callbacks may add and remove callbacks, or tear the scripts down: the walk goes over a
    // copy holding its own references (callbacks added now run from the next notification), and
    // the tree is held so that this proxy outlives the walk; it stops once the proxy is
    // disconnected.
    std::vector<asIScriptFunction*> callbacks(m_callbacks);
    for (asIScriptFunction* callback : callbacks)
        callback->AddRef();
    CASProxyTree* tree = GetTree();
    if (tree != nullptr)
        tree->AddRef();
    ++m_notifying;
    for (asIScriptFunction* callback : callbacks)
    {
        if (m_provider == nullptr)
            break;
        RunCallback(callback);
    }
    --m_notifying;
    StopListeningWhenIdle();
    for (asIScriptFunction* callback : callbacks)
        callback->Release();
    if (tree != nullptr)
        tree->Release();
}

// Callbacks run only nested in the script running on this thread, on its context.
void CASEventProviderProxy::RunCallback(asIScriptFunction* callback)
{
    asIScriptContext* context = asGetActiveContext();
    if (context == nullptr || context->PushState() < 0)
        return;
    const bool aborted = context->Prepare(callback) >= 0 && context->Execute() == asEXECUTION_ABORTED;
    context->PopState();
    // A stopped callback stops the script it runs in as well.
    if (aborted)
        context->Abort();
}

} // namespace Zorvik::AppEngineAngelScript
