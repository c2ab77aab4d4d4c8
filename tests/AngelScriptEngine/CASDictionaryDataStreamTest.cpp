/*
 * Writes values into a script dictionary through one stream class and reads them back through its
 * counterpart. The fixture gives each test its own engine and one empty dictionary, which the
 * writer and the reader share, so what one stores is what the other sees. The tests cover numbers
 * and texts, raw bytes and nested objects, and check the failing reads along with the good ones.
 */
#include "Zorvik/AngelScriptEngine/CASDictionaryReadDataStream.h"
#include "Zorvik/AngelScriptEngine/CASDictionaryWriteDataStream.h"
#include "Zorvik/AngelScriptEngine/CASEngine.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include <angelscript/scriptdictionary.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

using namespace Zorvik;
using namespace Zorvik::AngelScriptEngine;
using AngelScript::CScriptDictionary;

namespace {

// A child object with one text and one number; it can be told to fail.
class CDictionaryTestChild : public Serialization::ISerializable {
public:
    // Both fields are written before the failure is reported, so a failing child has already
    // produced entries that its parent must drop.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
        stream.WriteString("label", label.c_str());
        stream.WriteInt32("count", count);
        return !failWrite;
    }
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
    {
        // Starts as null so that the delete[] below is valid even when ReadString hands out
        // nothing. A failed label read also skips the count, which then keeps its old value.
        char* text = nullptr;
        const bool read = stream.ReadString("label", &text) && stream.ReadInt32("count", &count);
        if (text != nullptr)
            label = text;
        delete[] text;
        return read;
    }

    std::string label;
    int count = 0;
    bool failWrite = false;
};

class CASDictionaryStreamFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.Init(nullptr));
        dictionary = CScriptDictionary::Create(engine.GetEngine());
    }
    // Runs even when SetUp stopped at a failed Init, hence the null check. The dictionary is
    // released here, while the engine member it was created from still exists.
    void TearDown() override
    {
        if (dictionary != nullptr)
            dictionary->Release();
    }

    CASEngine engine;
    CScriptDictionary* dictionary = nullptr;
};

TEST_F(CASDictionaryStreamFixture, ValuesRoundTripAndNumbersConvert)
{
    CASDictionaryWriteDataStream writer(engine.GetEngine(), dictionary);
    EXPECT_TRUE(writer.WriteInt32("seven", 7));
    EXPECT_TRUE(writer.WriteFloat("half", 0.5f));
    EXPECT_TRUE(writer.WriteBool("on", true));
    EXPECT_TRUE(writer.WriteString("name", "Zorvik"));
    EXPECT_TRUE(writer.WriteInt64("big", std::int64_t{1} << 40));
    EXPECT_EQ(nullptr, writer.GetContext());

    const CASDictionaryReadDataStream reader(engine.GetEngine(), dictionary);
    EXPECT_FALSE(reader.IsIncremental());
    std::int64_t asInt64 = 0;
    double asDouble = 0.0;
    EXPECT_TRUE(reader.ReadInt64("seven", &asInt64));
    EXPECT_EQ(7, asInt64);
    EXPECT_TRUE(reader.ReadDouble("seven", &asDouble)) << "the dictionary converts its number kinds";
    EXPECT_EQ(7.0, asDouble);
    float half = 0.0f;
    EXPECT_TRUE(reader.ReadFloat("half", &half));
    EXPECT_EQ(0.5f, half);
    bool on = false;
    EXPECT_TRUE(reader.ReadBool("on", &on));
    EXPECT_TRUE(on);
    int low = 0;
    // 2^40 has only bit 40 set, so its lower 32 bits are all zero.
    EXPECT_TRUE(reader.ReadInt32("big", &low)) << "the low 32 bits";
    EXPECT_EQ(0, low);

    char* text = nullptr;
    ASSERT_TRUE(reader.ReadString("name", &text));
    EXPECT_STREQ("Zorvik", text);
    delete[] text;

    // Missing keys and texts read from numbers fail and leave the output alone.
    asDouble = 3.25;
    EXPECT_FALSE(reader.ReadDouble("missing", &asDouble));
    EXPECT_EQ(3.25, asDouble);
    // The pointer still holds the address freed above, so it is cleared to show whether the
    // failing read touches it.
    text = nullptr;
    EXPECT_FALSE(reader.ReadString("seven", &text));
    EXPECT_EQ(nullptr, text);
}

TEST_F(CASDictionaryStreamFixture, RawDataIsStoredAsBase64)
{
    const unsigned char bytes[3] = {0x01, 0xFE, 0x80};
    CASDictionaryWriteDataStream writer(engine.GetEngine(), dictionary);
    EXPECT_TRUE(writer.WriteData("blob", bytes, sizeof bytes));

    const CASDictionaryReadDataStream reader(engine.GetEngine(), dictionary);
    char* text = nullptr;
    ASSERT_TRUE(reader.ReadString("blob", &text));
    // The bytes 01 FE 80 split into the 6-bit groups 0, 31, 58 and 0, which base64 writes as A, f,
    // 6 and A.
    EXPECT_STREQ("Af6A", text);
    delete[] text;

    std::size_t length = 0;
    // With a null buffer the call succeeds and only reports the size needed.
    EXPECT_TRUE(reader.ReadDataTo("blob", nullptr, &length));
    EXPECT_EQ(3u, length);
    unsigned char small[2] = {};
    // The length goes in as the buffer's capacity and comes out as the size of the data, even when
    // the buffer is too small and the read fails.
    length = sizeof small;
    EXPECT_FALSE(reader.ReadDataTo("blob", small, &length));
    EXPECT_EQ(3u, length);
    unsigned char fits[4] = {};
    length = sizeof fits;
    EXPECT_TRUE(reader.ReadDataTo("blob", fits, &length));
    EXPECT_EQ(3u, length);
    EXPECT_EQ(0, std::memcmp(bytes, fits, 3));

    void* data = nullptr;
    int size = 0;
    ASSERT_TRUE(reader.ReadData("blob", &data, &size));
    EXPECT_EQ(3, size);
    EXPECT_EQ(0, std::memcmp(bytes, data, 3));
    // ReadData gives the caller a new buffer as void*, so the cast restores an element type that
    // delete[] can work with.
    delete[] static_cast<unsigned char*>(data);
}

TEST_F(CASDictionaryStreamFixture, ChildObjectsBecomeNestedDictionaries)
{
    CDictionaryTestChild child;
    child.label = "inner";
    child.count = 12;
    CASDictionaryWriteDataStream writer(engine.GetEngine(), dictionary);
    EXPECT_TRUE(writer.WriteObject("child", child));
    EXPECT_TRUE(writer.WriteInt32("number", 1));
    child.failWrite = true;
    EXPECT_FALSE(writer.WriteObject("failed", child));
    EXPECT_FALSE(dictionary->Exists("failed")) << "a child that fails leaves no entry";
    // The entry holds a handle to a dictionary, not a text or a private type, so scripts can open
    // it as well.
    EXPECT_EQ(engine.GetEngine()->GetTypeIdByDecl("dictionary@"), dictionary->GetTypeId("child"));

    const CASDictionaryReadDataStream reader(engine.GetEngine(), dictionary);
    CDictionaryTestChild read;
    EXPECT_TRUE(reader.ReadObject("child", read));
    EXPECT_EQ("inner", read.label);
    EXPECT_EQ(12, read.count);
    EXPECT_FALSE(reader.ReadObject("failed", read));
    EXPECT_FALSE(reader.ReadObject("number", read)) << "not a dictionary";
}

} // namespace
