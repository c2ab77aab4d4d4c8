#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Zorvik::AppEngineAngelScript {

// The code with every "this" that stands alone (no letter, digit or underscore right before or
// after it) replaced by the substitution; occurrences never overlap. The code is not parsed, so
// a "this" in a string literal or a comment is replaced too. A null or empty substitution
// leaves the code as it is. replaced, when given, receives the offsets in the code of the
// occurrences replaced.
std::string SubstituteThis(const char* code, const char* substitution, std::vector<std::size_t>* replaced = nullptr);

// The offset in the code of the byte at offset in the result of SubstituteThis (the start of the
// occurrence for a byte of a substitution).
std::size_t FindOffsetBeforeSubstitution(std::size_t offset, const std::vector<std::size_t>& replaced,
                                         std::size_t substitutionLength);

} // namespace Zorvik::AppEngineAngelScript
