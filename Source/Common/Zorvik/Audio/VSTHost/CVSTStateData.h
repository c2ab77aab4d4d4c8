#pragma once

#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/ISerializable.h"

namespace Zorvik::Audio::VSTHost {

// The state of a hosted VST 2 plug-in kept while its module cannot be loaded, as the named
// values the plug-in's adapter writes, so that it is written out again as it was read and
// reaches the plug-in once the module is found.
class CVSTStateData : public virtual Serialization::ISerializable {
public:
    CVSTStateData() = default;
    CVSTStateData(const CVSTStateData& other) : m_values(other.m_values) {}
    CVSTStateData& operator=(const CVSTStateData&) = delete;

    // Every value kept, each in its own kind, in the order the plug-in wrote them.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // Copies the state's keys; a key the stream lacks goes, unless the stream is incremental.
    // True when the identity, the bypass and, from version 2, the program were there.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

    // The state to read into a plug-in, or to write a plug-in's state into.
    Serialization::CMemDataObject& GetValues() { return m_values; }
    const Serialization::CMemDataObject& GetValues() const { return m_values; }

private:
    Serialization::CMemDataObject m_values;
};

} // namespace Zorvik::Audio::VSTHost
