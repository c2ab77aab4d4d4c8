#pragma once

#include <cstdint>

// The calls of IFilter::CallExtension that the framework makes; the first argument names the
// call. A filter that knows none of them answers 0 and does nothing.
namespace Zorvik::Audio::DSP {

// The plug-in's editor opened (second argument 1) or closed (0). A filter that measures values
// the editor alone shows (levels) need not measure them while it is closed.
constexpr std::intptr_t kExtensionEditorOpen = 0x45644F70; // "EdOp"

} // namespace Zorvik::Audio::DSP
