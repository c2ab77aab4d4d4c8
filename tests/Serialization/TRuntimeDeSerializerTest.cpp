/*
 * Checks how a reader restores an object whose class is named in the stream. Two shape classes
 * that differ only in their GUID are written with a type tag, then read into a pointer that may
 * already hold a prototype. Depending on the stream, the reader updates that object in place,
 * creates another, sets the pointer to null or leaves it alone. A command that marks new objects
 * shows which ones the reader created.
 */
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Runtime/TStaticFactory.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/CTypeSerializer.h"
#include "Zorvik/Serialization/CXmlDataObject.h"
#include "Zorvik/Serialization/TRuntimeDeSerializer.h"

#include "Serialization/StreamFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Zorvik::Serialization;
using namespace ZorvikTest;

namespace {

class IShape : public virtual ITypeSerializable {
public:
    static constexpr char InterfaceGUID[] = "{5E0A6C1B-7A11-4C3B-9D55-0B6F3E2A9C01}";
    virtual double GetSize() const = 0;
    virtual bool WasMarked() const = 0;
    virtual void Mark() = 0;
};

// The GUID is the only difference between the instances, so each GUID gives a distinct class with
// the same behaviour. It is passed as a pointer to a constant array, which must have static
// storage.
template <const char* Guid>
class TShape : public virtual IShape {
public:
    static constexpr const char* ClassGUID = Guid;
    const char* GetTypeGUID() const override { return ClassGUID; }
    double GetSize() const override { return m_size; }
    bool WasMarked() const override { return m_marked; }
    void Mark() override { m_marked = true; }
    void SetSize(double size) { m_size = size; }
    bool SerializeTo(IWriteDataStream& stream) const override { return stream.WriteDouble("size", m_size); }
    bool DeSerializeFrom(const IReadDataStream& stream) override { return stream.ReadDouble("size", &m_size); }

private:
    double m_size = 0;
    // Not written by SerializeTo, so a set mark can only come from the command and never from the
    // stored data.
    bool m_marked = false;
};

constexpr char kCircleGUID[] = "{0B6C7E31-2D4F-4A8E-9C1D-5E6F7A8B9C0D}";
constexpr char kSquareGUID[] = "{1C7D8F42-3E5A-4B9F-8D2E-6F7A8B9C0D1E}";
using CCircle = TShape<kCircleGUID>;
using CSquare = TShape<kSquareGUID>;

// Marks every object the reader creates.
class CMarker : public Zorvik::Core::TIArgCommand<IShape*> {
public:
    bool Execute(IShape* shape) override
    {
        shape->Mark();
        return true;
    }
};

// A null shape is allowed and gives the stored form of null, which the first row of the table
// reads back.
CMemDataObject Written(const IShape* shape)
{
    CMemDataObject stream;
    stream.WriteObject("shape", CTypeSerializer(shape));
    return stream;
}

} // namespace

// The tests never name these factories themselves. The rows that expect a new circle or square
// depend on both classes being known to the reader, so a further shape class would need its own
// line here.
template struct Zorvik::Runtime::TStaticFactory<CCircle, IShape>;
template struct Zorvik::Runtime::TStaticFactory<CSquare, IShape>;

TEST(TRuntimeDeSerializer, ReadsTheTypeTaggedForm)
{
    CCircle storedCircle;
    storedCircle.SetSize(3);
    CSquare storedSquare;
    storedSquare.SetSize(4);
    CMemDataObject noIsNull;
    noIsNull.WriteObject("shape", FnWriter([](IWriteDataStream& s) { return s.WriteString("type", kCircleGUID); }));
    CMemDataObject plainContent;
    // Uses the plain name "content" where the current form derives the name from the class GUID
    // through GetTypedContentName.
    plainContent.WriteObject("shape", FnWriter([](IWriteDataStream& s) {
        return s.WriteBool("isNull", false) && s.WriteString("type", kSquareGUID) &&
            s.WriteObject("content", FnWriter([](IWriteDataStream& c) { return c.WriteDouble("size", 7); }));
    }));
    CMemDataObject noContent;
    noContent.WriteObject("shape", FnWriter([](IWriteDataStream& s) { return s.WriteBool("isNull", false) && s.WriteString("type", kSquareGUID); }));
    CMemDataObject unknownType;
    // This is the circle's GUID in lower case. Type names are matched with regard to case, so no
    // class is found for it.
    unknownType.WriteObject("shape", FnWriter([](IWriteDataStream& s) { return s.WriteBool("isNull", false) && s.WriteString("type", "{0b6c7e31-2d4f-4a8e-9c1d-5e6f7a8b9c0d}"); }));
    CMemDataObject contentOnly;
    // Has neither isNull nor type, only content under the circle's name. As the prototype is a
    // circle, an incremental read can still find the content that belongs to it.
    contentOnly.WriteObject("shape", FnWriter([](IWriteDataStream& s) {
        return s.WriteObject(GetTypedContentName(kCircleGUID).c_str(), FnWriter([](IWriteDataStream& c) { return c.WriteDouble("size", 9); }));
    }));
    const CMemDataObject null = Written(nullptr);
    const CMemDataObject circle = Written(&storedCircle);
    const CMemDataObject square = Written(&storedSquare);

    // What must have become of the target pointer: null, still the prototype, a newly created
    // object, or the same value as before the read.
    enum Outcome { kNull, kPrototype, kNew, kUnchanged };
    struct Row {
        const char* what;
        const CMemDataObject& stream;
        bool incremental;
        bool withPrototype;
        bool result;
        Outcome outcome;
        double size;  // of the resulting object
    };
    const Row rows[] = {
        {"a stored null", null, false, true, true, kNull, 0},
        {"the prototype's class is read in place", circle, false, true, true, kPrototype, 3},
        {"another class is created", square, false, true, true, kNew, 4},
        {"created without a prototype", circle, false, false, true, kNew, 3},
        {"plain content entry of older data", plainContent, false, false, true, kNew, 7},
        {"no isNull in a complete stream", noIsNull, false, true, false, kUnchanged, 1},
        {"a class without content is dropped", noContent, false, true, false, kNull, 0},
        {"an unregistered class (case differs)", unknownType, false, true, false, kNull, 0},
        {"incremental without type updates the prototype", contentOnly, true, true, true, kPrototype, 9},
        {"incremental without type and nothing held", contentOnly, true, false, false, kUnchanged, 0},
        {"complete stream without type", contentOnly, false, true, false, kUnchanged, 1},
    };
    for (const Row& row : rows) {
        CCircle prototype;
        prototype.SetSize(1);
        IShape* target = row.withPrototype ? &prototype : nullptr;
        IShape* const before = target;
        CMarker marker;
        // The reader gets the address of the pointer, so it can replace the object as well as fill
        // it.
        TRuntimeDeSerializer<IShape> reader(&target, &marker);
        const bool result = row.incremental ? IncrementalView(row.stream).ReadObject("shape", reader) : row.stream.ReadObject("shape", reader);
        // Takes ownership only of an object the reader created. The prototype lives on the stack
        // and must not be deleted, so it is left out.
        std::unique_ptr<IShape> created(target != before ? target : nullptr);
        EXPECT_EQ(result, row.result) << row.what;
        switch (row.outcome) {
        case kNull: EXPECT_EQ(target, nullptr) << row.what; break;
        case kPrototype: EXPECT_EQ(target, &prototype) << row.what; break;
        case kNew:
            ASSERT_NE(created, nullptr) << row.what;
            EXPECT_TRUE(created->WasMarked()) << row.what << ": the post-create command ran";
            break;
        // Without a prototype the pointer was null before, so unchanged then means still null.
        case kUnchanged: EXPECT_EQ(target, before) << row.what; break;
        }
        if (target != nullptr) {
            EXPECT_EQ(target->GetSize(), row.size) << row.what;
        }
        // Runs even when the target was replaced or set to null, which works because the reader
        // does not delete the object it drops. Reading the square of size 4 must leave the
        // prototype at 1, while the circle of size 3 is read into it.
        EXPECT_EQ(prototype.GetSize(), row.outcome == kPrototype ? row.size : 1) << row.what << ": the prototype is read only in place";
    }
}

// Sends a type tag and a size of 0.1 through XML text and expects the same class and exactly the
// same number.
TEST(TRuntimeDeSerializer, RoundTripThroughXml)
{
    CSquare square;
    square.SetSize(0.1);
    CXmlDataObject document("Root", 0);
    document.WriteObject("shape", CTypeSerializer(&square));
    char* text = nullptr;
    document.SaveToText(&text);
    std::unique_ptr<char[]> owned(text);

    CXmlDataObject loaded("Root", 0);
    ASSERT_TRUE(loaded.LoadFromText(text, static_cast<std::size_t>(-1)));
    // With nothing held, the reader has to create the object from the stored GUID alone. No
    // command is given here, so creation must work without one.
    IShape* target = nullptr;
    TRuntimeDeSerializer<IShape> reader(&target);
    EXPECT_TRUE(loaded.ReadObject("shape", reader));
    std::unique_ptr<IShape> created(target);
    ASSERT_NE(created, nullptr);
    EXPECT_STREQ(created->GetTypeGUID(), kSquareGUID);
    EXPECT_EQ(created->GetSize(), 0.1);

    // A reader without a target has nowhere to put the object, so the read must return false even
    // though the data is good.
    TRuntimeDeSerializer<IShape> noTarget;
    EXPECT_FALSE(loaded.ReadObject("shape", noTarget));
}
