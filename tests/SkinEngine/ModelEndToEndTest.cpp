/*
 * Loads a whole skin model from text, changes some values, writes the model to XML text, loads the
 * model afresh and reads that text back. A fixture on top of the shared model element fixture
 * holds the short helpers, which look objects up by name in the model's dictionary. One table of
 * names and values is checked twice, before saving and after reading back, so both checks ask for
 * the same state.
 */
#include "Zorvik/DataModel/IConstCollection.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/Serialization/CXmlDataObject.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"

#include "SkinEngine/ModelElementFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

using namespace Zorvik;

namespace {

// One model with an include, a template, a repeat, collections whose items link to the
// parent, a FOREACH over two of them, a group, a formula and persistent values.
const char* const kCommon = "<COMMON><PARAM id=\"gain\" max=\"1\" default=\"0.25\" persistent=\"true\"/></COMMON>";
// With voices at 3 items and pads at 2, pairs comes out with 2. Neither pairs, sum nor the voices'
// gain is marked persistent; they follow from links and the formula.
const char* const kModel = R"(<MODEL id="song">
  <INCLUDE file="common.inc"/>
  <TEMPLATE id="KNOB_PARAM" name="x" value="0"><PARAM id="$name$" max="1" default="$value$" persistent="true"/></TEMPLATE>
  <KNOB_PARAM name="tone" value="0.5"/>
  <REPEAT count="2" index_name="i"><PARAM id="band$i$" max="1" persistent="true"/></REPEAT>
  <COLLECTION id="voices" count="3" max_count="8" persistent="true">
    <PARAM id="$item_id$.level" max="1" persistent="true"/>
    <PARAM id="$item_id$.gain" max="1"/><PARAM_LINK from="gain" to="$item_id$.gain"/>
  </COLLECTION>
  <COLLECTION id="pads" count="2"><PARAM id="$item_id$.pitch" max="1"/></COLLECTION>
  <FOREACH id="pairs" collection_id="voices;pads">
    <PARAM id="$item_id$.level" max="1"/><PARAM_LINK from="$voices_item_id$.level" to="$item_id$.level"/>
  </FOREACH>
  <GROUP id="bands" object_ids="band0;band1"/>
  <FORMULA_PARAM id="sum" formula="gain + tone" max="2"/>
  <PERSISTENT_OBJECTS object_ids="band1"/>
</MODEL>)";

class ModelEndToEnd : public ZorvikTest::CModelElementFixture {
protected:
    bool Load()
    {
        Write("common.inc", kCommon);
        // Optional settings such as voices.count are built when their names are used, so the
        // wildcard goes in before the load.
        model.GetUsedNames()->AddName("*");
        return factory.LoadModel(Write("song.model", kModel).c_str(), true);
    }
    // A missing parameter gives -1, which no check expects, so it shows as a failed comparison and
    // not as a crash.
    double Value(const char* name)
    {
        const DataModel::Objects::IConstCaptureParam* param = model.GetObjects()->GetConstParam(name, false);
        return param != nullptr ? param->GetValue() : -1.0;
    }
    void Set(const char* name, double value) { model.GetObjects()->GetParam(name, true)->SetValue(value); }
    int Count(const char* id) { return model.GetObjects()->GetConstCollection(id, true)->GetCount(); }
};

TEST_F(ModelEndToEnd, ValuesSavedAsXmlReadBackEqualAfterAReload)
{
    ASSERT_TRUE(Load()) << ::testing::PrintToString(Errors());
    EXPECT_EQ(3, Count("voices"));
    EXPECT_EQ(2, Count("pairs"));
    EXPECT_DOUBLE_EQ(0.75, Value("sum"));
    EXPECT_DOUBLE_EQ(0.25, Value("voices[2].gain"));

    Set("gain", 0.5);
    Set("tone", 0.125);
    Set("band1", 0.375);
    // The count is raised before voices[4] is written, since that item exists only once there are
    // five.
    Set("voices.count", 5);
    Set("voices[4].level", 0.625);
    Set("voices[1].level", 0.875);
    // The last three values are never set directly: voices[4].gain follows gain, pairs[1].level
    // follows voices[1].level, and sum is 0.5 + 0.125 = 0.625.
    const std::map<std::string, double> saved = {
        {"gain", 0.5},          {"tone", 0.125},         {"band1", 0.375},       {"voices[4].level", 0.625},
        {"voices[1].level", 0.875}, {"voices[4].gain", 0.5}, {"pairs[1].level", 0.875}, {"sum", 0.625},
    };
    for (const auto& [name, value] : saved)
        EXPECT_DOUBLE_EQ(value, Value(name.c_str())) << name;

    Serialization::CXmlDataObject document("Model", 0);
    ASSERT_TRUE(model.SerializeTo(document));
    char* text = nullptr;
    ASSERT_TRUE(document.SaveToText(&text));
    // The saved text is an array the test must free; it has to live until the second document has
    // read it.
    const std::unique_ptr<char[]> owned(text);

    model.Clear();
    EXPECT_EQ(nullptr, model.GetObjects()->GetObject("voices[0].level"));
    ASSERT_TRUE(Load()) << ::testing::PrintToString(Errors());
    EXPECT_EQ(3, Count("voices")) << "a fresh load has the file's count";
    // Back at the default and not 0.5, so the matches below can come only from the document.
    EXPECT_DOUBLE_EQ(0.25, Value("gain"));

    Serialization::CXmlDataObject reread("Model", 0);
    ASSERT_TRUE(reread.LoadFromText(text, SIZE_MAX));
    ASSERT_TRUE(model.DeSerializeFrom(reread));
    // The count comes back first, so that the items it makes take their saved values.
    EXPECT_EQ(5, Count("voices"));
    for (const auto& [name, value] : saved)
        EXPECT_DOUBLE_EQ(value, Value(name.c_str())) << name;
}

} // namespace
