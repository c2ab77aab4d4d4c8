/*
 * Moves a plug-in's state between its live interfaces and preset files, always by way of memory.
 * Loading reads the whole file before the plug-in sees a byte, and saving collects the whole
 * preset before a file is written. Calls that reach the plug-in run inside CallPlugin with a
 * shared failure record. The component and controller are plain pointers, so Disconnect must be
 * called before they go; after it, loading and saving return false.
 */
#include "Zorvik/Audio/VST3Host/CVST3PresetFile.h"

#include "Platform/System/FileWriting.h"
#include "Platform/System/RegularFiles.h"
#include "Zorvik/Audio/Plugin/HostedPluginLimits.h"
#include "Zorvik/Audio/VST3Host/CVST3StateStream.h"
#include "Zorvik/Audio/VST3Host/VST3PluginCalls.h"

#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/ModuleAndUserFolders.h"
#include "Zorvik/System/PathFunctions.h"

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/vstpresetfile.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace Zorvik::Audio::VST3Host {

// A null record is replaced by a new one, so m_failure can be dereferenced without a test in the
// calls below.
CVST3PresetFile::CVST3PresetFile(const Steinberg::FUID& classID, Steinberg::Vst::IComponent* component,
                                 Steinberg::Vst::IEditController* controller,
                                 std::shared_ptr<VSTHost::CVSTEffectFailure> failure)
    : m_failure(failure != nullptr ? std::move(failure) : std::make_shared<VSTHost::CVSTEffectFailure>("")),
      m_component(component), m_controller(controller), m_classID(classID)
{
    char* documents = nullptr;
    System::GetDocumentsFolder(documents);
    m_defaultFolder = Core::CCharString(documents, true);
    Core::CCharString presets(m_defaultFolder);
    System::AppendPathComponent(presets, PresetsFolderName);
    // Looked up once, here: a presets folder created later does not change the default of this
    // object.
    if (System::FileExists(presets.GetString()))
        m_defaultFolder = presets;
}

bool CVST3PresetFile::LoadFile(const char* path)
{
    // Only a regular file is read, at most one state's bytes: a FIFO in its place would hold the
    // thread that loads it for as long as no one writes to it.
    std::string data;
    if (path == nullptr || m_component == nullptr ||
        Platform::ReadRegularFile(path, Plugin::kMaxHostedStateBytes, data) != Platform::EFileReading::kRead)
        return false;
    // The stream works directly on data's bytes without copying them, so data is declared first
    // and outlives it.
    Steinberg::IPtr<Steinberg::IBStream> stream =
        Steinberg::owned(new Steinberg::MemoryStream(data.data(), static_cast<Steinberg::TSize>(data.size())));
    // Set only inside the fenced call, so a call that does not complete leaves it false.
    bool loaded = false;
    CallPlugin(*m_failure, "IComponent::setState (a preset file)", true, [&] {
        loaded = Steinberg::Vst::PresetFile::loadPreset(stream, m_classID, m_component, m_controller, nullptr);
    });
    return loaded;
}

bool CVST3PresetFile::SaveFile(const char* path)
{
    if (path == nullptr || m_component == nullptr)
        return false;
    // Built in memory first: the plug-in writes its states into a stream that bounds them, so a
    // state that would pass the bound never reaches the disk.
    Steinberg::IPtr<CVST3StateStream> preset = Steinberg::owned(new CVST3StateStream());
    bool saved = false;
    CallPlugin(*m_failure, "IComponent::getState (a preset file)", true, [&] {
        // The null buffer and -1 mean that no meta information is added to the preset.
        saved = Steinberg::Vst::PresetFile::savePreset(preset, m_classID, m_component, m_controller, nullptr, -1);
    });
    // The stream is asked too, because a refused write has to fail the save even if savePreset
    // reports success.
    if (!saved || preset->WasRefused())
        return false;
    return Platform::WriteNamedFile(path, ".vstpreset-", [&preset](const char* file) {
               std::FILE* stream = std::fopen(file, "wb");
               if (stream == nullptr)
                   return false;
               const auto size = static_cast<std::size_t>(preset->getSize());
               const bool written = std::fwrite(preset->getData(), 1, size, stream) == size;
               // fclose stands first so that the file is closed after a short write too. Its
               // result counts because buffered bytes may reach the disk only then.
               return std::fclose(stream) == 0 && written;
           }) == Platform::EFileWriting::kWritten;
}

// The pointers are not counted, so nothing is released here.
void CVST3PresetFile::Disconnect()
{
    m_component = nullptr;
    m_controller = nullptr;
}

} // namespace Zorvik::Audio::VST3Host
