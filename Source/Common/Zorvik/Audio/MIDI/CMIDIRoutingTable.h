#pragma once

#include "Zorvik/DataModel/Objects/IDynamicPropertyValue.h"

#include <list>

namespace Zorvik::Audio::MIDI {

// Which MIDI endpoints feed which others: a sorted set of connections, stored as the value of
// a custom property. The hosting code uses type 1 for a hosted plug-in (index = its slot) and
// type 0 for the other end of a route.
class CMIDIRoutingTable : public virtual DataModel::Objects::IDynamicPropertyValue {
public:
    static constexpr char ClassGUID[] = "{8AEA2701-2745-4DF5-A676-A38410DC2723}";

    class MIDIConnection : public virtual Serialization::ISerialize, public virtual Serialization::IDeSerialize {
    public:
        MIDIConnection() = default;
        MIDIConnection(int sourceType, int sourceIndex, int destinationType, int destinationIndex, int channel = 0);
        MIDIConnection(const MIDIConnection&) = default;
        MIDIConnection& operator=(const MIDIConnection&) = default;

        bool operator==(const MIDIConnection& other) const;
        // Orders by source type, source index, destination type, destination index, channel.
        bool operator<(const MIDIConnection& other) const;
        bool HasNegativeField() const;
        // The route (source and destination) is the same, whatever the channel.
        bool HasSameRoute(const MIDIConnection& other) const;

        bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
        bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

        int sourceType = -1;
        int sourceIndex = -1;
        int destinationType = -1;
        int destinationIndex = -1;
        // 1 to 16 for one MIDI channel, 0 for all of them.
        int channel = 0;
    };

    using Connections = std::list<MIDIConnection>;

    const Connections& GetConnections() const { return m_connections; }

    // Adds a valid connection that is not there yet; false (nothing changed) otherwise. A
    // one-channel route replaces the same route on all channels; an all-channels route replaces
    // every channel of that route.
    bool AddConnection(const MIDIConnection& connection);
    // Removes every connection matching the pattern: -1 in an endpoint field and channel 0
    // match anything. True when something was removed.
    bool RemoveConnections(const MIDIConnection& pattern);

    // IDynamicPropertyValue
    const void* GetInterface(const char* interfaceGUID) const override;
    void* GetInterface(const char* interfaceGUID) override;
    const char* GetTypeGUID() const override { return ClassGUID; }
    IDynamicPropertyValue* Clone() const override;
    bool IsSameType(const IDynamicPropertyValue& other) const override;
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    class CConnectionsList;

    Connections m_connections;
};

} // namespace Zorvik::Audio::MIDI
