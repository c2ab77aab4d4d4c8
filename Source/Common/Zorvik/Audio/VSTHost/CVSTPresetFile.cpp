#include "Zorvik/Audio/VSTHost/CVSTPresetFile.h"

#include "Platform/System/FileSystem.h"
#include "Platform/System/RegularFiles.h"
#include "Platform/System/UserFolders.h"
#include "Zorvik/Audio/Plugin/HostedPluginLimits.h"
#include "Zorvik/Audio/VSTHost/VSTEffectCalls.h"
#include "Zorvik/Audio/VSTHost/VSTPresetRecords.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/System/PathFunctions.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace Zorvik::Audio::VSTHost {

namespace Vst2 = Platform::Vst2;

namespace {

std::string FindDefaultFolder()
{
    const std::string documents = Platform::GetDocumentsFolder();
    if (Platform::IsDirectory(documents.c_str()))
        return documents;
    Core::CCharString parent(documents.c_str());
    System::ToParentFolder(parent);
    return parent.GetString();
}

bool IsBankPath(const char* path)
{
    const std::size_t length = std::strlen(path);
    return length >= 4 && std::strcmp(path + length - 4, ".fxb") == 0;
}

// Only a regular file is read, at most one state's bytes: a FIFO in its place would hold the
// thread that loads it for as long as no one writes to it.
bool ReadWholeFile(const char* path, std::string& data)
{
    return Platform::ReadRegularFile(path, Plugin::kMaxHostedStateBytes, data) == Platform::EFileReading::kRead &&
           !data.empty();
}

// Writes the bytes to the file, closing it: a write or a close that fails fails the whole.
bool WriteWholeFile(const char* path, const std::vector<unsigned char>& data)
{
    std::FILE* file = std::fopen(path, "wb");
    bool written = file != nullptr && std::fwrite(data.data(), 1, data.size(), file) == data.size();
    written = file != nullptr && std::fflush(file) == 0 && written;
    return file != nullptr && std::fclose(file) == 0 && written;
}

} // namespace

CVSTPresetFile::CVSTPresetFile(Vst2::AEffect* effect) : m_effect(effect), m_defaultFolder(FindDefaultFolder()) {}

bool CVSTPresetFile::LoadFile(const char* path)
{
    std::string data;
    return path != nullptr && ReadWholeFile(path, data) &&
           LoadData(reinterpret_cast<const unsigned char*>(data.data()), data.size());
}

bool CVSTPresetFile::LoadData(const unsigned char* data, std::size_t size)
{
    return m_effect != nullptr && data != nullptr && CPresetReader(m_effect, data, size).Read();
}

bool CVSTPresetFile::SaveFile(const char* path)
{
    if (path == nullptr || m_effect == nullptr)
        return false;
    CPresetWriter writer(m_effect);
    const bool chunks = (m_effect->flags & Vst2::effFlagsProgramChunks) != 0;
    const bool built = IsBankPath(path) ? (chunks ? writer.WriteChunkBank() : writer.WriteProgramsBank())
                                        : (chunks ? writer.WriteChunkProgram() : writer.WriteProgram());
    m_refusal = writer.GetRefusal();
    if (!built)
        return false;
    // Through a file beside it, so that a failed write leaves the old file as it was.
    return Platform::ReplaceFileBy(path, ".fx", [&writer](const char* temporary) {
        return WriteWholeFile(temporary, writer.GetData());
    });
}

} // namespace Zorvik::Audio::VSTHost
