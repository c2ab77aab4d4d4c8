/*
 * Lets the user point the slot's plug-in at another file. The stored value is copied, each picked
 * file is tried on the copy, and the copy goes into the slot only after a file was accepted, so
 * giving up leaves the slot as it was.
 */
#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginPropertyValue.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"

#include <functional>
#include <memory>
#include <string>

namespace Zorvik::Audio::PluginHost {

namespace {

// A copy of the slot's value when it is of that class; null otherwise.
template <class TValue>
std::unique_ptr<TValue> CopyStoredValue(const DataModel::Objects::ICaptureCustomProperty* property)
{
    // The cast relies on the value answering just the GUID asked for; a null answer makes the
    // relocation return false without a dialog.
    const auto* stored =
        property != nullptr ? static_cast<const TValue*>(property->GetValue().GetInterface(TValue::ClassGUID)) : nullptr;
    return stored != nullptr ? std::make_unique<TValue>(*stored) : nullptr;
}

template <class TValue>
std::function<bool(const char*, std::string&)> MakeRelocation(TValue& copy)
{
    // Holds the copy by reference, so the copy must outlive the function; both callers keep it
    // until RelocateCopy returns.
    return [&copy](const char* path, std::string& reason) {
        const bool relocated = copy.Relocate(path);
        reason = copy.GetLoadError();
        return relocated;
    };
}

} // namespace

bool CLoadAudioPluginAction::RelocateVSTPlugin()
{
    auto copy = CopyStoredValue<VSTHost::CVSTPluginPropertyValue>(m_pluginProperty);
    return copy != nullptr && RelocateCopy(*copy, false, MakeRelocation(*copy));
}

bool CLoadAudioPluginAction::RelocateVST3Plugin()
{
    auto copy = CopyStoredValue<VST3Host::CVST3PluginPropertyValue>(m_pluginProperty);
    return copy != nullptr && RelocateCopy(*copy, true, MakeRelocation(*copy));
}

bool CLoadAudioPluginAction::RelocateCopy(IAudioPluginPropertyValue& copy, bool vst3, const RelocateFunction& relocate)
{
    const std::string name = std::string(copy.GetPluginName()) + " (64-bit)";
    const std::string title = "Locate " + name;
    std::string path;
    // A refused file shows its reason and asks again, with the last path passed back in. The loop
    // ends with an accepted file or when the question returns false.
    while (AskForModuleFile(title.c_str(), vst3, path)) {
        std::string reason;
        if (relocate(path.c_str(), reason)) {
            SetSlotValue(copy);
            return true;
        }
        ShowBox(true, "Error Relocating the Plug-In",
                     "Could not reload \"" + name + "\" from this file.\n\nPlease select a compatible plug-in.", reason);
    }
    return false;
}

} // namespace Zorvik::Audio::PluginHost
