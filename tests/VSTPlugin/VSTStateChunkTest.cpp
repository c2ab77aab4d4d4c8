/*
 * Exercises WriteStateChunk and ReadStateChunk on a small two-value state, with no plug-in or host
 * involved. One test writes a state to text and reads it into fresh objects. The other gives one
 * object malformed input, which must be refused with both values left alone, and then a good chunk
 * followed by stray bytes.
 */
#include "ZorvikExt/VSTPlugin/VSTStateChunk.h"

#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using Zorvik::Core::CCharString;
using namespace ZorvikExt::VSTPlugin;

// A state of two values; reading takes both or changes nothing.
class CChunkTestState : public Zorvik::Serialization::ISerializable {
public:
    double gain = 0.0;
    int mode = 0;
    int reads = 0;

    bool SerializeTo(Zorvik::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteDouble("gain", gain) && stream.WriteInt32("mode", mode);
    }
    bool DeSerializeFrom(const Zorvik::Serialization::IReadDataStream& stream) override
    {
        ++reads;
        double g = 0.0;
        int m = 0;
        // Both values land in locals first, so when gain is found but mode is missing the members
        // still hold what they had.
        if (!stream.ReadDouble("gain", &g) || !stream.ReadInt32("mode", &m))
            return false;
        gain = g;
        mode = m;
        return true;
    }
};

TEST(VSTStateChunk, RoundTripBetweenTwoInstancesWithOneTerminatingZero)
{
    CChunkTestState first;
    first.gain = 0.123456789012345678;
    first.mode = 3;
    CCharString text;
    const int size = WriteStateChunk(first, text);
    ASSERT_EQ(size, text.GetLength() + 1);
    EXPECT_NE(std::string(text.GetString()).find("<Preset"), std::string::npos);
    CChunkTestState second;
    ASSERT_TRUE(ReadStateChunk(text.GetString(), size, second));
    // Compared exactly, not within a tolerance: the text has to carry enough digits to give back
    // the same double.
    EXPECT_EQ(second.gain, first.gain);
    EXPECT_EQ(second.mode, 3);
    // A host that hands the chunk back without its zero loses nothing of it.
    CChunkTestState third;
    EXPECT_TRUE(ReadStateChunk(text.GetString(), size - 1, third));
    EXPECT_EQ(third.mode, 3);
}

TEST(VSTStateChunk, GarbageIsRefusedAndTheStateKept)
{
    CChunkTestState kept;
    kept.gain = 0.5;
    kept.mode = 7;
    const std::string cutShort = "<Preset gain=\"0.25\" mo";
    // The size is passed apart from the bytes. The "not XML" row has 10 characters and counts the
    // string's own zero, hence 11; the leading-zero row gives std::string its length of 28, since
    // the constructor would otherwise stop at that first zero.
    const struct {
        const char* what;
        std::string bytes;
        int size;
    } cases[] = {
        {"no bytes", "", 0},
        {"only the zero", std::string(1, '\0'), 1},
        {"not XML", "\x01\x02garbage\xff", 11},
        {"cut inside an element", cutShort, static_cast<int>(cutShort.size())},
        {"a zero before the XML", std::string("\0<Preset gain=\"1\" mode=\"1\"/>", 28), 28},
        {"XML without the values", "<Preset other=\"1\"/>", 19},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ReadStateChunk(c.bytes.data(), c.size, kept)) << c.what;
        EXPECT_EQ(kept.gain, 0.5) << c.what;
        EXPECT_EQ(kept.mode, 7) << c.what;
    }
    // A null pointer is refused even when the size claims ten bytes.
    EXPECT_FALSE(ReadStateChunk(nullptr, 10, kept));
    // Bytes after the zero are not read.
    const char padded[] = "<Preset gain=\"2\" mode=\"4\"/>\0<<<garbage";
    EXPECT_TRUE(ReadStateChunk(padded, static_cast<int>(sizeof(padded)), kept));
    EXPECT_EQ(kept.mode, 4);
}

} // namespace
