#pragma once

#include "Zorvik/Serialization/IReadDataStream.h"

namespace Zorvik::Audio::DSP {

// Reads one entry of a record. A complete stream that lacks the entry resets it to
// its default; an incremental one leaves it as it was. True when the entry was read.
inline bool ReadDoubleOrDefault(const Serialization::IReadDataStream& stream, const char* name, double& value,
                                double defaultValue)
{
    if (stream.ReadDouble(name, &value))
        return true;
    if (!stream.IsIncremental())
        value = defaultValue;
    return false;
}

inline bool ReadBoolOrDefault(const Serialization::IReadDataStream& stream, const char* name, bool& value,
                              bool defaultValue)
{
    if (stream.ReadBool(name, &value))
        return true;
    if (!stream.IsIncremental())
        value = defaultValue;
    return false;
}

} // namespace Zorvik::Audio::DSP
