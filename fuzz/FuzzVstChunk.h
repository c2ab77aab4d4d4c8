#pragma once

// The properties of a VST 2 state chunk handed to an effect through effSetChunk, as a host
// restores a session, shared by the targets that feed chunks to their instances. Each input
// meets an instance in the same state. A refused chunk leaves the state the effect gives back unchanged;
// an accepted one, given back to another instance, gives back the same chunk.
#include "FuzzSupport.h"

#include "VSTPlugin/VstTestHost.h"

#include <cstdint>
#include <functional>
#include <string>

namespace ZorvikFuzz {

// How a target makes its instances in the host: open makes one ready for a chunk, a fresh one or
// one given back the state it was made with; settle lets what the instance posted run before
// its state is read; close ends what open began.
struct CChunkInstances {
    std::function<void()> open;
    std::function<void()> settle;
    std::function<void()> close;
};

inline std::string GetChunk(ZorvikTest::CVstTestHost& host, const CChunkInstances& instances, int isPreset)
{
    instances.settle();
    void* data = nullptr;
    const Platform::Vst2::VstIntPtr size = host.Dispatch(Platform::Vst2::effGetChunk, isPreset, 0, &data);
    FUZZ_CHECK(size > 0 && data != nullptr, "the effect gives its state");
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

inline Platform::Vst2::VstIntPtr SetChunk(ZorvikTest::CVstTestHost& host, int isPreset, std::string chunk)
{
    return host.Dispatch(Platform::Vst2::effSetChunk, isPreset, static_cast<Platform::Vst2::VstIntPtr>(chunk.size()),
                         chunk.data());
}

// The input as a chunk: its first byte's lowest bit chooses a program chunk over a bank.
inline void CheckChunkInput(ZorvikTest::CVstTestHost& host, const CChunkInstances& instances, const std::uint8_t* data,
                            std::size_t size)
{
    const int isPreset = size > 0 && (data[0] & 1) != 0 ? 1 : 0;
    instances.open();
    const std::string before = GetChunk(host, instances, isPreset);
    const bool accepted = SetChunk(host, isPreset, std::string(reinterpret_cast<const char*>(data), size)) != 0;
    const std::string after = GetChunk(host, instances, isPreset);
    instances.close();
    if (!accepted) {
        FUZZ_CHECK(after == before, "a refused chunk leaves the state as it was:\n" + Shown(before) + "\n" + Shown(after));
        return;
    }
    instances.open();
    FUZZ_CHECK(SetChunk(host, isPreset, after) == 1, "the chunk the effect gave is taken back:\n" + Shown(after));
    const std::string again = GetChunk(host, instances, isPreset);
    instances.close();
    FUZZ_CHECK(again == after, "given back, the chunk is the same:\n" + Shown(after) + "\n" + Shown(again));
}

} // namespace ZorvikFuzz
