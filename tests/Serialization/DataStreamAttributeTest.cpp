/*
 * Exercises the adapters that bind one entry name to a data stream, so that a value can write and
 * read through a holder without knowing its name. The tests drive them against a memory data
 * object, then against an empty one that refuses to store or return values. An empty name is the
 * special case: an object written under it puts its entries straight into the stream, while a real
 * name nests them one level down.
 */
#include "Zorvik/Serialization/CEmptyDataObject.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/CReadDataStreamAttribute.h"
#include "Zorvik/Serialization/CWriteDataStreamAttribute.h"
#include "Zorvik/Serialization/IValueSerializable.h"

#include "Serialization/StreamFixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zorvik::Serialization;
using namespace ZorvikTest;

namespace {

// A value that writes every kind of entry through its holder and reads them back.
struct CAllKinds : public virtual IValueSerializable {
    bool SerializeValueTo(IWriteDataHolder& holder) override
    {
        return holder.WriteDouble(1.5) && holder.WriteBool(true) && holder.WriteString("text");
    }
    bool DeSerializeValueFrom(const IReadDataHolder& holder) override
    {
        char* read = nullptr;
        // The chain stops at the first kind that cannot be read, so the later members keep their
        // defaults and read stays null. The two queries below run in either case.
        const bool ok = holder.ReadDouble(&number) && holder.ReadBool(&flag) && holder.ReadString(&read);
        text.reset(read);
        incremental = holder.IsIncremental();
        context = holder.GetContext();
        return ok;
    }
    double number = 0;
    bool flag = false;
    std::unique_ptr<char[]> text;
    bool incremental = false;
    void* context = nullptr;
};

} // namespace

TEST(DataStreamAttribute, NamedValueGoesToItsEntry)
{
    // Only the address matters: the tests compare it to see that the stream's context comes
    // through the adapter.
    int context = 0;
    CMemDataObject stream(&context);
    // Each holder write replaces the entry: the last kind written stays.
    CAllKinds written;
    EXPECT_TRUE(WriteNamedValue(stream, "gain", written));
    EXPECT_EQ(ReadText(stream, "gain"), "text");
    EXPECT_EQ(stream.GetCount(), 1u);

    stream.WriteDouble("number", 2.0);
    CReadDataStreamAttribute number(stream, "number");
    double value = 0;
    EXPECT_TRUE(number.ReadDouble(&value));
    EXPECT_EQ(value, 2.0);
    EXPECT_EQ(number.GetContext(), &context);
    EXPECT_FALSE(number.IsIncremental());
    EXPECT_TRUE(IncrementalView(stream).IsIncremental());
    // The temporary view lives until the end of the full expression, so the attribute can still
    // use it when asked.
    EXPECT_TRUE(CReadDataStreamAttribute(IncrementalView(stream), "number").IsIncremental());
}

TEST(DataStreamAttribute, EmptyNameSpreadsAnObjectOverTheStream)
{
    CMemDataObject stream;
    CWriteDataStreamAttribute writer(stream, "");
    EXPECT_TRUE(writer.WriteObject(FnWriter([](IWriteDataStream& s) { return s.WriteDouble("x", 3.0); })));
    ASSERT_NE(stream.GetValue("x"), nullptr);
    EXPECT_EQ(stream.GetCount(), 1u);

    double x = 0;
    const CReadDataStreamAttribute reader(stream, "");
    FnReader readX([&](const IReadDataStream& s) { return s.ReadDouble("x", &x); });
    EXPECT_TRUE(reader.ReadObject(readX));
    EXPECT_EQ(x, 3.0);

    CMemDataObject nested;
    CWriteDataStreamAttribute named(nested, "child");
    EXPECT_TRUE(named.WriteObject(FnWriter([](IWriteDataStream& s) { return s.WriteDouble("x", 4.0); })));
    // Under a real name, x lies inside child and must not show up at the outer level.
    EXPECT_EQ(nested.GetValue("x"), nullptr);
    ASSERT_NE(nested.GetValue("child"), nullptr);
}

TEST(DataStreamAttribute, EmptyDataObjectHoldsNothing)
{
    int context = 0;
    CEmptyDataObject empty(&context, true);
    CAllKinds value;
    EXPECT_FALSE(WriteNamedValue(empty, "gain", value));
    EXPECT_FALSE(ReadNamedValue(empty, "gain", value));
    // The refused read still hands the value a holder, so it sees the object's incremental flag
    // and context although no entry exists.
    EXPECT_TRUE(value.incremental);
    EXPECT_EQ(value.context, &context);
    // This reader would accept whatever it is given, so a false result can only come from the
    // empty object itself.
    FnReader never([](const IReadDataStream&) { return true; });
    EXPECT_FALSE(empty.ReadObject("gain", never));
    std::size_t size = 0;
    EXPECT_FALSE(empty.ReadDataTo("gain", nullptr, &size));
    EXPECT_FALSE(CEmptyDataObject(nullptr, false).IsIncremental());
}
