#include "ZorvikExt/VSTPlugin/VSTCallFailure.h"

#include "Platform/System/HostCancellation.h"
#include "Zorvik/System/ErrorOutput.h"

#include <string>

namespace ZorvikExt::VSTPlugin {

namespace {

// The writes are no place for a host's cancellation to unwind from: it waits for the caller's
// next door or the host's own code.
void WriteFailureLine(const std::string& line) noexcept
{
    const Platform::CHostCancellationDeferral deferral;
    try {
        Zorvik::System::WriteErrorLine(line.c_str(), Zorvik::Core::kMessageError);
    } catch (...) {
        // Without the memory to say it, the failure goes untold; it still never reaches the host.
    }
}

const char* ReasonOrUnknown(const char* reason)
{
    return reason != nullptr ? reason : "an exception of an unknown kind";
}

} // namespace

void TellFailedCall(const char* call, const char* reason, int opcode) noexcept
{
    try {
        std::string line = std::string("The host's call ") + call;
        if (opcode >= 0)
            line += " (opcode " + std::to_string(opcode) + ")";
        line += std::string(" failed: ") + ReasonOrUnknown(reason) + "; the host was answered with nothing.";
        WriteFailureLine(line);
    } catch (...) {
        // As above: untold, never the host's.
    }
}

void TellFailedHostCall(int opcode, const char* reason) noexcept
{
    try {
        WriteFailureLine("A call of the host (opcode " + std::to_string(opcode) + ") failed: " +
                         ReasonOrUnknown(reason) + "; taken as answered with 0 (told once for each instance and opcode).");
    } catch (...) {
        // As above: untold, never the host's.
    }
}

} // namespace ZorvikExt::VSTPlugin
