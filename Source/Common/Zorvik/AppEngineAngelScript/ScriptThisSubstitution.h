#pragma once

#include <string>

namespace Zorvik::AppEngineAngelScript {

// The code with every "this" that stands alone (no letter, digit or underscore right before or
// after it) replaced by the substitution; occurrences never overlap. The code is not parsed, so
// a "this" in a string literal or a comment is replaced too. A null or empty substitution
// leaves the code as it is.
std::string SubstituteThis(const char* code, const char* substitution);

} // namespace Zorvik::AppEngineAngelScript
