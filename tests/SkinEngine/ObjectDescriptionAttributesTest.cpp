/*
 * Parses the attributes that describe a parameter: type, range, texts, persistence metadata and
 * file loaders. Parsing fills a description and returns the helper objects that make its value
 * texts, and a separate publishing step hands these to a model. Problems go to a message log, and
 * the tests compare its whole content, so an extra message fails them too. Warnings appear there
 * with the prefix "1:" and errors with "0:".
 */
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CParamTextEnumValueBuilderString.h"
#include "Zorvik/DataModel/Objects/CParamValueToText.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/Objects/IDynamicPropertyValueLoader.h"
#include "Zorvik/DataModel/TMetadataItem.h"
#include "Zorvik/Runtime/IClonableNamedObjectsFactory.h"
#include "Zorvik/Runtime/TStaticFactory.h"
#include "Zorvik/Runtime/InterfaceOf.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/SkinEngine/CSkinModelExposure.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/ObjectDescriptionAttributes.h"

#include "SkinEngine/SkinParserTestSupport.h"

#include "DataModel/ModelTestSupport.h"

#include "SkinEngine/ElementFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Zorvik;
using namespace Zorvik::DataModel::Objects;
using AppEngine::CParamDescriptionParts;
using Containers::CNamedAttributes;

namespace {

// Exists only to be created by its GUID; the tests never load a value with it, so it returns null.
class CDescriptionTestLoader : public IDynamicPropertyValueLoader {
public:
    static constexpr char ClassGUID[] = "{2C4E6A81-9B3D-4F5E-8A7C-1D0E2F3A4B5C}";
    IDynamicPropertyValue* LoadValue(const char*, Core::TIArgCommand<IDynamicPropertyValue*>*) override { return nullptr; }
};



// The description and what it made, released in the order a model releases them.
struct CDescribed {
    // Parsing writes to the log and the description while the parts are being initialised, so
    // those two must already be built.
    CDescribed(const CNamedAttributes& attributes, const char* prefix = nullptr)
        : parts(AppEngine::ParseParamDescription(info, attributes, prefix, "PARAM", &log))
    {
    }
    // Runs before the members are destroyed, so the value names go while the description they work
    // on still exists.
    ~CDescribed() { delete parts.enumValues; }

    // Members are initialised in the order declared here, whatever the constructor says: the log
    // and the description must stay above the parts.
    CoreUtilities::CMemMessageLog log;
    CParamInfo info;
    CParamDescriptionParts parts;
};

} // namespace

// Makes the loader available under its GUID, which the FileLoaders test then passes as an
// attribute. It stands outside the unnamed namespace because the template belongs to another one.
template struct Zorvik::Runtime::TStaticFactory<CDescriptionTestLoader, IDynamicPropertyValueLoader>;

TEST(ParseParamDescription, EnumerationsSetTheRangeFromTheirNames)
{
    // Without a maximum the names decide it: three names from 0 give 0 + 3 - 1 = 2, and nothing is
    // logged.
    CDescribed three(ZorvikTest::Attributes({{"type", "enumeration"}, {"min", "0"}, {"enum_values", "low;mid;high"}}));
    EXPECT_EQ(2, three.info.GetMax());
    EXPECT_EQ(1, three.info.GetType()) << "stored as an integer";
    EXPECT_EQ("low", TextOf(*three.info.GetValueToText(), 0));
    EXPECT_EQ("mid", TextOf(*three.info.GetValueToText(), 1));
    EXPECT_EQ("high", TextOf(*three.info.GetValueToText(), 2));
    EXPECT_STREQ("low;mid;high", three.parts.enumValues->GetValue());
    EXPECT_STREQ("Enum Values", three.parts.enumValues->GetInfo().GetName());
    EXPECT_EQ(0, three.log.GetMessageCount());

    // The stated range 0 to 5 has room for six values but there are three names. The names win,
    // the maximum becomes 2, and a warning tells of it.
    CDescribed wrongMax(ZorvikTest::Attributes({{"type", "enumeration"}, {"min", "0"}, {"max", "5"}, {"enum_values", "low;mid;high"}}));
    EXPECT_EQ(2, wrongMax.info.GetMax());
    EXPECT_EQ(Tests::MessagesOf(wrongMax.log),
              std::vector<std::string>{"1:the number of values in the enumeration list is different from specified min/max range"});

    // Names without the enumeration type are not taken.
    CDescribed integer(ZorvikTest::Attributes({{"type", "integer"}, {"max", "10"}, {"enum_values", "a;b"}}));
    EXPECT_EQ(10, integer.info.GetMax());
    // With the names ignored, the value is written as a number in the default format of one
    // decimal.
    EXPECT_EQ("3.0", TextOf(*integer.info.GetValueToText(), 3));
}

TEST(ParseParamDescription, TypesRangesAndAxes)
{
    // A boolean needs no range attributes; it gets 0 to 1 by its type.
    CDescribed boolean(ZorvikTest::Attributes({{"type", "boolean"}}));
    EXPECT_EQ(0, boolean.info.GetType());
    EXPECT_EQ(0, boolean.info.GetMin());
    EXPECT_EQ(1, boolean.info.GetMax());

    // With the prefix "x_" the range comes from x_max, and the plain max of 1 is not used. The
    // value format is read without the prefix, so it applies to each axis alike.
    CDescribed axis(ZorvikTest::Attributes({{"x_max", "20"}, {"x_min", "-20"}, {"x_default", "5"}, {"x_unit", "dB"}, {"x_name", "Gain"},
                                {"max", "1"}, {"value_format", ".2"}}),
                    "x_");
    // No type is given, so this is the default one.
    EXPECT_EQ(2, axis.info.GetType());
    EXPECT_EQ(20, axis.info.GetMax());
    EXPECT_EQ(-20, axis.info.GetMin());
    EXPECT_EQ(5, axis.info.GetDefaultValue());
    EXPECT_STREQ("dB", axis.info.GetUnit());
    EXPECT_STREQ("Gain", axis.info.GetName());
    EXPECT_STREQ("%.2f", axis.parts.formatter->GetNumberFormat()) << "the axes share the value format";
}

TEST(ParseValueToTextAttributes, ValueFormats)
{
    struct Case {
        const char* format;
        const char* numberFormat;
        bool warned;
    };
    // Only the short form is accepted: ".2" is completed to "%.2f", whereas a full "%.2f" is
    // refused with a warning. An empty text keeps the old format silently.
    const Case cases[] = {{".2", "%.2f", false}, {"%.2f", "%.1f", true}, {"2x", "%.1f", true}, {"", "%.1f", false}};
    for (const Case& c : cases) {
        CoreUtilities::CMemMessageLog log;
        CParamValueToText formatter("%.1f", false, "{value}");
        // A bad format is no failure: the step still returns true and the formatter keeps what it
        // had.
        EXPECT_TRUE(AppEngine::ParseValueToTextAttributes(formatter, ZorvikTest::Attributes({{"value_format", c.format}}), "PARAM", &log));
        EXPECT_STREQ(c.numberFormat, formatter.GetNumberFormat()) << c.format;
        const std::vector<std::string> expected =
            c.warned ? std::vector<std::string>{std::string("1:PARAM, '") + c.format + "' : Invalid value format. Using default."}
                     : std::vector<std::string>{};
        EXPECT_EQ(expected, Tests::MessagesOf(log)) << c.format;
    }

    CParamValueToText formatter("%.1f", false, "{value}");
    AppEngine::ParseValueToTextAttributes(formatter,
                                          ZorvikTest::Attributes({{"content", "{value} Hz"}, {"value_suffix", "true"},
                                                      {"drop_trailing_zeros", "true"}, {"significant_digits", "3"},
                                                      {"add_space_after_value", "True"}}),
                                          "PARAM", nullptr);
    EXPECT_STREQ("{value} Hz", formatter.GetTextTemplate());
    EXPECT_TRUE(formatter.GetUseUnitPrefixes());
    EXPECT_TRUE(formatter.GetDropTrailingZeros());
    EXPECT_EQ(3, formatter.GetSignificantDigits());
    EXPECT_FALSE(formatter.GetAddSpaceAfterValue()) << "only the exact text true counts";
}

// A placeholder the formatter does not fill is drawn as written, and warned of like an attribute
// nothing reads, each once, with the placeholders there are: a parameter's own formatter fills
// "{value}" alone. Escaped braces and an unclosed one are plain text.
TEST(ParseValueToTextAttributes, UnfilledPlaceholdersAreWarnedOf)
{
    const struct {
        const char* content;
        const char* told; // after "1:PARAM: content=\"<content>\": "; null: nothing
    } rows[] = {
        {"{value} Hz", nullptr},
        {"{{unit} {value} {unit", nullptr},
        {"{value} {unit}", "unknown placeholder {unit} (drawn as written); the placeholders are {value}"},
        {"{a} {b} {a}", "unknown placeholders {a}, {b} (drawn as written); the placeholders are {value}"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.content);
        CoreUtilities::CMemMessageLog log;
        CParamValueToText formatter("%.1f", false, "{value}");
        AppEngine::ParseValueToTextAttributes(formatter, ZorvikTest::Attributes({{"content", row.content}}), "PARAM", &log);
        // The warning does not change the template; the unknown placeholder stays in the text.
        EXPECT_STREQ(row.content, formatter.GetTextTemplate()) << "kept as written";
        const std::vector<std::string> expected =
            row.told == nullptr ? std::vector<std::string>{}
                                : std::vector<std::string>{std::string("1:PARAM: content=\"") + row.content + "\": " + row.told};
        EXPECT_EQ(expected, Tests::MessagesOf(log));
    }
}

TEST(ParseObjectInfoAttributes, PersistenceMetadata)
{
    struct Case {
        const char* locked;
        bool writable;
        double value;
    };
    // "always" gives a locked value that cannot be written. "true" gives the same value 1 but
    // writable, and other text such as "yes" gives a writable 0.
    const Case cases[] = {{"always", false, 1}, {"true", true, 1}, {"yes", true, 0}};
    for (const Case& c : cases) {
        CParamInfo info;
        EXPECT_TRUE(AppEngine::ParseObjectInfoAttributes(
            info, ZorvikTest::Attributes({{"locked", c.locked}, {"lock_context", "Preset;Undo"}, {"persistence_context", "-Undo"}}), nullptr, nullptr));
        const DataModel::TMetadataItem<IConstCaptureParam> locked(info.GetMetadata(), "locked");
        ASSERT_TRUE(locked) << c.locked;
        EXPECT_EQ(c.value, locked->GetValue()) << c.locked;
        // Asking for the writable interface is how the test tells a fixed lock from a changeable
        // one: the item converts to false when the metadata has only the read-only interface.
        EXPECT_EQ(c.writable, static_cast<bool>(DataModel::TMetadataItem<ICaptureParam>(info.GetMetadata(), "locked"))) << c.locked;
        const DataModel::TMetadataItem<IConstCaptureString> lockContext(info.GetMetadata(), "lock_context");
        ASSERT_TRUE(lockContext);
        // The list of contexts is stored as one text, just as it was written, and is not split
        // here.
        EXPECT_STREQ("Preset;Undo", lockContext->GetValue());
        EXPECT_TRUE(DataModel::TMetadataItem<IConstCaptureString>(info.GetMetadata(), "persistence_context"));
    }

    CParamInfo plain;
    EXPECT_TRUE(AppEngine::ParseObjectInfoAttributes(plain, ZorvikTest::Attributes({{"name", "Gain"}, {"comment", "loud"}}), nullptr, nullptr));
    EXPECT_STREQ("Gain", plain.GetName());
    EXPECT_STREQ("loud", plain.GetComment());
    // Ordinary attributes such as name and comment do not create metadata, so code that reads it
    // has to expect null.
    EXPECT_EQ(nullptr, plain.GetMetadata()) << "no metadata without a persistence attribute";
}

TEST(ParseObjectInfoAttributes, FileLoaders)
{
    CoreUtilities::CMemMessageLog log;
    CParamInfo missing;
    // Each file type needs a loader attribute named after its extension: "*.wav" asks for
    // wav_file_loader, and "*.*" for ANY_file_loader. Both missing ones are reported, so the first
    // error does not end the check.
    EXPECT_FALSE(AppEngine::ParseObjectInfoAttributes(missing, ZorvikTest::Attributes({{"load_file_types", "*.wav;*.*"}}), nullptr, &log));
    EXPECT_EQ(Tests::MessagesOf(log), (std::vector<std::string>{"0:missing wav_file_loader attribute", "0:missing ANY_file_loader attribute"}));

    // The log is compared as a whole, so the first part's messages have to go.
    log.Clear();
    CParamInfo loaders;
    // One unknown loader type makes the call return false, but the valid one is still attached. A
    // false result therefore does not mean that the description was left untouched.
    EXPECT_FALSE(AppEngine::ParseObjectInfoAttributes(
        loaders,
        ZorvikTest::Attributes({{"load_file_types", "*.wav;*.*"}, {"wav_file_loader", CDescriptionTestLoader::ClassGUID},
                    {"ANY_file_loader", "{00000000-0000-0000-0000-000000000000}"}}),
        nullptr, &log));
    EXPECT_EQ(Tests::MessagesOf(log), std::vector<std::string>{"0:{00000000-0000-0000-0000-000000000000}: invalid file loader type"});
    EXPECT_TRUE(DataModel::TMetadataItem<IDynamicPropertyValueLoader>(loaders.GetMetadata(), "wav_file_loader"));
    EXPECT_FALSE(DataModel::TMetadataItem<IDynamicPropertyValueLoader>(loaders.GetMetadata(), "ANY_file_loader"));
}

TEST(PublishParamDescription, UsedSubObjectsComeWithTheDescription)
{
    CParamInfo info;
    AppEngine::CSkinModel model(nullptr, nullptr, nullptr, nullptr);
    AppEngine::CSkinModelExposure used;
    // Settings are published only for used names, so these must be added before the publishing
    // call.
    used.AddName("gain.enum_values");
    used.AddName("gain.value_format");
    const CNamedAttributes attributes = ZorvikTest::Attributes({{"id", "gain"}, {"max", "10"}});
    CParamDescriptionParts parts = AppEngine::ParseParamDescription(info, attributes, nullptr, "PARAM", nullptr);
    // Publishing takes the parts from the parsing step along with the same attributes, whose id
    // gives the prefix "gain" for the published names.
    EXPECT_TRUE(AppEngine::PublishParamDescription(parts, attributes, nullptr, model, used));

    auto find = [&model](const char* name) {
        // Asks for the writable interface, as the test goes on to change both texts.
        return Runtime::InterfaceOf<ICaptureString>(model.GetObjects()->GetObject(name));
    };
    ICaptureString* format = find("gain.value_format");
    ICaptureString* names = find("gain.enum_values");
    ASSERT_NE(nullptr, format);
    ASSERT_NE(nullptr, names);
    EXPECT_STREQ("%.1f", format->GetInfo().GetDefaultValue());
    // The change reaches the description without another parse: 1.23456 now reads "1.235" in place
    // of one decimal.
    format->SetValue(".3");
    EXPECT_EQ("1.235", TextOf(*info.GetValueToText(), 1.23456));
    // Names written through the setting take effect although the element has no enumeration type:
    // 1 now reads "on", the second name.
    names->SetValue("off;on");
    EXPECT_EQ("on", TextOf(*info.GetValueToText(), 1));

    // Without an id nothing is published; the model keeps the value names all the same.
    CParamInfo anonymous;
    CParamDescriptionParts kept = AppEngine::ParseParamDescription(anonymous, ZorvikTest::Attributes({}), nullptr, "PARAM", nullptr);
    // The test does not delete these value names, unlike CDescribed with its own: the model takes
    // them over in this call, id or not. The description was declared after the model and would go
    // first, so the model is cleared before the test ends.
    EXPECT_TRUE(AppEngine::PublishParamDescription(kept, ZorvikTest::Attributes({}), nullptr, model, used));
    // Everything goes in the order it was handed over, the value format before what listens to it.
    model.Clear();
}
