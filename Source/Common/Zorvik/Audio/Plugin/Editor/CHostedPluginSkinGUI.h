#pragma once

#include "Zorvik/Audio/Plugin/CGUIConnections.h"
#include "Zorvik/Audio/Plugin/CPluginEditor.h"
#include "Zorvik/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"
#include "Zorvik/Audio/PluginHost/IGenericEditorFactory.h"

namespace Zorvik::Audio::Plugin {

// The skin editor of a hosted plug-in that has no editor of its own: a skin editor connected to
// the plug-in's description, channel configurations and parameters, whose skin reads the
// parameters at every tick, shown through its plug-in editor face.
class CHostedPluginSkinGUI : public virtual PluginHost::IGenericEditor {
public:
    // The plug-in is not owned and may be null; a data folder of null is the module's.
    explicit CHostedPluginSkinGUI(IAudioPlugin* plugin, const char* dataFolder = nullptr);
    CHostedPluginSkinGUI(const CHostedPluginSkinGUI&) = delete;
    CHostedPluginSkinGUI& operator=(const CHostedPluginSkinGUI&) = delete;
    ~CHostedPluginSkinGUI() override;

    // Connects the skin editor to the plug-in; the same plug-in again changes nothing.
    void SetHostedPlugin(IAudioPlugin* plugin);
    void SetSkinFile(const char* path) { m_gui.SetPresetSkinFile(path); }

    IPluginEditor& GetEditor() override { return m_editor; }
    CAudioPluginSkinGUI& GetSkinGUI() { return m_gui; }

    // Makes them for the slots of an editor's skins.
    class CFactory : public virtual PluginHost::IGenericEditorFactory {
    public:
        PluginHost::IGenericEditor* CreateGenericEditor(IAudioPlugin& plugin, const char* skinFile) override;
    };

private:
    CAudioPluginSkinGUI m_gui;
    CPluginEditor m_editor{m_gui};
    IAudioPlugin* m_plugin = nullptr;
    CGUIConnections m_connections;
};

} // namespace Zorvik::Audio::Plugin
