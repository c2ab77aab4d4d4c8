/*
 * Checks the serializers that move one model value in or out of a stream entry named "v". Plain
 * ones store a parameter or text directly, while typed ones, used for curves and custom
 * properties, also store the class so that a read can make a new object of it. Parameters and
 * texts share one table of full and incremental reads. Curves have their own table with hand-built
 * entries, because there a read may either fill a copy of the current value or replace it.
 */
#include "Zorvik/DataModel/CModelObjectBuilder.h"
#include "Zorvik/DataModel/ModelTypedValueSerializer.h"
#include "Zorvik/DataModel/ModelValueSerializer.h"
#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/Runtime/TStaticFactory.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/CReadDataStreamAttribute.h"
#include "Zorvik/Serialization/CWriteDataStreamAttribute.h"

#include "DataModel/ItemsMetadata.h"
#include "DataModel/ModelValueTestTypes.h"
#include "Serialization/StreamFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Instantiating these templates explicitly also instantiates their static members, which nothing
// else here would do. That is what registers the two classes, so a typed read can create them from
// a stored GUID.
template struct Zorvik::Runtime::TStaticFactory<ModelValueTestTypes::CTestLine, Zorvik::Math::IFunction>;
template struct Zorvik::Runtime::TStaticFactory<ModelValueTestTypes::CTestProperty,
                                                Zorvik::DataModel::Objects::IDynamicPropertyValue>;

using namespace Zorvik::DataModel;
using namespace Zorvik::DataModel::Objects;
using namespace ModelValueTestTypes;
using Zorvik::Serialization::CMemDataObject;
using Zorvik::Serialization::GetTypedContentName;
using Zorvik::Serialization::IReadDataStream;
using Zorvik::Serialization::IWriteDataStream;
using Zorvik::Serialization::ReadNamedValue;
using Zorvik::Serialization::WriteNamedValue;
using ZorvikTest::FnWriter;
using ZorvikTest::IncrementalView;

namespace {

// Tells whether the entry exists, how it is read and what the read must return. The value expected
// afterwards depends on the type, so each test derives it from present and incremental.
struct ReadCase {
    const char* what;
    bool present;
    bool incremental;
    bool result;
};

const ReadCase PlainReads[] = {
    {"stored value, full read", true, false, true},
    {"stored value, incremental read", true, true, true},
    {"missing entry, full read: default and failure", false, false, false},
    {"missing entry, incremental read: unchanged and success", false, true, true},
};

bool Read(const CMemDataObject& stream, bool incremental, Zorvik::Serialization::IValueDeSerialize& value)
{
    return incremental ? ReadNamedValue(IncrementalView(stream), "v", value) : ReadNamedValue(stream, "v", value);
}

// A curve entry in the type-tagged form, with only the content fields given.
FnWriter LineEntry(const char* type, std::function<void(IWriteDataStream&)> content)
{
    // The type and content are captured by value because the writer is used after this function
    // has returned. The inner writer may capture by reference, as it runs while the outer one is
    // still active.
    return FnWriter([type, content](IWriteDataStream& stream) {
        stream.WriteBool("isNull", false);
        // A null type leaves the tag out altogether instead of writing an empty one.
        if (type != nullptr)
            stream.WriteString("type", type);
        // The content entry is named after the class GUID even when the tag is left out, so an
        // untyped entry still holds content that a reader with a current line can find.
        stream.WriteObject(GetTypedContentName(CTestLine::ClassGUID).c_str(), FnWriter([&](IWriteDataStream& s) {
                               content(s);
                               return true;
                           }));
        return true;
    });
}

} // namespace

TEST(ModelValueSerializer, Parameter)
{
    for (const ReadCase& row : PlainReads) {
        CCaptureParam param;
        param.GetWritableInfo().SetMax(1.0);
        param.GetWritableInfo().SetDefaultValue(0.5);
        param.SetValue(0.75);
        CMemDataObject stream;
        if (row.present)
            stream.WriteDouble("v", 2.0);
        ModelValueDeSerializer<ICaptureParam> serializer(&param);
        EXPECT_EQ(Read(stream, row.incremental, serializer), row.result) << row.what;
        // The stored 2.0 lies above the maximum and arrives as 1.0. Without an entry, a full read
        // gives the default 0.5 and an incremental read keeps 0.75.
        EXPECT_EQ(param.GetValue(), row.present ? 1.0 : (row.incremental ? 0.75 : 0.5)) << row.what;
    }

    CCaptureParam source;
    source.GetWritableInfo().SetMax(1.0);
    source.SetValue(0.25);
    CMemDataObject stream;
    // Writing works on the const interface, so a read-only parameter can be saved as well.
    ModelValueSerializer<IConstCaptureParam> writer(&source);
    EXPECT_TRUE(WriteNamedValue(stream, "v", writer));
    double stored = 0;
    EXPECT_TRUE(stream.ReadDouble("v", &stored));
    EXPECT_EQ(stored, 0.25);
}

TEST(ModelValueSerializer, Text)
{
    for (const ReadCase& row : PlainReads) {
        CCaptureString text("now");
        text.GetWritableInfo().SetDefaultValue("default");
        CMemDataObject stream;
        if (row.present)
            stream.WriteString("v", "stored");
        ModelValueDeSerializer<ICaptureString> serializer(&text);
        EXPECT_EQ(Read(stream, row.incremental, serializer), row.result) << row.what;
        // A full read without an entry gives the description's default here, whereas
        // ResetModelObject leaves a text empty.
        EXPECT_STREQ(text.GetValue(), row.present ? "stored" : (row.incremental ? "now" : "default")) << row.what;
    }

    CCaptureString source("written");
    CMemDataObject stream;
    ModelValueSerializer<IConstCaptureString> writer(&source);
    EXPECT_TRUE(WriteNamedValue(stream, "v", writer));
    EXPECT_EQ(ZorvikTest::ReadText(stream, "v"), "written");
}

TEST(ModelTypedValueSerializer, CurveRoundTripMakesAValueOfTheStoredClass)
{
    CCaptureCurve source(new CTestLine(2.0, 5.0));
    CMemDataObject stream;
    ModelTypedValueSerializer<IConstCaptureCurve> writer(&source);
    ASSERT_TRUE(WriteNamedValue(stream, "v", writer));

    // The target starts with another class, so the read has to replace the object and cannot just
    // fill it. The constant gives 7 everywhere and the line gives 2 * 1 + 5 = 7 at 1, so it is the
    // GUID check that proves the change of class.
    CCaptureCurve target(new Zorvik::Math::CConstantFunction(7.0));
    ModelTypedValueDeSerializer<ICaptureCurve> reader(&target);
    EXPECT_TRUE(ReadNamedValue(stream, "v", reader));
    EXPECT_STREQ(target.GetValue().GetTypeGUID(), CTestLine::ClassGUID);
    EXPECT_EQ(target.GetValue().Evaluate(1.0), 7.0) << "slope 2 and offset 5";
}

TEST(ModelTypedValueSerializer, CurveReads)
{
    struct Row {
        const char* what;
        std::function<void(CMemDataObject&)> fill;
        bool incremental;
        bool reference;
        bool result;
        double slope;  // of the line read, or NaN: the description's default (constant 0)
        double offset;
    };
    // Stands for "no line expected" in the table.
    const double none = std::nan("");
    // The curve starts as a line with slope 2 and offset 5, and the entries that hold content give
    // only slope 3. The offset then shows what was filled: 5 means a copy of the current line, 0
    // means a new line with its own default.
    const Row rows[] = {
        {"an incremental entry without type updates a copy of the current line",
         [](CMemDataObject& s) { s.WriteObject("v", LineEntry(nullptr, [](IWriteDataStream& c) { c.WriteDouble("slope", 3); })); },
         true, false, true, 3, 5},
        {"an incremental entry with type makes a new line",
         [](CMemDataObject& s) {
             s.WriteObject("v", LineEntry(CTestLine::ClassGUID, [](IWriteDataStream& c) { c.WriteDouble("slope", 3); }));
         },
         true, false, true, 3, 0},
        {"a full entry makes a new line",
         [](CMemDataObject& s) {
             s.WriteObject("v", LineEntry(CTestLine::ClassGUID, [](IWriteDataStream& c) { c.WriteDouble("slope", 3); }));
         },
         false, false, true, 3, 0},
        {"a reference object fills a copy of its line",
         [](CMemDataObject& s) {
             // The same full entry as in the row above, but the reference mark makes the read keep
             // the offset 5.
             s.WriteObject("v", LineEntry(CTestLine::ClassGUID, [](IWriteDataStream& c) { c.WriteDouble("slope", 3); }));
         },
         false, true, true, 3, 5},
        {"a full entry without type cannot be read: default", 
         [](CMemDataObject& s) { s.WriteObject("v", LineEntry(nullptr, [](IWriteDataStream& c) { c.WriteDouble("slope", 3); })); },
         false, false, false, none, none},
        {"a stored null: default", [](CMemDataObject& s) { s.WriteObject("v", FnWriter([](IWriteDataStream& e) { return e.WriteBool("isNull", true); })); },
         false, false, true, none, none},
        {"missing entry, full read: default", [](CMemDataObject&) {}, false, false, false, none, none},
        {"missing entry, incremental read: unchanged", [](CMemDataObject&) {}, true, false, true, 2, 5},
    };
    for (const Row& row : rows) {
        ZorvikTest::CItemsMetadata metadata;
        // The item is present in each row; its value 0 means that the curve is not a reference.
        metadata.AddParam("is_reference", row.reference ? 1 : 0);
        auto* original = new CTestLine(2.0, 5.0);
        CCaptureCurve curve(original);
        curve.GetWritableInfo().AttachMetadata(&metadata, 0);
        CMemDataObject stream;
        row.fill(stream);
        ModelTypedValueDeSerializer<ICaptureCurve> reader(&curve);
        EXPECT_EQ(Read(stream, row.incremental, reader), row.result) << row.what;
        const Zorvik::Math::IFunction& value = curve.GetValue();
        // NaN compares unequal even to itself, so the marker needs isnan. All rows that carry it
        // end at the default curve, but a stored null counts as a successful read, while a missing
        // or unreadable entry does not.
        if (std::isnan(row.slope)) {
            EXPECT_EQ(value.GetTypeGUID(), curve.GetInfo().GetDefaultValue().GetTypeGUID()) << row.what;
            EXPECT_EQ(value.Evaluate(3.0), 0.0) << row.what;
            continue;
        }
        ASSERT_STREQ(value.GetTypeGUID(), CTestLine::ClassGUID) << row.what;
        // IFunction is a virtual base, so static_cast cannot go down to CTestLine. The GUID check
        // above has already stopped the test if the class is another one.
        const auto& line = dynamic_cast<const CTestLine&>(value);
        EXPECT_EQ(line.slope, row.slope) << row.what;
        EXPECT_EQ(line.offset, row.offset) << row.what;
    }
}

namespace {

// Marks every value it prepares with the name of the property it was connected to.
class CNamingInit : public virtual ICustomPropertyInit {
public:
    // Keeps only the pointer, so the description must stay alive until the last Execute.
    void Connect(const IConstCustomPropertyInfo* info) override { m_info = info; }
    // The value has to be a CTestProperty, since the interface asked for by GUID is used directly.
    // With no value or no connected property there is nothing to mark, and that still counts as
    // success.
    bool Execute(IDynamicPropertyValue* value) override
    {
        if (value != nullptr && m_info != nullptr)
            static_cast<CTestProperty*>(value->GetInterface(CTestProperty::ClassGUID))->preparedFor = m_info->GetName();
        return true;
    }

private:
    const IConstCustomPropertyInfo* m_info = nullptr;
};

} // namespace

TEST(ModelTypedValueSerializer, CustomPropertyValuesArePreparedForTheirProperty)
{
    CTestCaptureProperty source;
    source.SetValue(CTestProperty(4));
    CMemDataObject stream;
    ModelTypedValueSerializer<IConstCaptureCustomProperty> writer(&source);
    ASSERT_TRUE(WriteNamedValue(stream, "v", writer));

    CTestCaptureProperty target;
    // The name belongs to the target's description, which is what the initialiser is connected to.
    target.GetWritableInfo().SetName("plugin");
    ModelTypedValueDeSerializer<ICaptureCustomProperty> reader(&target, new CNamingInit);
    EXPECT_TRUE(ReadNamedValue(stream, "v", reader));
    const auto* read = static_cast<const CTestProperty*>(target.GetValue().GetInterface(CTestProperty::ClassGUID));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->level, 4);
    // CTestProperty does not write preparedFor to the stream, so this name can only come from the
    // initialiser, run on the value that was read.
    EXPECT_STREQ(read->preparedFor, "plugin");
}
