#pragma once

// What a hosted plug-in may declare of itself before its loader refuses it: its sizes are not
// taken on trust, since each channel, bus and parameter costs memory and calls here.
namespace Zorvik::Audio::Plugin {

// Inputs and outputs (all buses together, each way): more than any host connects.
inline constexpr int kMaxHostedChannels = 1024;
// Parameters: each is described, held and asked for by its index.
inline constexpr int kMaxHostedParameters = 131072;

} // namespace Zorvik::Audio::Plugin
