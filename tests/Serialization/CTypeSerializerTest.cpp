/*
 * Checks the tagged form CTypeSerializer gives an object: an isNull flag, the class GUID as type,
 * and a child holding the object's own values under a name derived from that GUID. CShape is the
 * object written, and its single constant value makes the expected XML exact. The form is compared
 * as printed XML, tried on a stream that refuses writes, and read back through
 * CTypeDeSerializerTester, which reports what a stored object's header holds.
 */
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/CTypeDeSerializerTester.h"
#include "Zorvik/Serialization/CTypeSerializer.h"
#include "Zorvik/Serialization/CXmlDataObject.h"
#include "Zorvik/Serialization/ITypeSerializable.h"

#include "Serialization/StreamFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using namespace Zorvik::Serialization;
using namespace ZorvikTest;

namespace {

class CShape : public virtual ITypeSerializable {
public:
    explicit CShape(const char* guid) : m_guid(guid) {}
    const char* GetTypeGUID() const override { return m_guid; }
    bool SerializeTo(IWriteDataStream& stream) const override { return stream.WriteDouble("radius", 2.5); }
    bool DeSerializeFrom(const IReadDataStream&) override { return true; }

private:
    // Not a copy: the characters must outlive the shape, as the literals passed here do. Null
    // stands for a class without GUID.
    const char* m_guid;
};

} // namespace

TEST(CTypeSerializer, ContentNameIsTheEncodedGuid)
{
    // A GUID's braces may not appear in an XML element name, so the content child gets an encoded
    // name.
    EXPECT_EQ(GetTypedContentName("{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}"),
              "Y29udGVudHs3MkUyRTQ3NS01MjQ4LTQxY2ItQkJFMi05RTFGMUU0QkFGMzB9");
    EXPECT_EQ(GetTypedContentName("{161949FE-1A10-44e5-80F6-0B946CA65F5B}"),
              "Y29udGVudHsxNjE5NDlGRS0xQTEwLTQ0ZTUtODBGNi0wQjk0NkNBNjVGNUJ9");
}

TEST(CTypeSerializer, TypeTaggedFormInXml)
{
    struct Row { const char* what; const ITypeSerializable* object; const char* body; };
    const CShape shape("{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}");
    const CShape anonymous(nullptr);
    const Row rows[] = {
        {"null writes only isNull", nullptr, "<Root><curve isNull=\"1\"/></Root>"},
        {"an object without class GUID is written as not null", &anonymous, "<Root><curve isNull=\"0\"/></Root>"},
        {"an object: type and encoded content", &shape,
         "<Root><curve isNull=\"0\" type=\"{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}\">"
         "<Y29udGVudHs3MkUyRTQ3NS01MjQ4LTQxY2ItQkJFMi05RTFGMUU0QkFGMzB9 radius=\"2.5\"/></curve></Root>"},
    };
    for (const Row& row : rows) {
        CXmlDataObject document("Root", 0);
        EXPECT_TRUE(document.WriteObject("curve", CTypeSerializer(row.object))) << row.what;
        char* text = nullptr;
        document.SaveToText(&text);
        // SaveToText hands over an array that the caller must release.
        std::unique_ptr<char[]> owned(text);
        EXPECT_EQ(std::string(text).substr(std::strlen("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")), row.body) << row.what;
    }
}

TEST(CTypeSerializer, AFailedWriteFails)
{
    const CShape shape("{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}");
    CXmlDataObject broken("Root", 0);
    // A failed load leaves a document that refuses writes. Both the object path and the null path
    // must pass that failure on.
    broken.LoadFromText("not xml", 7);
    EXPECT_FALSE(CTypeSerializer(&shape).SerializeTo(broken));
    EXPECT_FALSE(CTypeSerializer(nullptr).SerializeTo(broken));
}

TEST(CTypeDeSerializerTester, ReadsOnlyTheHeader)
{
    CMemDataObject stream;
    const CShape shape("{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}");
    stream.WriteObject("full", CTypeSerializer(&shape));
    stream.WriteObject("null", CTypeSerializer(nullptr));
    // An object with neither isNull nor type: the tester still counts as read, yet HasIsNull,
    // IsNull and HasType stay false.
    stream.WriteObject("contentOnly", FnWriter([](IWriteDataStream& s) { return s.WriteObject("content", FnWriter([](IWriteDataStream&) { return true; })); }));

    struct Row { const char* name; bool incremental; bool read; bool hasIsNull; bool isNull; bool hasType; };
    const Row rows[] = {
        {"full", false, true, true, false, true},
        {"null", true, true, true, true, false},
        {"contentOnly", true, true, false, false, false},
        {"absent", false, false, false, false, false},
    };
    for (const Row& row : rows) {
        CTypeDeSerializerTester tester;
        const bool found = row.incremental ? IncrementalView(stream).ReadObject(row.name, tester) : stream.ReadObject(row.name, tester);
        EXPECT_EQ(found, row.read) << row.name;
        EXPECT_EQ(tester.WasRead(), row.read) << row.name;
        // For the absent name the tester keeps its initial state, so the incremental flag is
        // expected only together with a successful read.
        EXPECT_EQ(tester.IsIncremental(), row.read && row.incremental) << row.name;
        EXPECT_EQ(tester.HasIsNull(), row.hasIsNull) << row.name;
        EXPECT_EQ(tester.IsNull(), row.isNull) << row.name;
        EXPECT_EQ(tester.HasType(), row.hasType) << row.name;
    }
}
