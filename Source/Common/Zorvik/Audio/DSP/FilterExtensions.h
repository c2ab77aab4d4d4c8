#pragma once

#include <cstdint>

// The calls of IFilter::CallExtension that the framework makes; the first argument names the
// call. A filter that knows none of them answers 0 and does nothing.
namespace Zorvik::Audio::DSP {

// The plug-in's editor opened (second argument 1) or closed (0). A filter that measures values
// the editor alone shows (levels) need not measure them while it is closed.
constexpr std::intptr_t kExtensionEditorOpen = 0x45644F70; // "EdOp"

// What a host that renders asks of the run so far, from the filter itself: the log it shares
// with other processes rolls over and may lose the records. Whether the filter's script failed
// (to load, to start or while it ran) since the filter was made: 1 or 0.
constexpr std::intptr_t kExtensionScriptFailed = 0x5363466C; // "ScFl"
// How many blocks passed through unprocessed because a script was still loading.
constexpr std::intptr_t kExtensionBlocksPassedWhileLoading = 0x42705073; // "BpPs"

} // namespace Zorvik::Audio::DSP
