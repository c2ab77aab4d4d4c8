#pragma once

#include "Zorvik/System/IFileLoader.h"
#include "Zorvik/System/IFileSaver.h"

#include "Platform/Vst2/Vst2Abi.h"

#include <cstddef>
#include <string>

namespace Zorvik::Audio::VSTHost {

// The VST 2 program (.fxp) and bank (.fxb) files of one hosted plug-in, in the published
// big-endian layouts: parameters ("FxCk", "FxBk") or the plug-in's chunk ("FPCh", "FBCh").
// Every field of a file read is checked to lie inside it before it is read.
class CVSTPresetFile : public System::IFileLoader, public System::IFileSaver {
public:
    explicit CVSTPresetFile(Platform::Vst2::AEffect* effect);

    const char* GetFileFilter() const override { return "*.fxp;*.fxb"; }
    // The user's documents folder, or its parent while it does not exist.
    const char* GetDefaultFolder() const override { return m_defaultFolder.c_str(); }
    bool LoadFile(const char* path) override;
    // A bank when the path ends in ".fxb" (with that case), else a program. The file is
    // written beside the old one and renamed over it once complete. Refused, with the file left
    // as it was, when the plug-in's state is larger than the file can hold.
    bool SaveFile(const char* path) override;
    const char* GetRefusal() const override { return m_refusal.empty() ? nullptr : m_refusal.c_str(); }

    // Applies a file's contents. A bank that fails part way leaves the programs before the
    // faulty one loaded.
    bool LoadData(const unsigned char* data, std::size_t size);

private:
    Platform::Vst2::AEffect* m_effect;
    std::string m_defaultFolder;
    std::string m_refusal;
};

} // namespace Zorvik::Audio::VSTHost
