#pragma once

#include <filesystem>

namespace ZorvikBench {

// Prints the editor side's ratios counted in instructions: each benchmark program run once under
// callgrind, the timed loops of its two sides counted (CountedLoop.h).
void PrintGuiInstructionRatios(const std::filesystem::path& folder);

} // namespace ZorvikBench
