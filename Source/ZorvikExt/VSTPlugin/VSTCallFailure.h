#pragma once

namespace ZorvikExt::VSTPlugin {

// No exception crosses a host's call into the module (its entry point, an effect's doors): the
// call catches it, answers null or 0, and tells here why, on standard error and in the product's
// log (Zorvik::System::WriteErrorLine). The call's name, the dispatcher's opcode (none below 0)
// and the exception's text (null when it has none).
void TellFailedCall(const char* call, const char* reason, int opcode = -1) noexcept;

// Nor does one cross a call of ours into the host: the host's opcode and the exception's text.
void TellFailedHostCall(int opcode, const char* reason) noexcept;

} // namespace ZorvikExt::VSTPlugin
