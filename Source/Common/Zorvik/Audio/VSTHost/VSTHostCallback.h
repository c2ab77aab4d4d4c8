#pragma once

#include "Platform/Vst2/Vst2Abi.h"

namespace Zorvik::Audio::VSTHost {

// The one host callback of every hosted VST 2 plug-in: it answers the plug-in's questions
// about the host and hands its notifications to the adapter in the effect's resvd1.
Platform::Vst2::VstIntPtr VSTHostCallback(Platform::Vst2::AEffect* effect, int opcode, int index,
                                          Platform::Vst2::VstIntPtr value, void* pointer, float option);

// What audioMasterCurrentId answers while a module's entry point runs on this thread: states
// load on several host threads, so each has its own.
class CCurrentShellID {
public:
    explicit CCurrentShellID(int id);
    ~CCurrentShellID();
    CCurrentShellID(const CCurrentShellID&) = delete;
    CCurrentShellID& operator=(const CCurrentShellID&) = delete;

    static int Get();
};

} // namespace Zorvik::Audio::VSTHost
