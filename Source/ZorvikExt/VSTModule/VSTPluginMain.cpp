#include "ZorvikExt/VSTModule/ModuleEffect.h"

#include "Platform/System/ModuleEntry.h"
#include "Platform/System/ResidentLibraries.h"

#if defined(ZORVIK_MODULE_SHOWS_X11)
#include "Platform/Backends/X11/X11DefaultDisplay.h"
#endif

// The module's only entry point: one effect instance per call, handed to the host as its
// AEffect record; null when no instance can be made.
extern "C" __attribute__((visibility("default"))) Platform::Vst2::AEffect* VSTPluginMain(
    Platform::Vst2::audioMasterCallback host)
{
    // A process that exits meanwhile waits until the instance is made, and makes no other.
    if (!Platform::EnterModuleEntry())
        return nullptr;
    Platform::KeepDrawingLibrariesResident();
#if defined(ZORVIK_MODULE_SHOWS_X11)
    // The editor goes into the host's X window: the call makes the back-end part of the module
    // however it was linked.
    Platform::X11::RegisterX11DisplayAsDefault();
#endif
    Platform::Vst2::AEffect* effect = ZorvikExt::VSTPlugin::CreateModuleEffect(host);
    Platform::LeaveModuleEntry();
    return effect;
}

// Hosts on this system look the entry point up under the name "main" as well; C++ cannot
// declare a function of that name with this type, so the assembler gives it a second name.
__asm__(".globl main\n\t.type main, @function\n\t.set main, VSTPluginMain");
