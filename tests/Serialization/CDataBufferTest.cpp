/*
 * Exercises a buffer that holds one value of one kind at a time: typed writes and reads,
 * comparison, the stored form with its "type" and "value" entries, and creation through the
 * registry. Two helpers carry the table tests. SucceedingReads tries every typed read and returns
 * the successes as bits, and Describe turns the held value into text by way of a CMemDataObject,
 * so that a buffer and its copy can be compared without knowing the kind.
 */
#include "Zorvik/Runtime/CObjectsFactory.h"
#include "Zorvik/Serialization/CDataBuffer.h"
#include "Zorvik/Serialization/CMemDataObject.h"

#include "Serialization/StreamFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

using namespace Zorvik::Serialization;
using namespace ZorvikTest;

namespace {

// The values are bit positions in the mask of SucceedingReads, so kInt64, which is 4, stands for
// the mask 16. They are separate from CDataBuffer::ValueType, which is why the table rows name
// both.
enum Kind { kBool, kInt32, kFloat32, kFloat64, kInt64, kString, kBytes, kObject };

// Which of the holder reads succeed, as a bit per kind; outputs of failed reads must stay.
unsigned SucceedingReads(const CDataBuffer& buffer)
{
    unsigned mask = 0;
    bool b = true;
    int i = 77;
    float f = 7.5f;
    double d = 8.5;
    std::int64_t l = 99;
    if (buffer.ReadBool(&b)) mask |= 1u << kBool; else EXPECT_TRUE(b);
    if (buffer.ReadInt32(&i)) mask |= 1u << kInt32; else EXPECT_EQ(i, 77);
    if (buffer.ReadFloat(&f)) mask |= 1u << kFloat32; else EXPECT_EQ(f, 7.5f);
    if (buffer.ReadDouble(&d)) mask |= 1u << kFloat64; else EXPECT_EQ(d, 8.5);
    if (buffer.ReadInt64(&l)) mask |= 1u << kInt64; else EXPECT_EQ(l, 99);
    char* text = nullptr;
    if (buffer.ReadString(&text)) mask |= 1u << kString;
    // The caller owns the array. The pointer starts as null, so the delete does nothing when the
    // read failed and left it untouched.
    delete[] text;
    void* data = nullptr;
    std::size_t size = 0;
    if (buffer.ReadData(&data, &size)) mask |= 1u << kBytes;
    delete[] static_cast<unsigned char*>(data);
    // This reader accepts whatever it is given, so the result depends on the held kind and not on
    // the content of the object.
    FnReader any([](const IReadDataStream&) { return true; });
    if (buffer.ReadObject(any)) mask |= 1u << kObject;
    return mask;
}

// The held value as text, whatever its kind.
std::string Describe(const CDataBuffer& buffer)
{
    // The value goes into a fresh holder under the name "v", and the first typed read that
    // succeeds decides the wording. Text is the fallback at the end, so a new kind needs its own
    // read before that line.
    CMemDataObject holder;
    if (!buffer.WriteValueTo(holder, "v")) {
        return "<unwritable>";
    }
    bool b;
    int i;
    float f;
    double d;
    std::int64_t l;
    if (holder.ReadBool("v", &b)) return "bool " + std::to_string(b);
    if (holder.ReadInt32("v", &i)) return "int " + std::to_string(i);
    // std::to_string prints six decimals, so 0.1f and 0.1 both come out as 0.100000. The word in
    // front keeps the kinds apart, but differences beyond the sixth decimal do not show.
    if (holder.ReadFloat("v", &f)) return "float " + std::to_string(f);
    if (holder.ReadDouble("v", &d)) return "double " + std::to_string(d);
    if (holder.ReadInt64("v", &l)) return "int64 " + std::to_string(l);
    void* data = nullptr;
    std::size_t size = 0;
    if (holder.ReadData("v", &data, &size)) {
        // Taking ownership here frees the array on return. The string is built with the size
        // because the bytes may contain zeros, as the block 0, 1, 2 of the round-trip test does.
        std::unique_ptr<char[]> owned(static_cast<char*>(data));
        return "bytes " + std::string(owned.get(), size);
    }
    std::string nested = "<absent>";
    // The comma expression stores the text and then yields true, so the reader succeeds only if x
    // was read.
    FnReader object([&](const IReadDataStream& s) { return s.ReadDouble("x", &d) && (nested = std::to_string(d), true); });
    if (holder.ReadObject("v", object)) return "object x=" + nested;
    return "string " + ReadText(holder, "v");
}

} // namespace

// Each row must give exactly one bit. A float gives 1 << 2 = 4; if ReadDouble also accepted it,
// bit 3 would be added and the mask would be 12.
TEST(CDataBuffer, ReadsNeedTheExactKind)
{
    struct Row { const char* what; std::function<void(CDataBuffer&)> write; Kind kind; CDataBuffer::ValueType type; std::size_t size; };
    // Declared ahead of the table because the object row captures it by reference and uses it when
    // the loop runs.
    FnWriter nothing([](IWriteDataStream&) { return true; });
    const Row rows[] = {
        {"bool", [](CDataBuffer& b) { b.WriteBool(true); }, kBool, CDataBuffer::Bool, 1},
        {"int32 is not int64 nor double", [](CDataBuffer& b) { b.WriteInt32(7); }, kInt32, CDataBuffer::Int32, 4},
        {"float is not double", [](CDataBuffer& b) { b.WriteFloat(1.5f); }, kFloat32, CDataBuffer::Float32, 4},
        {"double is not float", [](CDataBuffer& b) { b.WriteDouble(2.5); }, kFloat64, CDataBuffer::Float64, 8},
        {"int64 is not int32", [](CDataBuffer& b) { b.WriteInt64(std::int64_t{1} << 40); }, kInt64, CDataBuffer::Int64, 8},
        {"string with its zero", [](CDataBuffer& b) { b.WriteString("xy"); }, kString, CDataBuffer::String, 3},
        {"bytes", [](CDataBuffer& b) { b.WriteData("ab", 2); }, kBytes, CDataBuffer::Bytes, 2},
        {"object", [&](CDataBuffer& b) { b.WriteObject(nothing); }, kObject, CDataBuffer::Object, 0},
    };
    for (const Row& row : rows) {
        CDataBuffer buffer;
        row.write(buffer);
        EXPECT_EQ(buffer.GetType(), row.type) << row.what;
        EXPECT_EQ(buffer.GetSize(), row.size) << row.what;
        EXPECT_EQ(SucceedingReads(buffer), 1u << row.kind) << row.what;
    }
    CDataBuffer empty;
    EXPECT_EQ(SucceedingReads(empty), 0u) << "a new buffer holds None";
}

TEST(CDataBuffer, ValuesReadBack)
{
    CDataBuffer buffer;
    // This number needs more than 32 bits, and its low 32 bits are all zero, so a value cut to an
    // int on the way would read back as 0.
    buffer.WriteInt64(-(std::int64_t{1} << 40));
    std::int64_t l = 0;
    EXPECT_TRUE(buffer.ReadInt64(&l));
    EXPECT_EQ(l, -(std::int64_t{1} << 40));

    buffer.WriteBool(false);
    bool b = true;
    EXPECT_TRUE(buffer.ReadBool(&b));
    EXPECT_FALSE(b);

    buffer.WriteString(nullptr);
    // The pointer starts as non-null so that the check below proves the read stored a null itself.
    // The address is never dereferenced.
    char* text = reinterpret_cast<char*>(1);
    EXPECT_TRUE(buffer.ReadString(&text)) << "a String without text reads as null";
    EXPECT_EQ(text, nullptr);
    EXPECT_TRUE(buffer.IsEqualString(nullptr));
    EXPECT_FALSE(buffer.IsEqualString(""));

    buffer.WriteData(nullptr, 0);
    void* data = reinterpret_cast<void*>(1);
    // The size is an int here, while SucceedingReads passes a std::size_t, so both forms of the
    // call are covered.
    int size = 5;
    EXPECT_TRUE(buffer.ReadData(&data, &size)) << "an empty block reads as null and 0";
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0);
}

TEST(CDataBuffer, RewritingAnotherKindReplacesThePayload)
{
    CDataBuffer buffer;
    buffer.WriteString("a long text");
    buffer.WriteInt32(42);
    EXPECT_EQ(buffer.GetType(), CDataBuffer::Int32);
    EXPECT_EQ(buffer.GetSize(), 4u);
    EXPECT_TRUE(buffer.IsEqualInt32(42));
    EXPECT_FALSE(buffer.IsEqualString("a long text"));
    buffer.WriteData("abcdef", 6);
    EXPECT_TRUE(buffer.IsEqualData("abcdef", 6));
    // The first block has the same length and differs only in its last byte, the second is a true
    // prefix. Together they show that both the length and the whole content count.
    EXPECT_FALSE(buffer.IsEqualData("abcdeg", 6));
    EXPECT_FALSE(buffer.IsEqualData("abc", 3));
    EXPECT_FALSE(buffer.IsEqualInt32(42));
}

TEST(CDataBuffer, IsEqualNeedsKindAndValue)
{
    CDataBuffer buffer;
    buffer.WriteFloat(0.5f);
    EXPECT_TRUE(buffer.IsEqualFloat(0.5f));
    EXPECT_FALSE(buffer.IsEqualFloat(0.25f));
    // 0.5 is exact as a float and as a double, so the refusal comes from the kind and not from
    // rounding.
    EXPECT_FALSE(buffer.IsEqualDouble(0.5));
    buffer.WriteBool(true);
    EXPECT_TRUE(buffer.IsEqualBool(true));
    EXPECT_FALSE(buffer.IsEqualBool(false));
    EXPECT_FALSE(buffer.IsEqualInt32(1));
    buffer.WriteInt64(3);
    EXPECT_TRUE(buffer.IsEqualInt64(3));
    EXPECT_FALSE(buffer.IsEqualData(nullptr, 0));
}

// The size is both input and output: it brings the room in the target and returns the length of
// the block. A null target only asks for the length. With room for 2 the read of 4 bytes fails but
// still reports 4, so a caller can allocate and try again; with room for 8 it succeeds and reports
// 4, not 8.
TEST(CDataBuffer, ReadDataToSizeProtocol)
{
    CDataBuffer buffer;
    buffer.WriteData("abcd", 4);
    std::size_t size = 0;
    EXPECT_TRUE(buffer.ReadDataTo(nullptr, &size));
    EXPECT_EQ(size, 4u);
    char small[2];
    size = sizeof small;
    EXPECT_FALSE(buffer.ReadDataTo(small, &size));
    EXPECT_EQ(size, 4u);
    char big[8] = {};
    size = sizeof big;
    EXPECT_TRUE(buffer.ReadDataTo(big, &size));
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::string(big, 4), "abcd");

    buffer.WriteString("abcd");
    EXPECT_FALSE(buffer.ReadDataTo(nullptr, &size)) << "only Bytes";
}

TEST(CDataBuffer, WriteObjectMergesIntoTheHeldObject)
{
    CDataBuffer buffer;
    buffer.WriteObject(FnWriter([](IWriteDataStream& s) { return s.WriteInt32("a", 1); }));
    buffer.WriteObject(FnWriter([](IWriteDataStream& s) { return s.WriteInt32("b", 2); }));
    int a = 0;
    int b = 0;
    // Dereferencing the unique_ptr gives the call an lvalue, and the reader lives until the end of
    // the full expression, thus until ReadObject has returned.
    EXPECT_TRUE(buffer.ReadObject(*std::make_unique<FnReader>([&](const IReadDataStream& s) {
        return s.ReadInt32("a", &a) && s.ReadInt32("b", &b);
    })));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST(CDataBuffer, SerializedFormRoundTripsEveryKind)
{
    struct Row { const char* what; std::function<void(CDataBuffer&)> write; const char* typeName; };
    const Row rows[] = {
        {"none", [](CDataBuffer&) {}, "None"},
        {"bool", [](CDataBuffer& b) { b.WriteBool(true); }, "Bool"},
        {"int32", [](CDataBuffer& b) { b.WriteInt32(-5); }, "Int32"},
        {"float32", [](CDataBuffer& b) { b.WriteFloat(0.1f); }, "Float32"},
        {"float64", [](CDataBuffer& b) { b.WriteDouble(0.1); }, "Float64"},
        {"int64", [](CDataBuffer& b) { b.WriteInt64(std::int64_t{-1} << 50); }, "Int64"},
        {"string", [](CDataBuffer& b) { b.WriteString("text"); }, "String"},
        {"bytes", [](CDataBuffer& b) { b.WriteData("\0\1\2", 3); }, "Bytes"},
        {"object", [](CDataBuffer& b) { b.WriteObject(FnWriter([](IWriteDataStream& s) { return s.WriteDouble("x", 2.0); })); }, "Object"},
    };
    for (const Row& row : rows) {
        CDataBuffer source;
        row.write(source);
        CMemDataObject stream;
        ASSERT_TRUE(source.SerializeTo(stream)) << row.what;
        // The kind is stored by name, so these texts are part of the stored form and renaming one
        // would make existing data unreadable.
        EXPECT_EQ(ReadText(stream, "type"), row.typeName) << row.what;

        CDataBuffer copy;
        // The copy starts with another value so that every row has to replace it. The "none" row
        // would otherwise pass even if the read did nothing.
        copy.WriteString("previous");
        EXPECT_TRUE(copy.DeSerializeFrom(stream)) << row.what;
        EXPECT_EQ(copy.GetType(), source.GetType()) << row.what;
        EXPECT_EQ(copy.GetSize(), source.GetSize()) << row.what;
        EXPECT_EQ(Describe(copy), Describe(source)) << row.what;
        EXPECT_EQ(SucceedingReads(source), SucceedingReads(copy)) << row.what;
    }
}

TEST(CDataBuffer, ReadingTheSerializedForm)
{
    struct Row {
        const char* what;
        const char* typeName;  // null: no "type" entry
        bool withValue;
        bool incremental;
        bool expected;
        CDataBuffer::ValueType typeAfter;
        double valueAfter;  // checked when typeAfter is Float64
    };
    const Row rows[] = {
        {"complete value", "Float64", true, false, true, CDataBuffer::Float64, 2.5},
        {"missing value, complete stream: released", "Float64", false, false, false, CDataBuffer::None, 0},
        {"missing value, incremental stream: kept", "Float64", false, true, false, CDataBuffer::Float64, 1.0},
        {"type differs in case: unknown, unchanged", "float64", true, false, false, CDataBuffer::Float64, 1.0},
        {"no type, complete stream: unchanged", nullptr, true, false, false, CDataBuffer::Float64, 1.0},
        {"no type, incremental: current kind reads the value", nullptr, true, true, true, CDataBuffer::Float64, 2.5},
        {"type None releases", "None", false, false, true, CDataBuffer::None, 0},
        {"another kind without value is released", "Int32", false, true, false, CDataBuffer::None, 0},
    };
    for (const Row& row : rows) {
        CMemDataObject stored;
        if (row.typeName) stored.WriteString("type", row.typeName);
        if (row.withValue) stored.WriteDouble("value", 2.5);
        CDataBuffer buffer;
        buffer.WriteDouble(1.0);
        const bool result = row.incremental ? buffer.DeSerializeFrom(IncrementalView(stored)) : buffer.DeSerializeFrom(stored);
        EXPECT_EQ(result, row.expected) << row.what;
        EXPECT_EQ(buffer.GetType(), row.typeAfter) << row.what;
        if (row.typeAfter == CDataBuffer::Float64) {
            EXPECT_TRUE(buffer.IsEqualDouble(row.valueAfter)) << row.what;
        }
    }
}

TEST(CDataBuffer, IncrementalObjectReadMergesIntoTheHeldObject)
{
    CDataBuffer buffer;
    buffer.WriteObject(FnWriter([](IWriteDataStream& s) { return s.WriteInt32("kept", 1) && s.WriteInt32("changed", 2); }));
    CMemDataObject stored;
    stored.WriteString("type", "Object");
    stored.WriteObject("value", FnWriter([](IWriteDataStream& s) {
        // An incremental object is not stored as plain members: it has an "ids" part and a "data"
        // part, and in "data" each member is an object with its own "value". Only "changed" is
        // present, so "kept" must come through with its old 1.
        return s.WriteObject("ids", FnWriter([](IWriteDataStream&) { return true; })) &&
            s.WriteObject("data", FnWriter([](IWriteDataStream& d) {
                return d.WriteObject("changed", FnWriter([](IWriteDataStream& v) { return v.WriteInt32("value", 5); }));
            }));
    }));
    EXPECT_TRUE(buffer.DeSerializeFrom(IncrementalView(stored)));
    int kept = 0;
    int changed = 0;
    FnReader check([&](const IReadDataStream& s) { return s.ReadInt32("kept", &kept) && s.ReadInt32("changed", &changed); });
    EXPECT_TRUE(buffer.ReadObject(check));
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(changed, 5);
}

TEST(CDataBuffer, WriteValueToUsesTheKindsOwnOperation)
{
    CDataBuffer buffer;
    buffer.WriteObject(FnWriter([](IWriteDataStream& s) {
        return s.WriteFloat("f", 1.5f) && s.WriteObject("inner", FnWriter([](IWriteDataStream& i) { return i.WriteString("t", "x"); }));
    }));
    CMemDataObject target;
    EXPECT_TRUE(buffer.WriteValueTo(target, "obj"));
    float f = 0;
    std::string t;
    FnReader check([&](const IReadDataStream& s) {
        // This reader returns true whatever it finds, so the check of t below is what proves that
        // the inner text arrived.
        FnReader inner([&](const IReadDataStream& i) { t = ReadText(i, "t"); return true; });
        return s.ReadFloat("f", &f) && s.ReadObject("inner", inner);
    });
    EXPECT_TRUE(target.ReadObject("obj", check)) << "nested values, not the serialized form";
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(t, "x");

    CDataBuffer none;
    EXPECT_FALSE(none.WriteValueTo(target, "n"));
    CDataBuffer noText;
    // A null text and a null block of size 0 are treated differently on writing: the text makes
    // WriteValueTo fail, the block is written as an empty one.
    noText.WriteString(nullptr);
    EXPECT_FALSE(noText.WriteValueTo(target, "s")) << "a String without text has no payload";
    CDataBuffer emptyBlock;
    emptyBlock.WriteData(nullptr, 0);
    EXPECT_TRUE(emptyBlock.WriteValueTo(target, "b")) << "an empty block is written";
}

TEST(CDataBuffer, GuidAndContext)
{
    // Only the address of the marker matters. The buffer passes the context on as an untyped
    // pointer, and the test compares it without reading through it.
    int marker = 0;
    CDataBuffer buffer(0, &marker);
    EXPECT_STREQ(buffer.GetTypeGUID(), "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}");
    EXPECT_EQ(buffer.GetContext(), &marker);
    EXPECT_FALSE(buffer.IsIncremental());
    buffer.WriteObject(FnWriter([](IWriteDataStream&) { return true; }));
    void* nested = nullptr;
    buffer.ReadObject(*std::make_unique<FnReader>([&](const IReadDataStream& s) { nested = s.GetContext(); return true; }));
    EXPECT_EQ(nested, &marker) << "the nested object carries the buffer's context";
}

TEST(CDataBuffer, CreatedByTypeThroughTheRegistry)
{
    const char* guid = "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}";
    // The same GUID names the class and the interface, so the void pointer is a CDataBuffer itself
    // and can be cast straight to it.
    std::unique_ptr<CDataBuffer> created(static_cast<CDataBuffer*>(Zorvik::Runtime::CreateObject(guid, guid)));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetType(), CDataBuffer::None);
    // The class text is right here and only the interface text changes case, so the null is due to
    // the interface comparison.
    EXPECT_EQ(Zorvik::Runtime::CreateObject(guid, "{e39ef26d-bed5-40a7-8e3f-f563b4fc5cce}"), nullptr);
}
