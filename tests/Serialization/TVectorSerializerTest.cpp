/*
 * Checks the list form of numeric and object vectors: a count entry followed by one entry per
 * element. TDynamicVectorDeSerializer resizes its target to the stored count, up to a limit given
 * by the caller, while TVectorDeSerializer keeps the size and reads as many elements as the target
 * has. Stored builds the input with or without the count, and Make and Values convert between the
 * vector and std::vector for comparison.
 */
#include "Zorvik/Core/TDynamicVector.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/CXmlDataObject.h"
#include "Zorvik/Serialization/TVectorDeSerializer.h"
#include "Zorvik/Serialization/TVectorSerializer.h"

#include "Serialization/StreamFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Zorvik::Serialization;
using namespace ZorvikTest;
using Vector = Zorvik::Core::TDynamicVector<double>;

namespace {

Vector Make(std::vector<double> values)
{
    return Vector(static_cast<int>(values.size()), values.data());
}

std::vector<double> Values(const Vector& vector)
{
    // An empty vector gives two equal pointers and therefore an empty result.
    return std::vector<double>(vector.GetData(), vector.GetData() + vector.GetCount());
}

// The list form of the values under "list", with or without its count entry.
CMemDataObject Stored(const std::vector<double>& values, bool withCount = true)
{
    CMemDataObject stream;
    const Vector vector = Make(values);
    if (withCount) {
        stream.WriteObject("list", TVectorSerializer<Vector>(vector, "value"));
    } else {
        // Writes the same keys as the serializer, value0, value1 and so on, but leaves out
        // valueCount, which the serializer adds itself.
        stream.WriteObject("list", FnWriter([&](IWriteDataStream& s) {
            for (int i = 0; i < vector.GetCount(); ++i) s.WriteDouble(("value" + std::to_string(i)).c_str(), vector[i]);
            return true;
        }));
    }
    return stream;
}

} // namespace

TEST(TVectorSerializer, ListFormInXml)
{
    const Vector vector = Make({0.5, -1, 2});
    CXmlDataObject document("Root", 0);
    EXPECT_TRUE(document.WriteObject("values", TVectorSerializer<Vector>(vector, "value")));
    char* text = nullptr;
    document.SaveToText(&text);
    std::unique_ptr<char[]> owned(text);
    // The pointer is moved past the XML declaration by its length, so the comparison covers the
    // document element alone.
    EXPECT_STREQ(text + std::strlen("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
                 "<Root><values valueCount=\"3\" value0=\"0.5\" value1=\"-1\" value2=\"2\"/></Root>");
}

TEST(TDynamicVectorDeSerializer, CountThenElements)
{
    struct Row {
        const char* what;
        std::vector<double> stored;
        bool withCount;
        bool incremental;
        std::vector<double> before;
        bool result;
        std::vector<double> after;
    };
    // In the last row the size of 3 stands in for the count: 1 and 2 replace the first two
    // elements and 7 stays. The result is still false, although the stream is incremental.
    const Row rows[] = {
        {"grows to the count", {1, 2, 3}, true, false, {9}, true, {1, 2, 3}},
        {"shrinks to the count", {1}, true, false, {9, 8, 7}, true, {1}},
        {"empty list", {}, true, false, {9}, true, {}},
        {"no count, complete stream: unread and unchanged", {1, 2}, false, false, {9, 8}, false, {9, 8}},
        {"no count, incremental: elements over the current count", {1, 2}, false, true, {9, 8, 7}, false, {1, 2, 7}},
    };
    for (const Row& row : rows) {
        const CMemDataObject stream = Stored(row.stored, row.withCount);
        Vector vector = Make(row.before);
        // The limit of 16 is above the counts in the table, so it does not affect these rows.
        TDynamicVectorDeSerializer<Vector> reader(vector, "value", 16);
        const bool result = row.incremental ? IncrementalView(stream).ReadObject("list", reader) : stream.ReadObject("list", reader);
        EXPECT_EQ(result, row.result) << row.what;
        EXPECT_EQ(Values(vector), row.after) << row.what;
    }
}

TEST(TDynamicVectorDeSerializer, TheLimitBoundsTheCountAndShortListsAreLengthened)
{
    CMemDataObject stream;
    stream.WriteObject("list", FnWriter([](IWriteDataStream& s) { return s.WriteInt32("valueCount", 4) && s.WriteDouble("value0", 1); }));
    for (const int limit : {3, 4}) {
        Vector vector = Make({4, 5});
        // With limit 3 the count of 4 is refused and the vector stays {4, 5}. With limit 4 it is
        // lengthened to four, value0 sets the first element to 1, and the second keeps 5. The read
        // fails in both cases, the second time because value1 to value3 are absent.
        TDynamicVectorDeSerializer<Vector> reader(vector, "value", limit);
        EXPECT_FALSE(stream.ReadObject("list", reader)) << limit;
        // Beyond the limit nothing changes; within it the elements the stream lacks stay.
        ASSERT_EQ(vector.GetCount(), limit == 3 ? 2 : 4) << limit;
        EXPECT_EQ(vector[0], limit == 3 ? 4 : 1) << limit;
        EXPECT_EQ(vector[1], 5) << limit;
    }
    CMemDataObject negative;
    // A negative count passes any upper limit, so it needs its own refusal before the vector is
    // resized.
    negative.WriteObject("list", FnWriter([](IWriteDataStream& s) { return s.WriteInt32("valueCount", -1); }));
    Vector vector = Make({4, 5});
    TDynamicVectorDeSerializer<Vector> reader(vector, "value", 4);
    EXPECT_FALSE(negative.ReadObject("list", reader));
    EXPECT_EQ(Values(vector), (std::vector<double>{4, 5}));
}

TEST(TVectorDeSerializer, ElementsOnlyOverTheCurrentCount)
{
    const CMemDataObject stream = Stored({1, 2, 3});
    Vector vector = Make({9, 8});
    TVectorDeSerializer<Vector> reader(vector, "value");
    // The stored third element is ignored: surplus entries are no error when the size is fixed.
    EXPECT_TRUE(stream.ReadObject("list", reader));
    EXPECT_EQ(Values(vector), (std::vector<double>{1, 2}));

    Vector longer = Make({9, 8, 7, 6});
    TVectorDeSerializer<Vector> longerReader(longer, "value");
    EXPECT_FALSE(stream.ReadObject("list", longerReader)) << "an element is missing";
    // The same reader runs again on the same vector. Element 3 is absent both times; the kind of
    // stream decides whether that counts as failure, and 6 stays either way.
    EXPECT_TRUE(IncrementalView(stream).ReadObject("list", longerReader)) << "not an error when incremental";
    EXPECT_EQ(Values(longer), (std::vector<double>{1, 2, 3, 6}));
}

TEST(TVectorSerializer, ObjectElements)
{
    struct CPoint : public virtual ISerializable {
        double x = 0;
        bool SerializeTo(IWriteDataStream& s) const override { return s.WriteDouble("x", x); }
        bool DeSerializeFrom(const IReadDataStream& s) override { return s.ReadDouble("x", &x); }
    };
    Zorvik::Core::TDynamicVector<CPoint> points(2);
    points[0].x = 1.5;
    points[1].x = -2;
    CMemDataObject stream;
    stream.WriteObject("points", TVectorSerializer<decltype(points)>(points, "item"));

    Zorvik::Core::TDynamicVector<CPoint> back;
    // The limit equals the stored count, which shows that the limit itself is still allowed.
    TDynamicVectorDeSerializer<decltype(back)> reader(back, "item", 2);
    EXPECT_TRUE(stream.ReadObject("points", reader));
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back[0].x, 1.5);
    EXPECT_EQ(back[1].x, -2);
}
