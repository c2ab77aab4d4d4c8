#pragma once

#include "Zorvik/SkinEngine/CBaseCustomActionFactory.h"

namespace Zorvik::Core {
class ICapture;
class ICommand;
} // namespace Zorvik::Core

namespace Zorvik::Audio::PluginHost {

class IGenericEditorFactory;

// Makes the "load_plugin_action" actions of a plug-in editor's skins, each with the editor's
// edit bracket and change notifier.
class CLoadAudioPluginActionFactory : public AppEngine::CBaseCustomActionFactory {
public:
    // None is owned; any may be null. The generic editors are the editor's skins for hosted
    // plug-ins without an editor of their own.
    CLoadAudioPluginActionFactory(Core::ICapture* editBracket, Core::ICommand* changeNotifier,
                                  IGenericEditorFactory* genericEditors = nullptr)
        : m_editBracket(editBracket), m_changeNotifier(changeNotifier), m_genericEditors(genericEditors)
    {
    }

    AppEngine::ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;

private:
    Core::ICapture* m_editBracket;
    Core::ICommand* m_changeNotifier;
    IGenericEditorFactory* m_genericEditors;
};

} // namespace Zorvik::Audio::PluginHost
