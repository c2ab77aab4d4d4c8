#pragma once

#include "Zorvik/Serialization/CMemDataObject.h"

namespace Zorvik::Audio::VST3Host {

// A VST 3 plug-in's state kept while the plug-in is not loaded: the keys of its adapter's
// state ("version", "bypassed", "chunk", "controllerChunk", "params"), as they were written.
class CVST3StateData : public virtual Serialization::ISerializable {
public:
    CVST3StateData() = default;
    CVST3StateData(const CVST3StateData& other) : m_data(other.m_data) {}
    CVST3StateData& operator=(const CVST3StateData&) = delete;

    // Every value kept.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // The five keys: copied when read, dropped when absent from a stream that is not
    // incremental.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

    Serialization::CMemDataObject& GetValues() { return m_data; }
    const Serialization::CMemDataObject& GetValues() const { return m_data; }

private:
    Serialization::CMemDataObject m_data;
};

} // namespace Zorvik::Audio::VST3Host
