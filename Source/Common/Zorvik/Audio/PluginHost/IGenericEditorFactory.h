#pragma once

namespace Zorvik::Audio::Plugin {
class IAudioPlugin;
class IPluginEditor;
} // namespace Zorvik::Audio::Plugin

namespace Zorvik::Audio::PluginHost {

// The skin editor shown for a hosted plug-in without an editor of its own.
class IGenericEditor {
public:
    virtual Plugin::IPluginEditor& GetEditor() = 0;
    virtual ~IGenericEditor() = default;
};

// Made by the plug-in editor, whose skins the slots live in: the slots cannot make skin editors
// themselves.
class IGenericEditorFactory {
public:
    // A new editor owned by the caller showing the skin file for the plug-in, which outlives
    // it; null when none can be made.
    virtual IGenericEditor* CreateGenericEditor(Plugin::IAudioPlugin& plugin, const char* skinFile) = 0;
    virtual ~IGenericEditorFactory() = default;
};

} // namespace Zorvik::Audio::PluginHost
