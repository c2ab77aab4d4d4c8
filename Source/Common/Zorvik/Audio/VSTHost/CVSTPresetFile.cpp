#include "Zorvik/Audio/VSTHost/CVSTPresetFile.h"

#include "Platform/System/FileSystem.h"
#include "Platform/System/UserFolders.h"
#include "Zorvik/Audio/VSTHost/VSTEffectCalls.h"
#include "Zorvik/Audio/VSTHost/VSTPresetRecords.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/System/PathFunctions.h"

#include <cstdio>
#include <cstring>
#include <memory>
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

bool ReadWholeFile(const char* path, std::vector<unsigned char>& data)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    bool read = std::fseek(file, 0, SEEK_END) == 0;
    const long size = read ? std::ftell(file) : -1;
    read = size > 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (read) {
        data.resize(static_cast<std::size_t>(size));
        read = std::fread(data.data(), 1, data.size(), file) == data.size();
    }
    std::fclose(file);
    return read;
}

// Writes a sibling file and renames it over the target, so that a failed write leaves the old
// file as it was.
bool WriteFileReplacing(const char* path, const std::vector<unsigned char>& data)
{
    std::unique_ptr<char[]> folder(System::GetFolderPath(path));
    std::string temporary;
    if (!Platform::CreateTempFile(folder[0] != 0 ? folder.get() : ".", ".fx", temporary))
        return false;
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    bool written = file != nullptr && std::fwrite(data.data(), 1, data.size(), file) == data.size();
    written = file != nullptr && std::fflush(file) == 0 && written;
    written = file != nullptr && std::fclose(file) == 0 && written;
    written = written && std::rename(temporary.c_str(), path) == 0;
    if (!written)
        std::remove(temporary.c_str());
    return written;
}

} // namespace

CVSTPresetFile::CVSTPresetFile(Vst2::AEffect* effect) : m_effect(effect), m_defaultFolder(FindDefaultFolder()) {}

bool CVSTPresetFile::LoadFile(const char* path)
{
    std::vector<unsigned char> data;
    return path != nullptr && ReadWholeFile(path, data) && LoadData(data.data(), data.size());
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
    if (IsBankPath(path))
        chunks ? writer.WriteChunkBank() : writer.WriteProgramsBank();
    else
        chunks ? writer.WriteChunkProgram() : writer.WriteProgram();
    return WriteFileReplacing(path, writer.GetData());
}

} // namespace Zorvik::Audio::VSTHost
