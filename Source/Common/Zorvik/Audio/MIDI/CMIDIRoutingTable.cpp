/*
 * Keeps MIDI routes as a sorted list and saves or loads them through a data stream. AddConnection
 * lets the all-channels entry and the one-channel entries of a route replace each other, so the
 * two kinds do not stand side by side after an add. The list is sorted after an add and after a
 * load, which lets two tables be compared element by element whatever order their routes came in.
 * Storage goes through CConnectionsList, which writes a count and then one object per connection.
 */
#include "Zorvik/Audio/MIDI/CMIDIRoutingTable.h"

#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/Runtime/TStaticFactory.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TVectorSerializer.h"

#include <iterator>
#include <tuple>

// The explicit instantiation emits the factory's members in this translation unit, although
// nothing else here refers to them.
template struct Zorvik::Runtime::TStaticFactory<Zorvik::Audio::MIDI::CMIDIRoutingTable,
                                                Zorvik::DataModel::Objects::IDynamicPropertyValue>;

namespace Zorvik::Audio::MIDI {

namespace {

// Part of the stored entry names: changing it would leave tables saved earlier unreadable.
const char* const kRoutingItemName = "c";

} // namespace

// The "connections" entry: the list form with item name "c".
class CMIDIRoutingTable::CConnectionsList : public virtual Serialization::ISerialize,
                                           public virtual Serialization::IDeSerialize {
public:
    explicit CConnectionsList(const Connections& connections) : m_read(nullptr), m_written(connections) {}
    explicit CConnectionsList(Connections& connections) : m_read(&connections), m_written(connections) {}

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
        bool written = stream.WriteInt32(Serialization::GetListCountName(kRoutingItemName).c_str(),
                                         static_cast<int>(m_written.size()));
        int index = 0;
        for (const MIDIConnection& connection : m_written) {
            // The write stands before "&& written" so that it still runs after an earlier failure;
            // the result only remembers that one occurred.
            written = stream.WriteObject(Serialization::GetListItemName(kRoutingItemName, index++).c_str(), connection)
                      && written;
        }
        return written;
    }

    // The count is taken on trust only as far as the stream holds connections: reading stops
    // at the first one missing, so a damaged or partial count appends nothing that was not
    // stored. Connections left with a negative field are not routes and are dropped.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
    {
        Connections& list = *m_read;
        // An incremental stream may leave out the count; the current size then stands, and the
        // elements already there are offered to the stream.
        int count = static_cast<int>(list.size());
        if (!stream.ReadInt32(Serialization::GetListCountName(kRoutingItemName).c_str(), &count)
            && !stream.IsIncremental())
            return false;
        bool read = true;
        auto element = list.begin();
        int index = 0;
        for (; index < count; ++index) {
            const std::string name = Serialization::GetListItemName(kRoutingItemName, index);
            // Existing elements are read in place, so an incremental stream can change part of a
            // connection. A failure here is noted but does not end the loop, unlike one while
            // appending.
            if (element != list.end()) {
                read = stream.ReadObject(name.c_str(), *element) && read;
                ++element;
                continue;
            }
            MIDIConnection added;
            if (!stream.ReadObject(name.c_str(), added)) {
                read = false;
                break;
            }
            list.push_back(added);
        }
        // Drops old elements beyond the count: with 3 in the list and a count of 2, element points
        // at the third. After appending, element is still end(), which push_back on a std::list
        // does not invalidate, so nothing is erased.
        list.erase(element, list.end());
        list.remove_if([](const MIDIConnection& connection) { return connection.HasNegativeField(); });
        return read || stream.IsIncremental();
    }

private:
    // Null when built from a const list, which serves writing only; DeSerializeFrom dereferences
    // it and needs the constructor that takes a mutable list.
    Connections* m_read;
    const Connections& m_written;
};

CMIDIRoutingTable::MIDIConnection::MIDIConnection(int sourceType, int sourceIndex, int destinationType,
                                                  int destinationIndex, int channel)
    : sourceType(sourceType), sourceIndex(sourceIndex), destinationType(destinationType),
      destinationIndex(destinationIndex), channel(channel)
{
}

bool CMIDIRoutingTable::MIDIConnection::operator==(const MIDIConnection& other) const
{
    return HasSameRoute(other) && channel == other.channel;
}

// The fields compared here must stay the same five as in operator==. Earlier fields decide first:
// (1, 0, 0, 0, 5) sorts before (1, 1, 0, 0, 2) because the source index differs before the channel
// is reached.
bool CMIDIRoutingTable::MIDIConnection::operator<(const MIDIConnection& other) const
{
    return std::tie(sourceType, sourceIndex, destinationType, destinationIndex, channel)
           < std::tie(other.sourceType, other.sourceIndex, other.destinationType, other.destinationIndex,
                      other.channel);
}

bool CMIDIRoutingTable::MIDIConnection::HasNegativeField() const
{
    return sourceType < 0 || sourceIndex < 0 || destinationType < 0 || destinationIndex < 0 || channel < 0;
}

bool CMIDIRoutingTable::MIDIConnection::HasSameRoute(const MIDIConnection& other) const
{
    return sourceType == other.sourceType && sourceIndex == other.sourceIndex
           && destinationType == other.destinationType && destinationIndex == other.destinationIndex;
}

bool CMIDIRoutingTable::MIDIConnection::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    bool written = stream.WriteInt32("sourceType", sourceType);
    written = stream.WriteInt32("sourceIndex", sourceIndex) && written;
    written = stream.WriteInt32("destinationType", destinationType) && written;
    written = stream.WriteInt32("destinationIndex", destinationIndex) && written;
    written = stream.WriteInt32("channel", channel) && written;
    return written;
}

// Each field is read even when an earlier one failed. In an incremental stream absent fields are
// normal, so they do not make the result false.
bool CMIDIRoutingTable::MIDIConnection::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    bool read = stream.ReadInt32("sourceType", &sourceType);
    read = stream.ReadInt32("sourceIndex", &sourceIndex) && read;
    read = stream.ReadInt32("destinationType", &destinationType) && read;
    read = stream.ReadInt32("destinationIndex", &destinationIndex) && read;
    read = stream.ReadInt32("channel", &channel) && read;
    return read || stream.IsIncremental();
}

bool CMIDIRoutingTable::AddConnection(const MIDIConnection& connection)
{
    // Negative fields must be refused before RemoveConnections is used below, where -1 in an
    // endpoint field would match other routes as a wildcard.
    if (connection.HasNegativeField())
        return false;
    // The duplicate check comes before any removal; otherwise adding an all-channels route again
    // would remove it, put it back and report a change.
    for (const MIDIConnection& present : m_connections) {
        if (present == connection)
            return false;
    }
    if (connection.channel != 0) {
        // Removes by exact equality, because RemoveConnections reads channel 0 as any channel and
        // would also take the route's other one-channel entries, such as channel 3 when channel 5
        // is added.
        m_connections.remove(MIDIConnection(connection.sourceType, connection.sourceIndex,
                                            connection.destinationType, connection.destinationIndex, 0));
    } else {
        // The connection has channel 0 here, so as a pattern it matches its own route on every
        // channel: entries for channels 3 and 5 both go.
        RemoveConnections(connection);
    }
    m_connections.push_back(connection);
    m_connections.sort();
    return true;
}

bool CMIDIRoutingTable::RemoveConnections(const MIDIConnection& pattern)
{
    // The pattern (1, 2, -1, -1, 0) matches whatever leaves source type 1, index 2. Removal keeps
    // the order of the rest, so no new sort is needed.
    const auto matches = [&pattern](const MIDIConnection& c) {
        const auto field = [](int value, int wanted) { return wanted == -1 || value == wanted; };
        return field(c.sourceType, pattern.sourceType) && field(c.sourceIndex, pattern.sourceIndex)
               && field(c.destinationType, pattern.destinationType)
               && field(c.destinationIndex, pattern.destinationIndex)
               && (pattern.channel == 0 || c.channel == pattern.channel);
    };
    const auto before = m_connections.size();
    m_connections.remove_if(matches);
    return m_connections.size() != before;
}

const void* CMIDIRoutingTable::GetInterface(const char* interfaceGUID) const
{
    // The pointer travels as void*, so it must be cast back to exactly CMIDIRoutingTable, as
    // IsSameType does; casting it to a base would give a wrong address.
    return CoreUtilities::StrEqual(interfaceGUID, ClassGUID) ? this : nullptr;
}

void* CMIDIRoutingTable::GetInterface(const char* interfaceGUID)
{
    return CoreUtilities::StrEqual(interfaceGUID, ClassGUID) ? this : nullptr;
}

// The list holds its connections by value, so the copy shares no state with this table.
DataModel::Objects::IDynamicPropertyValue* CMIDIRoutingTable::Clone() const
{
    return new CMIDIRoutingTable(*this);
}

// Compares contents as well as type: a routing table with different connections answers false.
// Both lists must be sorted for the comparison to ignore the order of adding.
bool CMIDIRoutingTable::IsSameType(const IDynamicPropertyValue& other) const
{
    const auto* table = static_cast<const CMIDIRoutingTable*>(other.GetInterface(ClassGUID));
    return table != nullptr && table->m_connections == m_connections;
}

bool CMIDIRoutingTable::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    return stream.WriteObject("connections", CConnectionsList(m_connections));
}

bool CMIDIRoutingTable::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    CConnectionsList list(m_connections);
    const bool read = stream.ReadObject("connections", list);
    // Fields read in place can change an element's rank, so the order is restored here, even after
    // a failed read.
    m_connections.sort();
    return read || stream.IsIncremental();
}

} // namespace Zorvik::Audio::MIDI
