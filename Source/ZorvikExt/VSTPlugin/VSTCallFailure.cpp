#include "ZorvikExt/VSTPlugin/VSTCallFailure.h"

#include "Zorvik/System/ErrorOutput.h"

#include <string>

namespace ZorvikExt::VSTPlugin {

void TellFailedCall(const char* call, const char* reason, int opcode) noexcept
{
    try {
        std::string line = std::string("The host's call ") + call;
        if (opcode >= 0)
            line += " (opcode " + std::to_string(opcode) + ")";
        line += std::string(" failed: ") + (reason != nullptr ? reason : "an exception of an unknown kind") +
                "; the host was answered with nothing.";
        Zorvik::System::WriteErrorLine(line.c_str(), Zorvik::Core::kMessageError);
    } catch (...) {
        // Without the memory to say it, the failure goes untold; it still never reaches the host.
    }
}

} // namespace ZorvikExt::VSTPlugin
