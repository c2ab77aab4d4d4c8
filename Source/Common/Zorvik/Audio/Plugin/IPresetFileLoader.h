#pragma once

namespace Zorvik::Audio::Plugin {

// What reads a preset file into the plug-in's state: the plug-in internals. A null context
// stands for "Preset"; the index is the preset's place in the presets lists, -1 for none.
class IPresetFileLoader {
public:
    virtual bool LoadPresetFile(const char* path, const char* context, int index) = 0;
    virtual ~IPresetFileLoader() = default;
};

} // namespace Zorvik::Audio::Plugin
