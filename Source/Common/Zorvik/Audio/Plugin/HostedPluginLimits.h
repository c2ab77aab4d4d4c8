#pragma once

// What a hosted plug-in may declare of itself before its loader refuses it: its sizes are not
// taken on trust, since each channel, bus and parameter costs memory and calls here.
#include <cstdint>

namespace Zorvik::Audio::Plugin {

// Inputs and outputs (all buses together, each way): more than any host connects.
inline constexpr int kMaxHostedChannels = 1024;
// Parameters: each is described, held and asked for by its index.
inline constexpr int kMaxHostedParameters = 131072;
// A state or chunk taken of the plug-in, for a session or a file: the files' size fields are
// signed 32-bit.
inline constexpr std::uint64_t kMaxHostedStateBytes = 0x7fffffff;
// What the user is told of a state saved without the plug-in's data beyond that bound.
inline constexpr char kStateTooLargeRefusal[] = "The plug-in's state is larger than a session can hold.";

} // namespace Zorvik::Audio::Plugin
