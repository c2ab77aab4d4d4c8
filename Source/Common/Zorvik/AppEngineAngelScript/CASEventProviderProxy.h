#pragma once

#include "Zorvik/AppEngineAngelScript/CASProxyBase.h"
#include "Zorvik/Core/TCommand.h"

#include <vector>

namespace AngelScript {
class asIScriptFunction;
}

namespace Zorvik::Core {
class IEventProvider;
}

namespace Zorvik::AppEngineAngelScript {

// The proxy of a model event: the script functions attached with "+=" run, in the order they
// were added, each time the event notifies while a script is running on this thread. It
// listens to the event only while it has callbacks. The callbacks belong to the script engine:
// the proxy is disconnected before the engine goes.
class CASEventProviderProxy : public CASProxyBase {
public:
    // The provider is not owned.
    CASEventProviderProxy(CASProxyTree* tree, Core::IEventProvider* provider);
    ~CASEventProviderProxy() override;

    // Stops listening and releases every callback.
    void Disconnect() override;

    Core::IEventProvider* GetProvider() const { return m_provider; }
    bool IsListening() const { return m_listening; }

    // Both take over the reference that comes with the callback (which may be null).
    void AddCallback(AngelScript::asIScriptFunction* callback);
    // Removes the newest entry of the same function, a delegate matching any delegate of the
    // same object and method.
    void RemoveCallback(AngelScript::asIScriptFunction* callback);

private:
    void OnEvent();
    void RunCallback(AngelScript::asIScriptFunction* callback);
    void StopListeningWhenIdle();

    Core::IEventProvider* m_provider;
    Core::TCommand<CASEventProviderProxy, void> m_listener;
    std::vector<AngelScript::asIScriptFunction*> m_callbacks;
    bool m_listening = false;
    // Notifications running; the listener is removed once the outermost is over.
    int m_notifying = 0;
};

} // namespace Zorvik::AppEngineAngelScript
