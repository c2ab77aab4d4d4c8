#pragma once

#include <filesystem>

namespace ZorvikBench {

// The audio blocks whose wall-time ratios a busy machine moves by more than their effects:
// each bench program run with --count under callgrind, both sides of each ratio counted in
// instructions, and the ratios printed with their goals.
void PrintBlockInstructionCounts(const std::filesystem::path& folder);

} // namespace ZorvikBench
