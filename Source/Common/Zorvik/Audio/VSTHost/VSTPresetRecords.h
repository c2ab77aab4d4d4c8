#pragma once

#include "Platform/Vst2/Vst2Abi.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The records of VST 2 program and bank files: 32-bit big-endian fields after a common header
// ("CcnK", byte size, kind, version, plug-in ID, plug-in version, count).
namespace Zorvik::Audio::VSTHost {

// Applies a file held in memory to the plug-in. Every field is looked for inside the buffer
// (offsets in 64 bits) before it is read; negative sizes and counts are refused.
class CPresetReader {
public:
    CPresetReader(Platform::Vst2::AEffect* effect, const unsigned char* data, std::size_t size)
        : m_effect(effect), m_data(data), m_size(size)
    {
    }
    bool Read();

private:
    bool ReadInt(std::uint64_t offset, std::int32_t& value) const;
    bool HasMagic(std::uint64_t offset, const char* magic) const;
    // A program record between `begin` and `end`: its name, then the parameters it holds.
    bool ReadProgram(std::uint64_t begin, std::uint64_t end);
    bool ReadProgramsBank();
    // A chunk of the given size at `offset` for effSetChunk's index (0 bank, 1 program).
    bool ReadChunk(std::uint64_t sizeOffset, int index);

    Platform::Vst2::AEffect* m_effect;
    const unsigned char* m_data;
    std::size_t m_size;
};

// Builds one file of the plug-in's present state. The plug-in's sizes are not taken on trust:
// each Write is false, with the reason, for a chunk larger than Plugin::kMaxHostedStateBytes or a bank of
// parameters larger than kMaxParameterBankBytes, and nothing is asked of the plug-in for it.
class CPresetWriter {
public:
    // Every value of such a bank is asked of the plug-in one by one.
    static constexpr std::uint64_t kMaxParameterBankBytes = std::uint64_t{64} << 20;

    explicit CPresetWriter(Platform::Vst2::AEffect* effect) : m_effect(effect) {}

    bool WriteProgram();
    bool WriteChunkProgram();
    // Every program in turn; the plug-in ends on the program it was on, with its parameters.
    bool WriteProgramsBank();
    bool WriteChunkBank();
    const std::vector<unsigned char>& GetData() const { return m_data; }
    // Why the last Write was false; empty after one that was not.
    const char* GetRefusal() const { return m_refusal; }

private:
    std::vector<unsigned char> BuildProgram() const;
    bool AppendChunk(int index);
    bool Refuse(const char* reason);

    Platform::Vst2::AEffect* m_effect;
    std::vector<unsigned char> m_data;
    const char* m_refusal = "";
};

} // namespace Zorvik::Audio::VSTHost
