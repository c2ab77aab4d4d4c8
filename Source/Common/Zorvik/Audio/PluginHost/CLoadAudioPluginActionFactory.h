#pragma once

#include "Zorvik/SkinEngine/CBaseCustomActionFactory.h"

namespace Zorvik::Core {
class ICapture;
class ICommand;
} // namespace Zorvik::Core

namespace Zorvik::Audio::PluginHost {

// Makes the "load_plugin_action" actions of a plug-in editor's skins, each with the editor's
// edit bracket and change notifier.
class CLoadAudioPluginActionFactory : public AppEngine::CBaseCustomActionFactory {
public:
    // Neither is owned; either may be null.
    CLoadAudioPluginActionFactory(Core::ICapture* editBracket, Core::ICommand* changeNotifier)
        : m_editBracket(editBracket), m_changeNotifier(changeNotifier)
    {
    }

    AppEngine::ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;

private:
    Core::ICapture* m_editBracket;
    Core::ICommand* m_changeNotifier;
};

} // namespace Zorvik::Audio::PluginHost
