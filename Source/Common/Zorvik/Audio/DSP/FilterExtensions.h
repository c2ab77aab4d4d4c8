#pragma once

#include <cstddef>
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
// The message of the script's first failure since the filter was made (the exception with its
// place, the error that stopped the build): the second argument is the address of a buffer of
// kScriptFailureTextRoom bytes, which receives the text, cut to fit and terminated. 1 when there
// was a failure; 0, the buffer untouched, when there was none or no buffer was given.
constexpr std::intptr_t kExtensionScriptFailure = 0x5363466D; // "ScFm"
constexpr std::size_t kScriptFailureTextRoom = 8192;
// How many blocks passed through unprocessed because a script was still loading.
constexpr std::intptr_t kExtensionBlocksPassedWhileLoading = 0x42705073; // "BpPs"

// How the line begins, on standard error and in the plug-in's log, that says a native DSP
// module's shutdown() did not return (the module's path follows). Nothing can ask the filter
// then: it is closed, and that thread holds the plug-in's module until the process ends, so a
// host that waits for the module to go after the close stops waiting at this line.
constexpr char kHungShutdownTold[] = "A native DSP module's shutdown() did not return: ";

} // namespace Zorvik::Audio::DSP
