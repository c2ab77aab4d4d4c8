#pragma once

#include <cstdint>

namespace Zorvik::Audio::Plugin {

// What a product chooses about its plug-in instances; the internals copy it and hand it on to
// the editor unchanged.
struct CAudioPluginOptions {
    std::uint32_t maxUndoSteps = 128;
    // Their meaning belongs to the editor.
    bool editorOptions[5] = {true, false, true, false, false};
    // Input custom properties live on the editor's thread: only the GUI-thread command frees
    // their retired values.
    bool guiThreadCustomProperties = false;
    // A pending MIDI program change is applied by the GUI-thread command, not the message loop.
    bool guiThreadProgramChanges = false;
};

} // namespace Zorvik::Audio::Plugin
