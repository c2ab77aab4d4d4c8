#pragma once

#include "Platform/Vst2/Vst2Abi.h"

namespace ZorvikExt::VSTPlugin {

// One effect instance of the product linked in, as the module entry hands it to the host: its
// AEffect record, or null when no instance can be made. A program that links the product
// itself (a headless test or tool) makes its instances here as a host would through the entry.
Platform::Vst2::AEffect* CreateModuleEffect(Platform::Vst2::audioMasterCallback host);

} // namespace ZorvikExt::VSTPlugin
