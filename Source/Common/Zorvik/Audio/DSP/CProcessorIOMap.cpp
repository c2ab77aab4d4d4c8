/*
 * Keeps the channel routing between a processor and its host for two like sides, inputs and
 * outputs, and saves and loads it. The forward map is the stored state; the reverse map is derived
 * from it, so the methods that change a map also rebuild its reverse. Setting a count sizes the
 * map and stream views with it, and outputs also size the pool of empty streams. Loading takes the
 * counts first, then the maps, and last the reverse maps, because each step reads what the one
 * before it set.
 */
#include "Zorvik/Audio/DSP/CProcessorIOMap.h"

#include "Zorvik/Audio/DSP/StreamEntryDefaults.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TVectorSerializer.h"

#include <algorithm>
#include <functional>

namespace Zorvik::Audio::DSP {

namespace {

// Brings whatever a caller or stream supplies into -1 .. MaxChannels - 1, so that an entry can
// safely size and index the reverse map: 1023 stays, 1024 and -7 become -1.
int ToHostChannel(int channel)
{
    return channel >= -1 && channel < CProcessorIOMap::MaxChannels ? channel : -1;
}

// A map's list form: item name + "Count" for the length, then item name + index per entry.
class CChannelListReader : public virtual Serialization::IDeSerialize {
public:
    CChannelListReader(Core::Array<int>& map, const char* item) : m_map(map), m_item(item) {}

    // A missing length reads the entries there are, on an incremental stream only; a length
    // past MaxChannels is refused before the map changes. A missing entry keeps its slot.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
    {
        int length = 0;
        const bool counted = stream.ReadInt32(Serialization::GetListCountName(m_item).c_str(), &length);
        if (counted) {
            if (length > CProcessorIOMap::MaxChannels)
                return false;
            // A negative length counts as an empty list.
            m_map.Resize(std::max(length, 0), -1);
        } else if (!stream.IsIncremental()) {
            return false;
        }
        bool read = counted;
        for (int i = 0; i < m_map.GetCount(); ++i) {
            int channel = m_map[i];
            // The read stands left of && so that a missing entry does not stop the later ones from
            // being read.
            read = stream.ReadInt32(Serialization::GetListItemName(m_item, i).c_str(), &channel) && read;
            m_map[i] = ToHostChannel(channel);
        }
        return read || stream.IsIncremental();
    }

private:
    Core::Array<int>& m_map;
    const char* m_item;
};

class CChannelListWriter : public virtual Serialization::ISerialize {
public:
    CChannelListWriter(const Core::Array<int>& map, const char* item) : m_map(map), m_item(item) {}

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
        bool written = stream.WriteInt32(Serialization::GetListCountName(m_item).c_str(), m_map.GetCount());
        for (int i = 0; i < m_map.GetCount(); ++i)
            written = stream.WriteInt32(Serialization::GetListItemName(m_item, i).c_str(), m_map[i]) && written;
        return written;
    }

private:
    const Core::Array<int>& m_map;
    const char* m_item;
};

bool SameEntries(const Core::Array<int>& a, const Core::Array<int>& b)
{
    // The counts are compared first because std::equal takes its length from a alone and would run
    // past a shorter b.
    return a.GetCount() == b.GetCount() && std::equal(a.GetItems(), a.GetItems() + a.GetCount(), b.GetItems());
}

} // namespace

int CProcessorIOMap::CSide::GetMap(int channel) const
{
    if (count < 0 || channel < 0 || channel >= map.GetCount())
        return -1;
    return map[channel];
}

int CProcessorIOMap::CSide::GetReverse(int hostChannel) const
{
    return hostChannel >= 0 && hostChannel < reverse.GetCount() ? reverse[hostChannel] : -1;
}

// Negative counts all become -1, so going from -1 to -5 is no change. An automatic side has count
// -1 but empty arrays, hence the separate used size.
bool CProcessorIOMap::CSide::SetCount(int n)
{
    n = std::max(n, -1);
    if (n == count || n > MaxChannels)
        return false;
    const int previous = count;
    count = n;
    const int used = std::max(n, 0);
    map.Resize(used, -1);
    streams.SetCount(used);
    if (previous < 0) {
        reverse.SetCount(used);
        for (int i = 0; i < used; ++i)
            map[i] = reverse[i] = i;
    } else {
        // Between two explicit counts the existing routing stays and added channels start at -1.
        // After shrinking, the rebuild drops host channels whose processor channel is gone.
        RebuildReverse();
    }
    return true;
}

void CProcessorIOMap::CSide::SetMap(int channel, int hostChannel)
{
    if (channel < 0 || channel >= map.GetCount())
        return;
    hostChannel = ToHostChannel(hostChannel);
    map[channel] = hostChannel;
    // The reverse map only grows here: host channel 5 needs six slots, while -1 asks for none.
    if (reverse.GetCount() < hostChannel + 1)
        reverse.Resize(hostChannel + 1, -1);
    // A full rebuild is needed because the old host channel may fall back to another processor
    // channel. With map {3, 3}, host 3 answers 1; moving channel 1 to host 4 makes host 3 answer
    // 0.
    RebuildReverse();
}

void CProcessorIOMap::CSide::FitReverse()
{
    int largest = -1;
    // A loaded map has its own stored length, so the loop stops at the shorter of count and map.
    // An automatic side runs no pass and ends with an empty reverse map.
    for (int i = 0; i < std::min(count, map.GetCount()); ++i)
        largest = std::max(largest, map[i]);
    reverse.SetCount(largest + 1);
    RebuildReverse();
}

// Later processor channels win when two name the same host channel.
void CProcessorIOMap::CSide::RebuildReverse()
{
    std::fill_n(reverse.GetItems(), reverse.GetCount(), -1);
    for (int i = 0; i < std::min(count, map.GetCount()); ++i) {
        const int host = map[i];
        if (host >= 0 && host < reverse.GetCount())
            reverse[host] = i;
    }
}

// An automatic side writes no map entry and reports success; ReadMap mirrors this by expecting
// none when the count is negative.
bool CProcessorIOMap::CSide::WriteMap(Serialization::IWriteDataStream& stream, const char* entry,
                                      const char* item) const
{
    return count < 0 || stream.WriteObject(entry, CChannelListWriter(map, item));
}

// Needs the count already loaded, since that decides whether an entry is looked for at all.
bool CProcessorIOMap::CSide::ReadMap(const Serialization::IReadDataStream& stream, const char* entry,
                                     const char* item)
{
    if (count < 0) {
        map.SetCount(0);
        return true;
    }
    CChannelListReader reader(map, item);
    return stream.ReadObject(entry, reader);
}

void CProcessorIOMap::SetInputsCount(int n)
{
    m_inputs.SetCount(n);
}

void CProcessorIOMap::SetOutputsCount(int n)
{
    // The pool follows the output count only when SetCount accepted a change, so a refused count
    // leaves it as it was.
    if (m_outputs.SetCount(n))
        m_emptyStreams.SetCount(std::max(m_outputs.count, 0));
}

CEmptyStream* CProcessorIOMap::GetEmptyStream(int output)
{
    return output >= 0 && output < m_emptyStreams.GetCount() ? &m_emptyStreams[output] : nullptr;
}

bool CProcessorIOMap::operator==(const CProcessorIOMap& other) const
{
    return m_inputs.count == other.m_inputs.count && m_outputs.count == other.m_outputs.count
           && SameEntries(m_inputs.map, other.m_inputs.map) && SameEntries(m_outputs.map, other.m_outputs.map)
           && m_muteUnusedChannels == other.m_muteUnusedChannels;
}

bool CProcessorIOMap::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    bool written = stream.WriteInt32("inputsCount", m_inputs.count);
    written = stream.WriteInt32("outputsCount", m_outputs.count) && written;
    written = m_inputs.WriteMap(stream, "inputsMap", "in") && written;
    written = m_outputs.WriteMap(stream, "outputsMap", "out") && written;
    written = stream.WriteBool("muteUnusedChannels", m_muteUnusedChannels) && written;
    return written;
}

// Counts are checked before anything changes: a count past MaxChannels fails the whole read.
bool CProcessorIOMap::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    // Starting from the current counts lets a count absent from the stream keep its value.
    int inputs = m_inputs.count, outputs = m_outputs.count;
    bool countsRead = stream.ReadInt32("inputsCount", &inputs);
    countsRead = stream.ReadInt32("outputsCount", &outputs) && countsRead;
    if (inputs > MaxChannels || outputs > MaxChannels)
        return false;
    // Set directly rather than through SetCount, which would lay out a one-to-one map when leaving
    // automatic.
    m_inputs.count = std::max(inputs, -1);
    m_outputs.count = std::max(outputs, -1);
    m_inputs.streams.SetCount(std::max(m_inputs.count, 0));
    m_outputs.streams.SetCount(std::max(m_outputs.count, 0));
    m_emptyStreams.SetCount(std::max(m_outputs.count, 0));

    bool mapsRead = m_inputs.ReadMap(stream, "inputsMap", "in");
    mapsRead = m_outputs.ReadMap(stream, "outputsMap", "out") && mapsRead;
    // Runs even when a map failed to read, so the reverse maps match whatever the forward maps now
    // hold.
    m_inputs.FitReverse();
    m_outputs.FitReverse();
    ReadBoolOrDefault(stream, "muteUnusedChannels", m_muteUnusedChannels, false);
    // An incremental stream may leave out counts and maps; any other needs them all. The mute flag
    // does not affect the result.
    return (countsRead && mapsRead) || stream.IsIncremental();
}

} // namespace Zorvik::Audio::DSP
