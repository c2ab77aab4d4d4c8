/*
 * Checks the map between a processor's channels and the host's, for inputs and outputs. Each
 * direction has a count, where -1 means automatic, a map from channel to host channel, and a
 * reverse map that must follow each change. The counts also size the stream lists and the empty
 * streams. The later tests store the map and read it back, from complete, damaged and incremental
 * streams.
 */
#include "Zorvik/Audio/DSP/CProcessorIOMap.h"
#include "Zorvik/Serialization/CMemDataObject.h"

#include "Math/MathStreams.h"
#include "Serialization/StreamFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Zorvik::Audio::DSP::CProcessorIOMap;
using Zorvik::Serialization::CMemDataObject;
using Zorvik::Serialization::IWriteDataStream;

// The length may go past the map's end, because the map answers -1 there. A test can so check that
// nothing lies beyond the last entry.
std::vector<int> InputMapOf(const CProcessorIOMap& map, int length)
{
    std::vector<int> entries;
    for (int i = 0; i < length; ++i)
        entries.push_back(map.GetInputMap(i));
    return entries;
}

std::vector<int> ReverseInputMapOf(const CProcessorIOMap& map, int length)
{
    std::vector<int> entries;
    for (int h = 0; h < length; ++h)
        entries.push_back(map.GetReverseInputMap(h));
    return entries;
}

// A stored map: the counts, the input list (length, then entries) and optionally the flag.
CMemDataObject StoredIOMap(int inputs, int outputs, int inLength, const std::vector<int>& in, bool withMute)
{
    CMemDataObject stream;
    stream.WriteInt32("inputsCount", inputs);
    stream.WriteInt32("outputsCount", outputs);
    ZorvikTest::FnWriter list([&](IWriteDataStream& s) {
        bool ok = s.WriteInt32("inCount", inLength);
        // The write stands before ok, so the remaining entries are written even after one has
        // failed.
        for (std::size_t i = 0; i < in.size(); ++i)
            ok = s.WriteInt32(("in" + std::to_string(i)).c_str(), in[i]) && ok;
        return ok;
    });
    stream.WriteObject("inputsMap", list);
    ZorvikTest::FnWriter none([](IWriteDataStream& s) { return s.WriteInt32("outCount", 0); });
    stream.WriteObject("outputsMap", none);
    if (withMute)
        stream.WriteBool("muteUnusedChannels", true);
    return stream;
}

TEST(CProcessorIOMap, ANewMapIsAutomaticAndWritesOnlyItsCounts)
{
    CProcessorIOMap map;
    EXPECT_FALSE(map.IsInUse());
    EXPECT_EQ(InputMapOf(map, 3), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(map.GetOutputMap(0), -1);
    CMemDataObject stream;
    ASSERT_TRUE(map.SerializeTo(stream));
    int inputs = 0, outputs = 0;
    // Starts as true, so the false expected below must come from the stream.
    bool mute = true;
    EXPECT_TRUE(stream.ReadInt32("inputsCount", &inputs));
    EXPECT_TRUE(stream.ReadInt32("outputsCount", &outputs));
    EXPECT_TRUE(stream.ReadBool("muteUnusedChannels", &mute));
    EXPECT_EQ(inputs, -1);
    EXPECT_EQ(outputs, -1);
    EXPECT_FALSE(mute);
    EXPECT_FALSE(stream.HasValue("inputsMap"));
    EXPECT_FALSE(stream.HasValue("outputsMap"));
}

TEST(CProcessorIOMap, CountsAndMapsKeepTheReverseMapInStep)
{
    struct Step {
        const char* shows;
        // The skip mark is -2 because -1 is a value under test: as a count it means automatic, as
        // an input it must be refused.
        int count;         // set as the inputs count unless -2
        int input, host;   // then SetInputMap (input, host) unless input is -2
        std::vector<int> map, reverse;
    };
    // Each step goes on from the state the one before it left. On a shared host channel the higher
    // input wins, not the last call: setting input 0 to host 3 leaves reverse entry 3 at input 1.
    // When input 1 is then disconnected, the entry must fall back to input 0, so the reverse map
    // cannot be kept up by clearing one entry alone.
    const Step steps[] = {
        {"leaving automatic maps each input to its own channel", 4, -2, 0, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {"shrinking keeps the first entries", 2, -2, 0, {0, 1, -1, -1}, {0, 1, -1, -1}},
        {"growing from a count adds unconnected inputs", 4, -2, 0, {0, 1, -1, -1}, {0, 1, -1, -1}},
        {"a far host channel lengthens the reverse map", -2, 0, 5, {5, 1, -1, -1}, {-1, 1, -1, -1, -1, 0}},
        {"the later input wins a shared host channel", -2, 1, 3, {5, 3, -1, -1}, {-1, -1, -1, 1, -1, 0}},
        {"", -2, 0, 3, {3, 3, -1, -1}, {-1, -1, -1, 1, -1, -1}},
        {"an input past the map changes nothing", -2, 4, 1, {3, 3, -1, -1}, {-1, -1, -1, 1, -1, -1}},
        {"a negative input changes nothing", -2, -1, 1, {3, 3, -1, -1}, {-1, -1, -1, 1, -1, -1}},
        {"a host channel out of range is no connection", -2, 1, 2000000000, {3, -1, -1, -1}, {-1, -1, -1, 0, -1, -1}},
        {"a count past the channel limit is ignored", 2000000000, -2, 0, {3, -1, -1, -1}, {-1, -1, -1, 0, -1, -1}},
        {"back to automatic empties the map", -1, -2, 0, {-1, -1, -1, -1}, {-1, -1, -1, -1, -1, -1}},
    };
    CProcessorIOMap map;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shows);
        if (step.count != -2)
            map.SetInputsCount(step.count);
        if (step.input != -2)
            map.SetInputMap(step.input, step.host);
        // The expected lists have one length throughout or grow with the host channels, so entries
        // that should be gone are checked as -1.
        EXPECT_EQ(InputMapOf(map, static_cast<int>(step.map.size())), step.map);
        EXPECT_EQ(ReverseInputMapOf(map, static_cast<int>(step.reverse.size())), step.reverse);
        EXPECT_EQ(map.GetInputMap(-1), -1);
    }
    EXPECT_EQ(map.GetInputsCount(), -1);
    EXPECT_EQ(map.GetInputStreams().GetCount(), 0);
}

TEST(CProcessorIOMap, OutputsCountSizesTheStreamsAndTheEmptyStreams)
{
    CProcessorIOMap map;
    map.SetOutputsCount(3);
    EXPECT_TRUE(map.IsInUse());
    EXPECT_EQ(map.GetOutputStreams().GetCount(), 3);
    EXPECT_NE(map.GetEmptyStream(2), nullptr);
    EXPECT_EQ(map.GetEmptyStream(3), nullptr);
    // Leaving automatic connects each output to the host channel of the same number.
    EXPECT_EQ(map.GetOutputMap(2), 2);
    map.SetOutputsCount(-1);
    EXPECT_FALSE(map.IsInUse());
    EXPECT_EQ(map.GetOutputStreams().GetCount(), 0);
    EXPECT_EQ(map.GetEmptyStream(0), nullptr);
}

TEST(CProcessorIOMap, TravelsThroughXmlAndComparesItsState)
{
    CProcessorIOMap map;
    map.SetInputsCount(2);
    map.SetInputMap(1, 6);
    map.SetOutputsCount(3);
    map.SetOutputMap(0, -1);
    map.SetMuteUnusedChannels(true);
    const std::string xml = Zorvik::Math::Testing::ToXml(Zorvik::Math::Testing::CEntry("ioMap", map));
    CProcessorIOMap read;
    EXPECT_TRUE(Zorvik::Math::Testing::FromXml(xml)->ReadObject("ioMap", read)) << xml;
    EXPECT_TRUE(read == map);
    // The reverse maps and the empty streams must be there after reading as well, or the map would
    // compare equal and still not work.
    EXPECT_EQ(read.GetReverseInputMap(6), 1);
    EXPECT_EQ(read.GetReverseOutputMap(0), -1);
    EXPECT_EQ(read.GetReverseOutputMap(2), 2);
    EXPECT_NE(read.GetEmptyStream(2), nullptr);

    CProcessorIOMap other(read);
    // Differs in the flag alone, and further down in one map entry alone, so the comparison has to
    // look at both.
    other.SetMuteUnusedChannels(false);
    EXPECT_TRUE(other != map);
    other = read;
    other.SetInputMap(0, 4);
    EXPECT_TRUE(other != map);
}

TEST(CProcessorIOMap, ReadsWhatItFindsAndRefusesDamage)
{
    struct Case {
        const char* shows;
        CMemDataObject stream;
        // The result expected from DeSerializeFrom. False does not mean that nothing was taken
        // over: with a missing entry, the count, the entries found and the flag are still read.
        bool read;
        int inputs;
        std::vector<int> map;
        bool mute;
    };
    // A huge count stops the reading before anything changes, so even the stored flag is not
    // taken. A huge list length comes after the count was accepted: the map grows to 2, keeps its
    // old entry 4, gets -1 for the new one, and the flag is still read.
    const Case cases[] = {
        {"no flag stored reads as not muted", StoredIOMap(2, 0, 2, {1, 0}, false), true, 2, {1, 0}, false},
        {"a shorter list gives a shorter map", StoredIOMap(4, 0, 2, {1, 0}, true), true, 4, {1, 0, -1, -1}, true},
        {"a missing entry stays unconnected", StoredIOMap(3, 0, 3, {1}, true), false, 3, {1, -1, -1}, true},
        {"channels out of range read as none", StoredIOMap(2, 0, 2, {5000, -9}, true), true, 2, {-1, -1}, true},
        {"a count below -1 is automatic", StoredIOMap(-7, 0, 2, {1, 0}, true), true, -1, {-1, -1}, true},
        {"a huge count fails untouched", StoredIOMap(2000000000, 0, 1, {0}, true), false, 1, {4}, false},
        {"a huge list length fails the map", StoredIOMap(2, 0, 2000000000, {1, 0}, true), false, 2, {4, -1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        CProcessorIOMap map;
        // Gives the map one input on host channel 4, a state unlike a new map's, so the cases can
        // show which old values survive. Growing to 2 and shrinking back must not disturb it.
        map.SetInputsCount(1);
        map.SetInputMap(0, 4);
        map.SetInputsCount(2);
        map.SetInputsCount(1);
        EXPECT_EQ(map.DeSerializeFrom(c.stream), c.read);
        EXPECT_EQ(map.GetInputsCount(), c.inputs);
        EXPECT_EQ(InputMapOf(map, static_cast<int>(c.map.size())), c.map);
        EXPECT_EQ(map.GetMuteUnusedChannels(), c.mute);
    }
}

TEST(CProcessorIOMap, AnIncrementalStreamKeepsWhatItLacks)
{
    CProcessorIOMap map;
    map.SetInputsCount(2);
    map.SetInputMap(1, 7);
    map.SetMuteUnusedChannels(true);
    CMemDataObject stream;
    // Just one entry, without counts, length or flag. Entry 0 becomes 3, while the 7 of entry 1
    // and the flag stay.
    ZorvikTest::FnWriter list([](IWriteDataStream& s) { return s.WriteInt32("in0", 3); });
    stream.WriteObject("inputsMap", list);
    EXPECT_TRUE(map.DeSerializeFrom(ZorvikTest::IncrementalView(stream)));
    EXPECT_EQ(InputMapOf(map, 2), (std::vector<int>{3, 7}));
    EXPECT_EQ(map.GetReverseInputMap(3), 0);
    EXPECT_TRUE(map.GetMuteUnusedChannels());

    // The same data without the incremental wrapper is incomplete, so the read has to report
    // failure.
    EXPECT_FALSE(map.DeSerializeFrom(stream)) << "a complete stream needs the counts and the lengths";
}

} // namespace
