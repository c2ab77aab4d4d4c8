/*
 * Answers the opcodes a hosted VST 2 plug-in sends to its host and passes its notifications on to
 * the adapter of that effect. VSTHostCallback switches on the opcode; requests that concern one
 * plug-in go through FindReadyAdapter, so they reach nothing until the adapter reports ready.
 * Questions about the host itself are answered from constants or from the per-thread shell ID,
 * which CCurrentShellID sets for its own lifetime.
 */
#include "Zorvik/Audio/VSTHost/VSTHostCallback.h"

#include "Zorvik/Audio/VSTHost/CVSTPluginAdapter.h"

#include <cstring>

namespace Zorvik::Audio::VSTHost {

namespace Vst2 = Platform::Vst2;

namespace {

thread_local int currentShellID = 0;

const char* const kVendor = "Tarnwick Audio";
const char* const kProduct = "Tarnwick's VST Host";

const char* const kCanDo[] = {"sizeWindow",         "sendVstEvents",    "sendVstMidiEvent", "receiveVstMidiEvent",
                              "receiveVstEvents",   "shellCategory",    "sendVstTimeInfo"};

// The adapter of the effect once it is complete; null during the entry point, shell listing,
// construction and closing.
CVSTPluginAdapter* FindReadyAdapter(Vst2::AEffect* effect)
{
    // resvd1 is turned back into a pointer without any check, so it must hold either 0 or the
    // address of the CVSTPluginAdapter itself.
    auto* adapter = effect != nullptr ? reinterpret_cast<CVSTPluginAdapter*>(effect->resvd1) : nullptr;
    return adapter != nullptr && adapter->IsReady() ? adapter : nullptr;
}

CVSTHostParamAdapter* FindParam(Vst2::AEffect* effect, int index)
{
    CVSTPluginAdapter* adapter = FindReadyAdapter(effect);
    return adapter != nullptr ? adapter->GetVSTProcessor().GetParamsAdapter().Find(index) : nullptr;
}

CVSTEditorAdapter* FindEditor(Vst2::AEffect* effect)
{
    CVSTPluginAdapter* adapter = FindReadyAdapter(effect);
    return adapter != nullptr ? adapter->GetVSTEditor() : nullptr;
}

// The buffer needs room for 64 bytes even for a short text: strncpy pads with zeros up to 63
// bytes, and the terminator goes into the last one.
Vst2::VstIntPtr CopyHostString(void* buffer, const char* text)
{
    if (buffer != nullptr) {
        auto* target = static_cast<char*>(buffer);
        std::strncpy(target, text, 63);
        target[63] = '\0';
    }
    return 0;
}

bool CanDo(const char* text)
{
    if (text == nullptr)
        return false;
    for (const char* known : kCanDo)
        if (std::strcmp(text, known) == 0)
            return true;
    return false;
}

} // namespace

CCurrentShellID::CCurrentShellID(int id)
{
    currentShellID = id;
}

// Goes back to 0 rather than to the previous ID, so two of these must not be nested on one thread:
// the outer one would lose its ID when the inner one ends.
CCurrentShellID::~CCurrentShellID()
{
    currentShellID = 0;
}

int CCurrentShellID::Get()
{
    return currentShellID;
}

Vst2::VstIntPtr VSTHostCallback(Vst2::AEffect* effect, int opcode, int index, Vst2::VstIntPtr value, void* pointer, float)
{
    switch (opcode) {
    case Vst2::audioMasterAutomate:
        if (CVSTHostParamAdapter* param = FindParam(effect, index))
            param->OnAutomate();
        return 0;
    case Vst2::audioMasterVersion:
        return Vst2::kVstVersionNumber;
    // Needs no adapter, because a shell plug-in asks this from inside its entry point, before its
    // effect is complete.
    case Vst2::audioMasterCurrentId:
        return currentShellID;
    case Vst2::audioMasterGetTime:
        if (CVSTPluginAdapter* adapter = FindReadyAdapter(effect)) {
            adapter->GetVSTProcessor().SetWantsTimeInfo();
            // The plug-in receives an address, not a copy, so the time info has to stay in place
            // after this call returns.
            return reinterpret_cast<Vst2::VstIntPtr>(adapter->GetVSTProcessor().GetTimeInfo());
        }
        return 0;
    case Vst2::audioMasterProcessEvents:
        if (CVSTPluginAdapter* adapter = FindReadyAdapter(effect))
            return adapter->GetVSTProcessor().TakeMIDIOutput(static_cast<const Vst2::VstEvents*>(pointer)) ? 1 : 0;
        return 0;
    case Vst2::audioMasterSizeWindow:
        if (CVSTEditorAdapter* editor = FindEditor(effect)) {
            editor->StopSizeAtIdle();
            // For this opcode index carries the new width and value the new height.
            editor->SetEditorSize(index, static_cast<int>(value));
        }
        return 1;
    case Vst2::audioMasterGetSampleRate:
        // The answer is an integer, so a fraction is cut off: 44100.5 becomes 44100.
        if (CVSTPluginAdapter* adapter = FindReadyAdapter(effect))
            return static_cast<Vst2::VstIntPtr>(static_cast<float>(adapter->GetVSTProcessor().GetSampleRate()));
        return 44100;
    case Vst2::audioMasterGetBlockSize:
        if (CVSTPluginAdapter* adapter = FindReadyAdapter(effect)) {
            const int size = adapter->GetVSTProcessor().GetMaxBlockSize();
            // A size below 1 is replaced, since a plug-in may allocate its buffers by this answer.
            return size < 1 ? CVSTAudioProcessor::kDefaultBlockSize : size;
        }
        return 512;
    case Vst2::audioMasterGetVendorString:
        return CopyHostString(pointer, kVendor);
    case Vst2::audioMasterGetProductString:
        return CopyHostString(pointer, kProduct);
    case Vst2::audioMasterGetVendorVersion:
        return 1000;
    case Vst2::audioMasterCanDo:
        // The question itself has an effect: asking about sizeWindow stops the sizing at idle,
        // even if the plug-in never sends audioMasterSizeWindow.
        if (pointer != nullptr && std::strcmp(static_cast<const char*>(pointer), "sizeWindow") == 0)
            if (CVSTEditorAdapter* editor = FindEditor(effect))
                editor->StopSizeAtIdle();
        return CanDo(static_cast<const char*>(pointer)) ? 1 : 0;
    case Vst2::audioMasterGetLanguage:
        return 1;
    case Vst2::audioMasterBeginEdit:
        if (CVSTHostParamAdapter* param = FindParam(effect, index))
            param->OnBeginEdit();
        return 0;
    case Vst2::audioMasterEndEdit:
        if (CVSTHostParamAdapter* param = FindParam(effect, index))
            param->OnEndEdit();
        return 0;
    default:
        return 0;
    }
}

} // namespace Zorvik::Audio::VSTHost
