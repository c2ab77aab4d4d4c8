/*
 * Adapts a plug-in to the skin editor by filling a connections record with its product info,
 * process info and parameters, then handing that record over.
 */
#include "Zorvik/Audio/Plugin/Editor/CHostedPluginSkinGUI.h"

#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/Plugin/IAudioProcessor.h"

namespace Zorvik::Audio::Plugin {

CHostedPluginSkinGUI::CHostedPluginSkinGUI(IAudioPlugin* plugin, const char* dataFolder) : m_gui(dataFolder)
{
    // The hosted plug-in tells nobody of its changes: the skin reads its values at every tick.
    m_gui.SetPollValues(true);
    SetHostedPlugin(plugin);
}

// The record is declared after the skin editor and is destroyed first, so the editor has to let go
// of it here.
CHostedPluginSkinGUI::~CHostedPluginSkinGUI() { m_gui.Connect(nullptr); }

void CHostedPluginSkinGUI::SetHostedPlugin(IAudioPlugin* plugin)
{
    if (plugin == m_plugin)
        return;
    m_plugin = plugin;
    if (plugin == nullptr) {
        m_gui.Connect(nullptr);
        return;
    }
    // The record is complete before it is connected. These are addresses inside the plug-in, which
    // must outlive the connection.
    m_connections.productInfo = &plugin->GetProductInfo();
    m_connections.processInfo = &plugin->GetAudioProcessor().GetProcessInfo();
    m_connections.hostInputParams = &plugin->GetAudioProcessor().GetParams();
    m_gui.Connect(&m_connections);
}

PluginHost::IGenericEditor* CHostedPluginSkinGUI::CFactory::CreateGenericEditor(IAudioPlugin& plugin,
                                                                               const char* skinFile)
{
    // The caller receives a new object.
    auto* editor = new CHostedPluginSkinGUI(&plugin);
    editor->SetSkinFile(skinFile);
    return editor;
}

} // namespace Zorvik::Audio::Plugin
