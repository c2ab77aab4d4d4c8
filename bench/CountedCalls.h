#pragma once

namespace ZorvikBench {

// Calls of a benchmark's body counted in one dump under --count: enough that a call's fixed cost
// and its loop both show, few enough for callgrind's pace.
constexpr int kCountedCalls = 1000;

} // namespace ZorvikBench
