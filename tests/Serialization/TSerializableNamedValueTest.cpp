/*
 * Round-trips named values and named polymorphic pointers through memory and XML streams, then
 * checks what a target holds after partial, null or unknown input. The two gauge classes come from
 * one template and differ by GUID; their factories are instantiated here so that a read can create
 * an object from the type stored in the stream. A static destruction counter makes shared
 * ownership visible, and IncrementalView wraps a stored stream to show reads that tolerate absent
 * keys.
 */
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Runtime/TStaticFactory.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/CXmlDataObject.h"
#include "Zorvik/Serialization/TSerializableNamedTypedPointer.h"
#include "Zorvik/Serialization/TSerializableNamedValue.h"
#include "Zorvik/Serialization/TStdContainerDeSerializer.h"
#include "Zorvik/Serialization/TStdContainerSerializer.h"

#include "Serialization/StreamFixtures.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>

using namespace Zorvik::Serialization;
using namespace ZorvikTest;

namespace {

class IGauge : public virtual ITypeSerializable {
public:
    static constexpr char InterfaceGUID[] = "{3A1D5C77-0E2B-4F61-9B4A-7C2E8D1F6A05}";
    virtual ~IGauge() { ++destroyed; }
    double level = 0;
    bool initialised = false;
    // Runs over the whole process and also counts gauges on the stack, so a test compares it with
    // a value read beforehand, not with zero.
    static inline int destroyed = 0;
};

// The GUID is a template argument, which makes CDial and CBar distinct types with the same content
// format. It has to be a named array, because a string literal cannot be a template argument.
template <const char* Guid>
class TGauge : public virtual IGauge {
public:
    static constexpr const char* ClassGUID = Guid;
    const char* GetTypeGUID() const override { return ClassGUID; }
    bool SerializeTo(IWriteDataStream& stream) const override { return stream.WriteDouble("level", level); }
    bool DeSerializeFrom(const IReadDataStream& stream) override { return stream.ReadDouble("level", &level); }
};

constexpr char kDialGUID[] = "{8E4F2A10-6B3C-4D7E-A1F9-2C5B7E0D3A16}";
constexpr char kBarGUID[] = "{9F5A3B21-7C4D-4E8F-B2A0-3D6C8F1E4B27}";
using CDial = TGauge<kDialGUID>;
using CBar = TGauge<kBarGUID>;

// Records the order of what happens to a created gauge: initialised before its content is read.
struct CInit : Zorvik::Core::TIArgCommand<IGauge*> {
    // A level of 0 means the content has not been read yet. Had the stored level of 3 come first,
    // the flag would stay false.
    bool Execute(IGauge* gauge) override
    {
        gauge->initialised = gauge->level == 0;
        return true;
    }
};

// A nested record for the object-valued named value.
struct CPair : public virtual ISerializable {
    int a = 0;
    bool SerializeTo(IWriteDataStream& s) const override { return s.WriteInt32("a", a); }
    bool DeSerializeFrom(const IReadDataStream& s) override { return s.ReadInt32("a", &a); }
};

using GaugeItem = TSerializableNamedTypedPointer<IGauge>;

// Writer and reader must share the prefix, since the element keys are built from it. The result is
// false if writing, parsing or reading fails.
template <class L>
bool ThroughXml(const L& source, L& target, const char* prefix)
{
    CXmlDataObject xml("Root", 0);
    if (!xml.WriteObject("list", TStdContainerSerializer<L>(source, prefix)))
        return false;
    char* text = nullptr;
    xml.SaveToText(&text);
    std::unique_ptr<char[]> owned(text);
    CXmlDataObject reread("Root", 0);
    TStdContainerDeSerializer<L> reader(target, prefix);
    return reread.LoadFromText(text, SIZE_MAX) && reread.ReadObject("list", reader);
}

} // namespace

// No test calls a factory directly. The explicit instantiation defines its members, static data
// included, so that a pointer read can turn a stored GUID into an object.
template struct Zorvik::Runtime::TStaticFactory<CDial, IGauge>;
template struct Zorvik::Runtime::TStaticFactory<CBar, IGauge>;

TEST(TSerializableNamedValue, EveryKindReadsBackEqualThroughXml)
{
    // 2147483647 is the largest 32-bit int. 0.1 has no exact binary form, so the exact comparison
    // below needs enough digits in the text.
    std::list<TSerializableNamedValue<int>> ints{{"a", -7}, {"b", 2147483647}};
    std::list<TSerializableNamedValue<double>> doubles{{"x", 0.1}, {"y", -1e300}};
    std::list<TSerializableNamedValue<char*>> texts{{"t", "a<b & \"c\""}, {"u", ""}};
    CPair pair;
    pair.a = 42;
    std::list<TSerializableNamedValue<CPair>> pairs{{"p", pair}};

    decltype(ints) intsBack;
    decltype(doubles) doublesBack;
    decltype(texts) textsBack;
    decltype(pairs) pairsBack;
    ASSERT_TRUE(ThroughXml(ints, intsBack, "i"));
    ASSERT_TRUE(ThroughXml(doubles, doublesBack, "d"));
    ASSERT_TRUE(ThroughXml(texts, textsBack, "s"));
    ASSERT_TRUE(ThroughXml(pairs, pairsBack, "g"));
    ASSERT_EQ(2u, intsBack.size());
    EXPECT_STREQ("b", intsBack.back().GetName());
    EXPECT_EQ(2147483647, intsBack.back().GetValue());
    EXPECT_EQ(0.1, doublesBack.front().GetValue());
    EXPECT_EQ(-1e300, doublesBack.back().GetValue());
    EXPECT_STREQ("a<b & \"c\"", textsBack.front().GetValue().GetString());
    EXPECT_STREQ("", textsBack.back().GetValue().GetString());
    ASSERT_EQ(1u, pairsBack.size());
    EXPECT_EQ(42, pairsBack.front().GetValue().a);
}

TEST(TSerializableNamedValue, AMissingValueKeepsThePreviousOne)
{
    CMemDataObject nameOnly;
    nameOnly.WriteString("name", "renamed");
    struct Case {
        const char* what;
        bool incremental;
        bool textRead;
    };
    // A text tolerates the missing value on an incremental stream, while int and double report
    // failure on both kinds.
    for (const Case& c : {Case{"complete stream", false, false}, Case{"incremental stream", true, true}}) {
        const IncrementalView incremental(nameOnly);
        const IReadDataStream& stream = c.incremental ? static_cast<const IReadDataStream&>(incremental) : nameOnly;
        TSerializableNamedValue<char*> text("old", "kept");
        TSerializableNamedValue<int> number("old", 5);
        TSerializableNamedValue<double> real("old", 2.5);
        EXPECT_EQ(c.textRead, text.DeSerializeFrom(stream)) << c.what;
        EXPECT_FALSE(number.DeSerializeFrom(stream)) << c.what << ": an int fails on any stream";
        EXPECT_FALSE(real.DeSerializeFrom(stream)) << c.what;
        // The name is taken over even where the read returned false: a failure does not roll back
        // what was already read.
        EXPECT_STREQ("renamed", text.GetName()) << c.what;
        EXPECT_STREQ("kept", text.GetValue().GetString()) << c.what;
        EXPECT_EQ(5, number.GetValue()) << c.what;
        EXPECT_EQ(2.5, real.GetValue()) << c.what;
    }
}

TEST(TSerializableNamedTypedPointer, CopiesShareTheObjectUntilOneIsGivenAnother)
{
    const int destroyedBefore = IGauge::destroyed;
    auto* dial = new CDial;
    {
        GaugeItem item;
        item.SetName("g");
        item.SetObject(dial);
        GaugeItem copy(item);
        EXPECT_EQ(dial, copy.GetObject());
        item.SetObject(dial); // the same pointer again changes nothing
        item.SetObject(new CBar);
        EXPECT_EQ(destroyedBefore, IGauge::destroyed) << "the copy still holds the dial";
        EXPECT_EQ(dial, copy.GetObject());
        // The copy was the last holder of the dial, so the count rises by one here; the CBar
        // follows when item leaves the scope.
        copy.SetObject(nullptr);
        EXPECT_EQ(destroyedBefore + 1, IGauge::destroyed);
    }
    EXPECT_EQ(destroyedBefore + 2, IGauge::destroyed);
}

TEST(TSerializableNamedTypedPointer, ReadsInPlaceOrCreatesByStoredType)
{
    CDial storedDial;
    storedDial.level = 3;
    GaugeItem stored;
    stored.SetName("g");
    stored.SetObject(new CDial(storedDial));
    CMemDataObject stream;
    ASSERT_TRUE(stream.WriteObject("item", stored));

    // The same class already held: read into that object, which every copy sees.
    GaugeItem same;
    auto* held = new CDial;
    same.SetObject(held);
    // Copied before the read: if the read replaced the object instead of filling it, this copy
    // would still show level 0.
    const GaugeItem sharing(same);
    ASSERT_TRUE(stream.ReadObject("item", same));
    EXPECT_EQ(held, same.GetObject());
    EXPECT_EQ(3, sharing.GetObject()->level);

    // Another class: a new object, initialised before its content is read.
    GaugeItem other;
    other.SetObject(new CBar);
    other.SetPostCreateCommand(new CInit);
    ASSERT_TRUE(stream.ReadObject("item", other));
    EXPECT_STREQ(kDialGUID, other.GetObject()->GetTypeGUID());
    EXPECT_TRUE(other.GetObject()->initialised);
    EXPECT_EQ(3, other.GetObject()->level);
    EXPECT_STREQ("g", other.GetName());

    // A stored null reads back as no object on any stream.
    CMemDataObject nullStream;
    nullStream.WriteObject("item", GaugeItem());
    // The copy starts with the dial. Null is stored explicitly, so it clears the pointer even
    // where an absent key would be tolerated.
    GaugeItem cleared(other);
    EXPECT_TRUE(IncrementalView(nullStream).ReadObject("item", cleared));
    EXPECT_EQ(nullptr, cleared.GetObject());
}

TEST(TSerializableNamedTypedPointer, AnUnknownTypeLeavesNoObjectAndFailsOnlyOnACompleteStream)
{
    CMemDataObject stream;
    // Writes the layout of a named pointer by hand: the name, then a nested value with its null
    // flag and a type that belongs to neither gauge class.
    stream.WriteObject("item", FnWriter([](IWriteDataStream& s) {
        return s.WriteString("name", "g")
               && s.WriteObject("value", FnWriter([](IWriteDataStream& v) {
                      return v.WriteBool("isNull", false) && v.WriteString("type", "{00000000-0000-0000-0000-000000000000}");
                  }));
    }));
    for (const bool incremental : {false, true}) {
        GaugeItem item;
        item.SetObject(new CDial);
        const bool read = incremental ? IncrementalView(stream).ReadObject("item", item) : stream.ReadObject("item", item);
        EXPECT_EQ(incremental, read);
        // The dial held before is dropped on both streams, so an old object cannot pass for the
        // stored one.
        EXPECT_EQ(nullptr, item.GetObject());
    }
}

TEST(TStdContainerDeSerializer, AnIncrementalCountBeyondAMillionIsDamage)
{
    CMemDataObject stored;
    // A billion is above the limit of a million. Absent items are no error on an incremental
    // stream, so without a limit the reader would go on appending default items up to the count.
    stored.WriteObject("list", FnWriter([](IWriteDataStream& s) { return s.WriteInt32("iCount", 1000000000); }));
    std::list<TSerializableNamedValue<int>> list{{"a", 1}};
    TStdContainerDeSerializer<decltype(list)> reader(list, "i");
    EXPECT_FALSE(IncrementalView(stored).ReadObject("list", reader));
    ASSERT_EQ(1u, list.size());
    EXPECT_STREQ("a", list.front().GetName());
}
