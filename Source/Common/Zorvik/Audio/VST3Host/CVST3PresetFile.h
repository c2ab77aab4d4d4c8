#pragma once

#include "Zorvik/Audio/VSTHost/CVSTEffectFailure.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/System/IFileLoader.h"
#include "Zorvik/System/IFileSaver.h"

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <memory>

namespace Zorvik::Audio::VST3Host {

// ".vstpreset" files of one plug-in: the component's and the controller's states in the
// SDK's preset file format, for the plug-in's class only.
class CVST3PresetFile : public System::IFileLoader, public System::IFileSaver {
public:
    static constexpr const char* PresetsFolderName = "VST3 Presets";

    // Neither interface is counted; the default folder is "VST3 Presets" in the documents
    // folder, or the documents folder itself while that one does not exist.
    // The plug-in's calls are fenced with its failure record (null: one of the file's own).
    CVST3PresetFile(const Steinberg::FUID& classID, Steinberg::Vst::IComponent* component,
                    Steinberg::Vst::IEditController* controller,
                    std::shared_ptr<VSTHost::CVSTEffectFailure> failure = nullptr);

    const char* GetFileFilter() const override { return "*.vstpreset"; }
    const char* GetDefaultFolder() const override { return m_defaultFolder.GetString(); }
    bool LoadFile(const char* path) override;
    // Written where the path points (a link's target), beside the file first and put in its
    // place only when complete, so a failed save leaves the file as it was; refused when a state of the plug-in would pass
    // Plugin::kMaxHostedStateBytes.
    bool SaveFile(const char* path) override;

    // Forgets the plug-in, before its interfaces go.
    void Disconnect();

private:
    const std::shared_ptr<VSTHost::CVSTEffectFailure> m_failure;
    Steinberg::Vst::IComponent* m_component;
    Steinberg::Vst::IEditController* m_controller;
    Steinberg::FUID m_classID;
    Core::CCharString m_defaultFolder;
};

} // namespace Zorvik::Audio::VST3Host
