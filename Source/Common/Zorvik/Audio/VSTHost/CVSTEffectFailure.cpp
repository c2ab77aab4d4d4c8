/*
 * Keeps the first failure of a hosted plug-in and later turns it into text. Record claims the
 * state by moving it from kNone to kRecording, fills the fields and publishes them with kKept.
 * Describe reads those fields only once it sees kKept, so no lock is needed between the failing
 * thread and the telling one. Tell writes the description out once, and TellUnloaded returns it to
 * the caller as well.
 */
#include "Zorvik/Audio/VSTHost/CVSTEffectFailure.h"

#include "Platform/Vst2/Vst2Abi.h"
#include "Zorvik/System/ErrorOutput.h"

#include <cstring>

namespace Zorvik::Audio::VSTHost {

namespace {

namespace Vst2 = Platform::Vst2;

// The names of the requests this host makes; null for another.
const char* OpcodeName(int opcode)
{
    // The macro makes each case return its own enumerator's spelling; an opcode not listed here is
    // described by its number alone.
    switch (opcode) {
#define ZORVIK_OPCODE(name) case Vst2::name: return #name;
        ZORVIK_OPCODE(effOpen) ZORVIK_OPCODE(effClose) ZORVIK_OPCODE(effSetProgram) ZORVIK_OPCODE(effGetProgram)
        ZORVIK_OPCODE(effSetProgramName) ZORVIK_OPCODE(effGetProgramName) ZORVIK_OPCODE(effGetParamLabel)
        ZORVIK_OPCODE(effGetParamDisplay) ZORVIK_OPCODE(effGetParamName) ZORVIK_OPCODE(effSetSampleRate)
        ZORVIK_OPCODE(effSetBlockSize) ZORVIK_OPCODE(effMainsChanged) ZORVIK_OPCODE(effEditGetRect)
        ZORVIK_OPCODE(effEditOpen) ZORVIK_OPCODE(effEditClose) ZORVIK_OPCODE(effEditIdle) ZORVIK_OPCODE(effGetChunk)
        ZORVIK_OPCODE(effSetChunk) ZORVIK_OPCODE(effProcessEvents) ZORVIK_OPCODE(effGetProgramNameIndexed)
        ZORVIK_OPCODE(effGetInputProperties) ZORVIK_OPCODE(effGetOutputProperties) ZORVIK_OPCODE(effGetPlugCategory)
        ZORVIK_OPCODE(effSetSpeakerArrangement) ZORVIK_OPCODE(effSetBypass) ZORVIK_OPCODE(effGetEffectName)
        ZORVIK_OPCODE(effGetVendorString) ZORVIK_OPCODE(effGetProductString) ZORVIK_OPCODE(effCanDo)
        ZORVIK_OPCODE(effGetTailSize) ZORVIK_OPCODE(effIdle) ZORVIK_OPCODE(effShellGetNextPlugin)
#undef ZORVIK_OPCODE
    default:
        return nullptr;
    }
}

} // namespace

void CVSTEffectFailure::Record(const char* call, int opcode, const char* reason, bool threadEnded) noexcept
{
    // Only one thread can win this exchange, so a later or simultaneous failure returns without
    // touching the fields.
    int expected = kNone;
    if (!m_state.compare_exchange_strong(expected, kRecording, std::memory_order_acq_rel))
        return;
    // The pointer is kept, not copied, so the call's text must outlive this object.
    m_call = call != nullptr ? call : "";
    m_opcode = opcode;
    m_threadEnded = threadEnded;
    m_hasReason = reason != nullptr;
    if (reason != nullptr) {
        // The reason is copied because it may die with the exception. It is cut to 255 characters,
        // and strncpy adds no terminator to a text that fills them.
        std::strncpy(m_reason, reason, sizeof m_reason - 1);
        m_reason[sizeof m_reason - 1] = '\0';
    }
    // The release pairs with the acquire loads in Describe and EndedThread: whoever sees kKept
    // sees the finished fields.
    m_state.store(kKept, std::memory_order_release);
}

std::string CVSTEffectFailure::Describe() const
{
    // During kRecording the fields are still being written, so only the general sentence is given.
    if (m_state.load(std::memory_order_acquire) != kKept)
        return HasFailed() ? "it failed in a call" : "";
    std::string text = std::string("its ") + m_call;
    if (m_opcode >= 0) {
        const char* name = OpcodeName(m_opcode);
        text += std::string(" (") + (name != nullptr ? std::string(name) + ", " : std::string()) + "opcode "
                + std::to_string(m_opcode) + ")";
    }
    if (m_threadEnded)
        return text + " ended the thread it was called on";
    return text + " threw " + (m_hasReason ? std::string("an exception: ") + m_reason : "an exception of an unknown kind");
}

void CVSTEffectFailure::Tell() noexcept
{
    // HasFailed is asked first, so that a call before any failure does not use up the one telling.
    if (!HasFailed() || m_told.exchange(true))
        return;
    // The writes are no place for a host's cancellation to unwind from.
    const Platform::CHostCancellationDeferral deferral;
    // Building the line allocates and may throw, which would terminate the program if it left this
    // noexcept method.
    try {
        const std::string line = "The hosted plug-in " + m_pluginName + " failed: " + Describe()
                                 + ". It is called no more and leaves its slot.";
        System::WriteErrorLine(line.c_str(), Core::kMessageError);
    } catch (...) {
        // Without the memory to say it, the failure goes untold; the slot still lets it go.
    }
}

std::string CVSTEffectFailure::TellUnloaded()
{
    Tell();
    return "The plug-in failed: " + Describe() + ". It was unloaded from its slot.";
}

} // namespace Zorvik::Audio::VSTHost
