#include "ZorvikExt/VSTModule/ModuleEffect.h"
#include "ZorvikExt/VSTPlugin/VSTCallFailure.h"

#include "Platform/System/HostCancellation.h"
#include "Platform/System/ModuleEntry.h"
#include "Platform/System/ResidentLibraries.h"

#if defined(ZORVIK_MODULE_SHOWS_X11)
#include "Platform/Backends/X11/X11DefaultDisplay.h"
#endif

#include <exception>

namespace {

Platform::Vst2::AEffect* MakeEffect(Platform::Vst2::audioMasterCallback host)
{
    // A process that exits meanwhile makes no other instance.
    if (!Platform::MayMakeInstance())
        return nullptr;
    try {
        Platform::KeepDrawingLibrariesResident();
#if defined(ZORVIK_MODULE_SHOWS_X11)
        // The editor goes into the host's X window: the call makes the back-end part of the module
        // however it was linked.
        Platform::X11::RegisterX11DisplayAsDefault();
#endif
        return ZorvikExt::VSTPlugin::CreateModuleEffect(host);
    } catch (const Platform::ThreadEnding&) {
        throw;
    } catch (const std::exception& error) {
        ZorvikExt::VSTPlugin::TellFailedCall("VSTPluginMain", error.what());
    } catch (...) {
        ZorvikExt::VSTPlugin::TellFailedCall("VSTPluginMain", nullptr);
    }
    return nullptr;
}

} // namespace

// The module's only entry point: one effect instance per call, handed to the host as its
// AEffect record; null when no instance can be made. No exception leaves it: the host gets null,
// and the plug-in's log says why. A host that cancels its thread meanwhile has it end as the
// call leaves, with the instance made for it closed again.
extern "C" __attribute__((visibility("default"))) Platform::Vst2::AEffect* VSTPluginMain(
    Platform::Vst2::audioMasterCallback host)
{
    Platform::Vst2::AEffect* effect = nullptr;
    {
        const Platform::CHostCancellationDeferral deferral;
        effect = MakeEffect(host);
    }
    try {
        Platform::ActOnHostCancellation();
    } catch (const Platform::ThreadEnding&) {
        if (effect != nullptr)
            effect->dispatcher(effect, Platform::Vst2::effClose, 0, 0, nullptr, 0.0f);
        throw;
    }
    return effect;
}

// Hosts on this system look the entry point up under the name "main" as well; C++ cannot
// declare a function of that name with this type, so the assembler gives it a second name.
__asm__(".globl main\n\t.type main, @function\n\t.set main, VSTPluginMain");
