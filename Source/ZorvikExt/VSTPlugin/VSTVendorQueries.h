#pragma once

#include <cstdint>

// The effect answers effVendorSpecific with this index by its filter's answer to the extension
// call named by the value (Audio/DSP/FilterExtensions.h: kExtensionScriptFailed,
// kExtensionBlocksPassedWhileLoading; kExtensionScriptFailure, into the buffer of
// kScriptFailureTextRoom bytes the pointer names); any other call answers 0, as an effect that
// knows none.
// A host that renders learns so what its own instance did, whatever the shared log kept of it.
namespace ZorvikExt::VSTPlugin {

constexpr std::int32_t kVendorQueryIndex = 0x5A76526E; // "ZvRn"

} // namespace ZorvikExt::VSTPlugin
