#pragma once

#include "Platform/Win32/Types.h"

namespace Zorvik::System {

// A loaded module (the host program or a shared library) with its file path.
class CModuleInfo {
public:
    // An address inside this module, for the constructor that takes an address.
    static const void* const ThisModule;

    // The host program.
    CModuleInfo();
    // The module whose memory holds the address.
    explicit CModuleInfo(const void* address);
    // Null stands for the host program.
    explicit CModuleInfo(Platform::HMODULE module);
    ~CModuleInfo();
    CModuleInfo(const CModuleInfo&) = delete;
    CModuleInfo& operator=(const CModuleInfo&) = delete;

    // Empty when the module has no known file.
    const char* GetFilePath() const;
    // The part after the last separator.
    const char* GetFileName() const;
    Platform::HMODULE GetModuleHandle() const;

private:
    void ReadPath();

    Platform::HMODULE m_module;
    char* m_filePath = nullptr;
};

} // namespace Zorvik::System
