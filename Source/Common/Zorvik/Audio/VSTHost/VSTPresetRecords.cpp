/*
 * Turns a plug-in's state into program and bank files and applies such files to a plug-in.
 * CPresetReader::Read checks the common header and picks a path by the kind field: FxCk and FxBk
 * hold parameter values one by one, FPCh and FBCh a chunk only the plug-in understands.
 * CPresetWriter has a Write method for each kind, which fills m_data or leaves it empty with a
 * reason. The two meet in WriteProgramsBank, which uses the reader to put the plug-in's parameters
 * back after stepping through its programs.
 */
#include "Zorvik/Audio/VSTHost/VSTPresetRecords.h"

#include "Zorvik/Audio/VSTHost/VSTEffectCalls.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Zorvik::Audio::VSTHost {

namespace Vst2 = Platform::Vst2;

namespace {

// Seven 4-byte fields: the kind is at offset 8, the version at 12 and the count at 24.
constexpr std::uint64_t kHeaderSize = 28;
constexpr std::uint64_t kProgramHeaderSize = 56;
// The common header and 128 more bytes, which the writer fills with zeros; the first program
// record or the chunk size follows.
constexpr std::uint64_t kBankHeaderSize = 156;
constexpr std::uint64_t kNameSize = 28;

void AppendInt(std::vector<unsigned char>& data, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        data.push_back(static_cast<unsigned char>(value >> shift));
}

void AppendMagic(std::vector<unsigned char>& data, const char* magic)
{
    data.insert(data.end(), magic, magic + 4);
}

void AppendHeader(std::vector<unsigned char>& data, Vst2::AEffect* effect, const char* kind, int count)
{
    AppendMagic(data, "CcnK");
    AppendInt(data, 0);
    AppendMagic(data, kind);
    AppendInt(data, 1);
    AppendInt(data, static_cast<std::uint32_t>(effect->uniqueID));
    AppendInt(data, static_cast<std::uint32_t>(effect->version));
    AppendInt(data, static_cast<std::uint32_t>(std::max(count, 0)));
}

// AskEffectText must give at most kNameSize bytes, because the padding count is unsigned and would
// wrap; a name of 5 characters gets 23 zeros.
void AppendProgramName(std::vector<unsigned char>& data, Vst2::AEffect* effect)
{
    const std::string name = AskEffectText(effect, Vst2::effGetProgramName, 0, static_cast<int>(kNameSize));
    data.insert(data.end(), name.begin(), name.end());
    data.insert(data.end(), kNameSize - name.size(), 0);
}

} // namespace

// Subtracting only after the first test keeps a large offset from wrapping past the check. The
// bytes 00 00 01 02 give 258.
bool CPresetReader::ReadInt(std::uint64_t offset, std::int32_t& value) const
{
    if (offset > m_size || m_size - offset < 4)
        return false;
    const unsigned char* at = m_data + offset;
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16
                                      | static_cast<std::uint32_t>(at[2]) << 8 | at[3]);
    return true;
}

// Accepts the four letters in either order, CcnK or KncC, while ReadInt reads numbers as
// big-endian in both cases.
bool CPresetReader::HasMagic(std::uint64_t offset, const char* magic) const
{
    if (offset > m_size || m_size - offset < 4)
        return false;
    const unsigned char* at = m_data + offset;
    const char reversed[4] = {magic[3], magic[2], magic[1], magic[0]};
    return std::memcmp(at, magic, 4) == 0 || std::memcmp(at, reversed, 4) == 0;
}

bool CPresetReader::Read()
{
    std::int32_t version = 0;
    if (m_size < kHeaderSize || !HasMagic(0, "CcnK") || !ReadInt(12, version) || version > 1)
        return false;
    if (HasMagic(8, "FxBk"))
        return ReadProgramsBank();
    if (HasMagic(8, "FxCk"))
        return ReadProgram(0, m_size);
    if (HasMagic(8, "FBCh"))
        return ReadChunk(kBankHeaderSize, 0);
    if (HasMagic(8, "FPCh")) {
        if (!ReadChunk(kProgramHeaderSize, 1))
            return false;
        // ReadChunk has proved that at least 60 bytes exist, so the 28 name bytes can be copied
        // without a check of their own.
        char name[kNameSize + 1] = {};
        std::memcpy(name, m_data + kHeaderSize, kNameSize);
        Dispatch(m_effect, Vst2::effSetProgramName, 0, 0, name);
        return true;
    }
    return false;
}

// Serves a lone program file as well as the records of a bank. A record that ends early still
// succeeds once its header is there: with a count of 10 but only 64 bytes, at most the parameters
// at offsets 56 and 60 are set and the others keep their values.
bool CPresetReader::ReadProgram(std::uint64_t begin, std::uint64_t end)
{
    std::int32_t count = 0;
    if (end > m_size || end < begin || end - begin < kHeaderSize || !HasMagic(begin, "CcnK")
        || !HasMagic(begin + 8, "FxCk") || !ReadInt(begin + 24, count))
        return false;
    char name[kNameSize + 1] = {};
    const std::uint64_t nameEnd = std::min(begin + kHeaderSize + kNameSize, end);
    std::memcpy(name, m_data + begin + kHeaderSize, static_cast<std::size_t>(nameEnd - (begin + kHeaderSize)));
    Dispatch(m_effect, Vst2::effSetProgramName, 0, 0, name);
    const std::int32_t params = std::min(count, m_effect->numParams);
    for (std::int32_t i = 0; i < params; ++i) {
        const std::uint64_t offset = begin + kProgramHeaderSize + 4 * static_cast<std::uint64_t>(i);
        std::int32_t bits = 0;
        if (offset + 4 > end || !ReadInt(offset, bits))
            break;
        // The integer is the bit pattern of a float, so it is copied and not converted: 0x3F800000
        // becomes 1.0.
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        SetEffectParameter(m_effect, i, value);
    }
    return true;
}

bool CPresetReader::ReadProgramsBank()
{
    std::int32_t programs = 0;
    if (!ReadInt(24, programs) || programs < 0)
        return false;
    std::int32_t params = 0;
    if (programs > 0 && (!ReadInt(kBankHeaderSize + 24, params) || params < 0))
        return false;
    // The first record's parameter count fixes the size of all records. Two programs of 10
    // parameters make records of 96 bytes, so the file needs 156 + 2 * 96 = 348 bytes; the check
    // below divides because the product could exceed 64 bits.
    const std::uint64_t recordSize = kProgramHeaderSize + 4 * static_cast<std::uint64_t>(params);
    // Every record the bank declares is there before the plug-in hears of it, whatever number
    // of programs the plug-in has: a bank that says more than it holds is damaged, and
    // changes nothing.
    if (programs > 0
        && (m_size < kBankHeaderSize || static_cast<std::uint64_t>(programs) > (m_size - kBankHeaderSize) / recordSize))
        return false;
    const auto current = static_cast<std::int32_t>(Dispatch(m_effect, Vst2::effGetProgram));
    // Programs the plug-in does not have are never asked of it.
    const std::int32_t count = std::min(programs, std::max(m_effect->numPrograms, 0));
    bool accepted = true;
    for (std::int32_t l = 0; l < count; ++l) {
        // The current program is read last, once it is selected again, so that its values from the
        // file are the live ones at the end.
        if (l == current)
            continue;
        const std::uint64_t begin = kBankHeaderSize + static_cast<std::uint64_t>(l) * recordSize;
        Dispatch(m_effect, Vst2::effSetProgram, 0, l);
        // ReadProgram stands first so that one refused record does not keep the later ones from
        // being read.
        accepted = ReadProgram(begin, begin + recordSize) && accepted;
    }
    Dispatch(m_effect, Vst2::effSetProgram, 0, current);
    const std::uint64_t begin = kBankHeaderSize + static_cast<std::uint64_t>(std::max(current, 0)) * recordSize;
    if (current >= 0 && current < count)
        accepted = ReadProgram(begin, begin + recordSize) && accepted;
    return accepted;
}

bool CPresetReader::ReadChunk(std::uint64_t sizeOffset, int index)
{
    std::int32_t size = 0;
    if (!ReadInt(sizeOffset, size) || size < 0 || sizeOffset + 4 + static_cast<std::uint64_t>(size) > m_size)
        return false;
    // Nothing to give a plug-in for an empty chunk.
    if (size > 0)
        Dispatch(m_effect, Vst2::effSetChunk, index, size, const_cast<unsigned char*>(m_data + sizeOffset + 4));
    return true;
}

std::vector<unsigned char> CPresetWriter::BuildProgram() const
{
    std::vector<unsigned char> record;
    const int params = std::max(m_effect->numParams, 0);
    AppendHeader(record, m_effect, "FxCk", params);
    AppendProgramName(record, m_effect);
    for (int i = 0; i < params; ++i) {
        const float value = GetEffectParameter(m_effect, i);
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        AppendInt(record, bits);
    }
    return record;
}

// Clearing m_data keeps a half-built file from reaching GetData. Only the pointer to the reason is
// stored, so the text must outlive its use through GetRefusal; string literals do.
bool CPresetWriter::Refuse(const char* reason)
{
    m_data.clear();
    m_refusal = reason;
    return false;
}

// The header must already be in m_data: the size then lands at offset 56 for a program and at 156
// for a bank, where Read looks for it.
bool CPresetWriter::AppendChunk(int index)
{
    const unsigned char* chunk = nullptr;
    std::size_t size = 0;
    if (!AskEffectChunk(m_effect, index, chunk, size))
        return Refuse("The plug-in's state is larger than a preset file can hold.");
    AppendInt(m_data, static_cast<std::uint32_t>(size));
    if (size > 0)
        m_data.insert(m_data.end(), chunk, chunk + size);
    return true;
}

bool CPresetWriter::WriteProgram()
{
    m_refusal = "";
    // Checked before BuildProgram asks for any value; the limit of 64 MiB leaves room for 16777202
    // parameters.
    if (kProgramHeaderSize + 4 * static_cast<std::uint64_t>(std::max(m_effect->numParams, 0)) > kMaxParameterBankBytes)
        return Refuse("The plug-in has more parameters than a preset file can hold.");
    m_data = BuildProgram();
    return true;
}

bool CPresetWriter::WriteChunkProgram()
{
    m_refusal = "";
    m_data.clear();
    AppendHeader(m_data, m_effect, "FPCh", m_effect->numParams);
    AppendProgramName(m_data, m_effect);
    return AppendChunk(1);
}

bool CPresetWriter::WriteProgramsBank()
{
    m_refusal = "";
    m_data.clear();
    const int programs = std::max(m_effect->numPrograms, 0);
    const std::uint64_t recordSize = kProgramHeaderSize + 4 * static_cast<std::uint64_t>(std::max(m_effect->numParams, 0));
    if (kBankHeaderSize + static_cast<std::uint64_t>(programs) * recordSize > kMaxParameterBankBytes)
        return Refuse("The plug-in has more programs and parameters than a bank file can hold.");
    AppendHeader(m_data, m_effect, "FxBk", programs);
    m_data.insert(m_data.end(), kBankHeaderSize - kHeaderSize, 0);
    // Taken before the first effSetProgram, since selecting another program can replace parameter
    // values that are live but not stored.
    const std::vector<unsigned char> present = BuildProgram();
    const auto current = static_cast<int>(Dispatch(m_effect, Vst2::effGetProgram));
    for (int m = 0; m < programs; ++m) {
        if (m == current) {
            m_data.insert(m_data.end(), present.begin(), present.end());
            continue;
        }
        Dispatch(m_effect, Vst2::effSetProgram, 0, m);
        const std::vector<unsigned char> record = BuildProgram();
        m_data.insert(m_data.end(), record.begin(), record.end());
    }
    if (current >= 0) {
        Dispatch(m_effect, Vst2::effSetProgram, 0, current);
        // present is a complete FxCk file, so the reader can apply it as it is; selecting the
        // program alone might bring back its stored values instead of the live ones.
        CPresetReader(m_effect, present.data(), present.size()).Read();
    }
    return true;
}

bool CPresetWriter::WriteChunkBank()
{
    m_refusal = "";
    m_data.clear();
    AppendHeader(m_data, m_effect, "FBCh", m_effect->numPrograms);
    m_data.insert(m_data.end(), kBankHeaderSize - kHeaderSize, 0);
    return AppendChunk(0);
}

} // namespace Zorvik::Audio::VSTHost
