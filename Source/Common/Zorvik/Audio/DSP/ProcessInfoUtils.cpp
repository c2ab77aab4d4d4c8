/*
 * Writes process information to a data stream, reads it back, and picks the configuration that
 * best fits a requested channel and bus layout. Writing and reading go through small nested
 * adapters: the one for a process info hands its configurations to configuration adapters, which
 * hand their busses to bus adapters. The readers share one damage flag by reference, so a bad
 * count at any depth reaches ReadProcessInfo, which then drops its working copy. The selection
 * treats a side with channels but no declared bus as having one bus.
 */
#include "Zorvik/Audio/DSP/ProcessInfoUtils.h"

#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace Zorvik::Audio::DSP::ProcessInfoUtils {

namespace {

using Serialization::IDeSerialize;
using Serialization::IReadDataStream;
using Serialization::ISerialize;
using Serialization::IWriteDataStream;

// A list as "count" and item name + index, each item written by TItemSerializer.
template <class TInterface, class TItemSerializer>
bool WriteVectorAttribute(IWriteDataStream& stream, const char* name, const Containers::IConstVector<TInterface>& items,
                          const char* itemName)
{
    class LocalSerialize : public ISerialize {
    public:
        LocalSerialize(const Containers::IConstVector<TInterface>& items, const char* itemName)
            : m_items(items), m_itemName(itemName)
        {
        }
        bool SerializeTo(IWriteDataStream& stream) const override
        {
            bool ok = stream.WriteInt32("count", m_items.GetCount());
            // The write stands before && ok, so items after a failed one are still written. Names
            // come from the index, such as config0 and config1.
            for (int i = 0; i < m_items.GetCount(); ++i)
                ok = stream.WriteObject((m_itemName + std::to_string(i)).c_str(), TItemSerializer(*m_items.GetAt(i))) && ok;
            return ok;
        }

    private:
        const Containers::IConstVector<TInterface>& m_items;
        std::string m_itemName;
    };
    // The writer is a temporary holding a reference to the items, so it is valid only until
    // WriteObject returns.
    return stream.WriteObject(name, LocalSerialize(items, itemName));
}

// A count read from a stream: missing, negative or absurd counts are not taken; the last two
// mark the entry as damaged.
bool ReadStoredCount(const IReadDataStream& stream, const char* name, int& count, bool& damaged)
{
    // The caller's count is assigned only on success, so it can be preloaded with the value to
    // keep. 1024 is accepted; 1025 and -1 set the flag.
    int value = 0;
    if (!stream.ReadInt32(name, &value))
        return false;
    // Tested before a caller resizes a list to the count, so a corrupt number cannot ask for a
    // huge allocation.
    if (value < 0 || value > kMaxStoredCount) {
        damaged = true;
        return false;
    }
    count = value;
    return true;
}

// Reads a list in the layout of WriteVectorAttribute into an existing vector. TItemDeSerializer
// must be constructible from an element and the damage flag, which it passes on to its own nested
// reads.
template <class TElement, class TItemDeSerializer, class TVector>
bool ReadVectorAttribute(const IReadDataStream& stream, const char* name, TVector& items, const char* itemName,
                         bool& damaged)
{
    class LocalDeSerialize : public IDeSerialize {
    public:
        LocalDeSerialize(TVector& items, const char* itemName, bool& damaged)
            : m_items(items), m_itemName(itemName), m_damaged(damaged)
        {
        }
        bool DeSerializeFrom(const IReadDataStream& stream) override
        {
            int count = m_items.GetCount();
            const bool counted = ReadStoredCount(stream, "count", count, m_damaged);
            // Without a usable count a complete stream ends here with the list untouched; an
            // incremental one keeps the current size and updates the elements in place.
            if (!counted && !stream.IsIncremental())
                return false;
            // Must come before the loop, which takes a reference to each element below count.
            ResizeDescriptions(m_items, count);
            bool ok = counted;
            for (int i = 0; i < count; ++i) {
                TItemDeSerializer item(m_items[i], m_damaged);
                ok = stream.ReadObject((m_itemName + std::to_string(i)).c_str(), item) && ok;
            }
            return ok || stream.IsIncremental();
        }

    private:
        TVector& m_items;
        std::string m_itemName;
        // Refers to the flag in ReadProcessInfo. Readers only set it, so later good counts cannot
        // hide an earlier bad one.
        bool& m_damaged;
    };
    LocalDeSerialize reader(items, itemName, damaged);
    return stream.ReadObject(name, reader);
}

class BusInfoSerializer : public ISerialize {
public:
    explicit BusInfoSerializer(const IBusInfo& bus) : m_bus(bus) {}
    bool SerializeTo(IWriteDataStream& stream) const override
    {
        // Held in a variable so that channels is written even when the name fails.
        const bool named = stream.WriteString("name", m_bus.GetName());
        return stream.WriteInt32("channels", m_bus.GetChannelCount()) && named;
    }

private:
    const IBusInfo& m_bus;
};

// Of the channels only their number is stored, not their descriptions. The first channel of a bus
// is not stored either; it is derived on reading.
class CIOConfigurationSerialize : public ISerialize {
public:
    explicit CIOConfigurationSerialize(const IIOConfiguration& configuration) : m_configuration(configuration) {}
    bool SerializeTo(IWriteDataStream& stream) const override
    {
        bool ok = stream.WriteString("name", m_configuration.GetName());
        ok = stream.WriteInt32("inputs", m_configuration.GetInputs().GetCount()) && ok;
        ok = stream.WriteInt32("outputs", m_configuration.GetOutputs().GetCount()) && ok;
        ok = WriteVectorAttribute<IBusInfo, BusInfoSerializer>(stream, "input_busses", m_configuration.GetInputBusses(),
                                                               "bus") && ok;
        ok = WriteVectorAttribute<IBusInfo, BusInfoSerializer>(stream, "output_busses",
                                                               m_configuration.GetOutputBusses(), "bus") && ok;
        return ok;
    }

private:
    const IIOConfiguration& m_configuration;
};

class CProcessInfoSerialize : public ISerialize {
public:
    explicit CProcessInfoSerialize(const IProcessInfo& info) : m_info(info) {}
    bool SerializeTo(IWriteDataStream& stream) const override
    {
        // The flat record uses the same entry names as a listed configuration, so
        // CIOConfigurationDeSerialize can read both.
        if (m_info.GetConfigurations().GetCount() < 1)
            return CIOConfigurationSerialize(m_info).SerializeTo(stream);
        const bool listed = WriteVectorAttribute<IIOConfiguration, CIOConfigurationSerialize>(
            stream, "configs", m_info.GetConfigurations(), "config");
        return stream.WriteInt32("default_config", m_info.GetDefaultConfigurationIndex()) && listed;
    }

private:
    const IProcessInfo& m_info;
};

// Takes the text a stream handed over as the description's name.
bool ReadDescriptionName(const IReadDataStream& stream, DataModel::CObjectInfo& info)
{
    char* text = nullptr;
    if (!stream.ReadString("name", &text))
        return false;
    // The text is an array this function must free with delete[]; the owner does so on leaving,
    // after SetName has used it.
    std::unique_ptr<char[]> owned(text);
    info.SetName(owned.get());
    return true;
}

class BusInfoDeSerializer : public IDeSerialize {
public:
    BusInfoDeSerializer(CBusInfo& bus, bool& damaged) : m_bus(bus), m_damaged(damaged) {}
    bool DeSerializeFrom(const IReadDataStream& stream) override
    {
        const bool named = ReadDescriptionName(stream, m_bus);
        int channels = m_bus.GetChannelCount();
        const bool counted = ReadStoredCount(stream, "channels", channels, m_damaged);
        if (counted)
            m_bus.SetChannelCount(channels);
        // A complete record needs both entries; an incremental one may carry either or neither.
        return (named && counted) || stream.IsIncremental();
    }

private:
    CBusInfo& m_bus;
    bool& m_damaged;
};

// Lays the busses end to end over the side's channels: with channel counts 2, 1 and 2 the first
// channels are 0, 2 and 3.
void SetBusFirstChannels(BusInfos& busses)
{
    int first = 0;
    for (int i = 0; i < busses.GetCount(); ++i) {
        busses.GetVector()[i].SetFirstChannel(first);
        first += busses.GetVector()[i].GetChannelCount();
    }
}

class CIOConfigurationDeSerialize : public IDeSerialize {
public:
    CIOConfigurationDeSerialize(CIOConfiguration& configuration, bool& damaged)
        : m_configuration(configuration), m_damaged(damaged)
    {
    }
    bool DeSerializeFrom(const IReadDataStream& stream) override
    {
        bool ok = ReadDescriptionName(stream, m_configuration);
        // A missing or refused count leaves the present inputs as they are, but makes a complete
        // read fail.
        int inputs = 0;
        if (ReadStoredCount(stream, "inputs", inputs, m_damaged))
            ResizeDescriptions(m_configuration.GetInputInfos().GetVector(), inputs);
        else
            ok = false;
        int outputs = 0;
        if (ReadStoredCount(stream, "outputs", outputs, m_damaged))
            ResizeDescriptions(m_configuration.GetOutputInfos().GetVector(), outputs);
        else
            ok = false;
        ok = ReadVectorAttribute<CBusInfo, BusInfoDeSerializer>(stream, "input_busses",
                                                                m_configuration.GetInputBusInfos().GetVector(), "bus", m_damaged) && ok;
        ok = ReadVectorAttribute<CBusInfo, BusInfoDeSerializer>(stream, "output_busses",
                                                                m_configuration.GetOutputBusInfos().GetVector(), "bus", m_damaged) && ok;
        // Positions depend on the channel counts of all preceding busses, so they are set only
        // after the whole list is read.
        SetBusFirstChannels(m_configuration.GetInputBusInfos());
        SetBusFirstChannels(m_configuration.GetOutputBusInfos());
        return ok || stream.IsIncremental();
    }

private:
    CIOConfiguration& m_configuration;
    bool& m_damaged;
};

// Tells the two forms apart by trying the flat one. On a complete stream, a record with only
// configs and default_config lacks the name, channel counts and bus lists, so that attempt returns
// false and the list is read.
class CProcessInfoDeSerialize : public IDeSerialize {
public:
    CProcessInfoDeSerialize(CProcessInfo& info, bool& damaged) : m_info(info), m_damaged(damaged) {}
    bool DeSerializeFrom(const IReadDataStream& stream) override
    {
        // The older form: the entry is the one configuration.
        if (CIOConfigurationDeSerialize(m_info, m_damaged).DeSerializeFrom(stream)) {
            // A flat record has no list, so configurations the target held before are dropped.
            ResizeDescriptions(m_info.GetConfigurationList().GetVector(), 0);
            return true;
        }
        const bool listed = ReadVectorAttribute<CIOConfiguration, CIOConfigurationDeSerialize>(
            stream, "configs", m_info.GetConfigurationList().GetVector(), "config", m_damaged);
        // On a complete stream a missing default_config means there is none, so -1 replaces the
        // index held before.
        int index = m_info.GetDefaultConfigurationIndex();
        if (stream.ReadInt32("default_config", &index))
            m_info.SetDefaultConfigurationIndex(index);
        else if (!stream.IsIncremental())
            m_info.SetDefaultConfigurationIndex(-1);
        if (listed || stream.IsIncremental()) {
            m_info.UpdateChannelCounts();
            m_info.UpdateBusses();
        }
        // Only the list decides the result; a missing default index is not a failure.
        return listed;
    }

private:
    CProcessInfo& m_info;
    bool& m_damaged;
};

// Declared busses win over the channel count: (3, 0) gives 3, (0, 2) gives 1 and (0, 0) gives 0.
int ImpliedBusCount(int busses, int channels)
{
    return busses > 0 ? busses : (channels > 0 ? 1 : 0);
}

} // namespace

bool WriteProcessInfo(IWriteDataStream& stream, const char* name, const IProcessInfo& info)
{
    return stream.WriteObject(name, CProcessInfoSerialize(info));
}

bool ReadProcessInfo(const IReadDataStream& stream, const char* name, CProcessInfo& info)
{
    // Read into a copy: an entry with a damaged count is refused as a whole.
    CProcessInfo read(info);
    bool damaged = false;
    CProcessInfoDeSerialize reader(read, damaged);
    const bool ok = stream.ReadObject(name, reader);
    // Takes precedence over ok, and info has not been touched at this point.
    if (damaged)
        return false;
    // Without damage the copy is taken even when ok is false, so whatever could be read is kept.
    info = read;
    return ok;
}

int GetInputBussesCount(const IIOConfiguration& configuration)
{
    return ImpliedBusCount(configuration.GetInputBusses().GetCount(), configuration.GetInputs().GetCount());
}

int GetOutputBussesCount(const IIOConfiguration& configuration)
{
    return ImpliedBusCount(configuration.GetOutputBusses().GetCount(), configuration.GetOutputs().GetCount());
}

// Compares declared busses only: a side with channels but no bus adds 0 here, while
// GetInputBussesCount gives 1 for it.
int GetMaxInputBussesCount(const IProcessInfo& info)
{
    int count = info.GetInputBusses().GetCount();
    for (int i = 0; i < info.GetConfigurations().GetCount(); ++i)
        count = std::max(count, info.GetConfigurations().GetAt(i)->GetInputBusses().GetCount());
    return count;
}

int GetMaxOutputBussesCount(const IProcessInfo& info)
{
    int count = info.GetOutputBusses().GetCount();
    for (int i = 0; i < info.GetConfigurations().GetCount(); ++i)
        count = std::max(count, info.GetConfigurations().GetAt(i)->GetOutputBusses().GetCount());
    return count;
}

// Keeps the differences of the best candidate so far in the ref values and replaces them when a
// later one is closer. Example without bus counts: main 4/6, request 2/4, configurations 2/2, 2/6
// and 4/4. The first lacks outputs, the second has an excess of 2, the third ties with 2 and does
// not replace it, so the result is 1.
int FindBestConfiguration(const IProcessInfo& info, int inputs, int outputs, int inputBusses, int outputBusses)
{
    const int mainInputs = info.GetInputs().GetCount();
    const int mainOutputs = info.GetOutputs().GetCount();
    // Limited to the main configuration's count, the largest there is; otherwise a request for 8
    // inputs, with at most 6 available, would rule out every candidate.
    const int in = inputs < 0 ? mainInputs : std::min(inputs, mainInputs);
    const int out = outputs < 0 ? mainOutputs : std::min(outputs, mainOutputs);
    // The reference starts from the main configuration, farther than any real candidate.
    int refIn = mainInputs + in;
    int refOut = mainOutputs + out;
    int refInBus = GetInputBussesCount(info) + inputBusses;
    int refOutBus = GetOutputBussesCount(info) + outputBusses;
    int best = -1;
    const auto& configurations = info.GetConfigurations();
    for (int i = 0; i < configurations.GetCount(); ++i) {
        const IIOConfiguration& c = *configurations.GetAt(i);
        const int dIn = c.GetInputs().GetCount() - in;
        const int dOut = c.GetOutputs().GetCount() - out;
        // A side whose busses are not asked for gets difference 0, so it affects neither the exact
        // match nor a tie.
        const int dInBus = inputBusses == 0 ? 0 : GetInputBussesCount(c) - inputBusses;
        const int dOutBus = outputBusses == 0 ? 0 : GetOutputBussesCount(c) - outputBusses;
        // Nothing can be closer, so the first exact match ends the search.
        if (dIn == 0 && dOut == 0 && dInBus == 0 && dOutBus == 0)
            return i;
        // A candidate with too few channels is never chosen, while surplus channels only count
        // against it. Missing busses do not exclude a candidate here.
        if (dIn < 0 || dOut < 0)
            continue;
        const int excess = std::abs(dIn) + std::abs(dOut);
        const int refExcess = std::abs(refIn) + std::abs(refOut);
        if (excess > refExcess)
            continue;
        if (excess == refExcess) {
            // Busses matter only between equal channel excesses: a candidate short of busses
            // cannot replace one that has enough on that side.
            if ((dInBus < 0 && refInBus >= 0) || (dOutBus < 0 && refOutBus >= 0))
                continue;
            // The bus distance must be strictly smaller, so among equals the lowest index stays.
            if (std::abs(dInBus) + std::abs(dOutBus) >= std::abs(refInBus) + std::abs(refOutBus))
                continue;
        }
        best = i;
        refIn = dIn;
        refOut = dOut;
        refInBus = dInBus;
        refOutBus = dOutBus;
    }
    return best;
}

} // namespace Zorvik::Audio::DSP::ProcessInfoUtils
