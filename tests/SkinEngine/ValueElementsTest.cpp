/*
 * Checks the elements that hold values: parameters, curves, surfaces, strings and properties. Most
 * tests call a factory handler with a set of attributes and then look up the published object by
 * id to read its value and its description. Where persistence or exposure to scripts matters,
 * BuildModel has to run before the result can be seen. The last test loads a file instead, so that
 * the pre-parse decides what is built.
 */
#include "Zorvik/Containers/IConstValueIterator.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/Objects/IParamInfo.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/SkinEngine/CSkinModelFactory.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"

#include "SkinEngine/ElementFixtures.h"
#include "SkinEngine/ModelElementFixture.h"
#include "SkinEngine/SkinParserTestSupport.h"

#include "DataModel/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Zorvik;
using AppEngine::CSkinModelFactory;
using ZorvikTest::Attributes;

namespace {

using ValueElements = ZorvikTest::CModelElementFixture;

TEST_F(ValueElements, AnEmptyIdIsAnErrorAndBuildsNothing)
{
    struct Row {
        // A pointer to a member of the factory, so one loop can run the same check over the
        // handlers of all five elements.
        CSkinModelFactory::StartHandler handler;
        const char* message;
    };
    const Row rows[] = {{&CSkinModelFactory::CreateParam, "Cannot create parameter, id field is empty."},
                        {&CSkinModelFactory::CreateCurve, "Cannot create curve, id field is empty."},
                        {&CSkinModelFactory::CreateSurface, "Cannot create surface, id field is empty."},
                        {&CSkinModelFactory::CreateString, "Cannot create string, id field is empty."},
                        {&CSkinModelFactory::CreateProperty, "Cannot create property, id field is empty."}};
    for (const Row& row : rows) {
        // An id that is missing and one that is empty must give the same error. The log is cleared
        // before each call, so one message is expected every time.
        for (const auto& attributes : {Attributes({}), Attributes({{"id", ""}})}) {
            log.Clear();
            EXPECT_FALSE((factory.*row.handler)(attributes)) << row.message;
            EXPECT_EQ(Errors(), std::vector<std::string>{row.message});
        }
    }
    // The iterator belongs to the caller. Being at the end right after the beginning means that
    // the failed calls published no name at all, not even one derived from an id.
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(model.GetObjects()->BuildNamesIterator());
    names->MoveToBegin();
    EXPECT_TRUE(names->IsAtEnd());
}

// After a pre-parse only what the skin names is built; the others are no failure.
TEST_F(ValueElements, OnlyUsedIdsAreBuilt)
{
    AppEngine::CSkinModel filtered(nullptr, nullptr, nullptr, &log);
    // One name in the set is enough to leave out the others: unnamed is skipped below, and used is
    // built.
    filtered.GetUsedNames()->AddName("used");
    CSkinModelFactory filteredFactory(&log, &parser, &filtered, nullptr);
    for (auto handler : {&CSkinModelFactory::CreateParam, &CSkinModelFactory::CreateCurve, &CSkinModelFactory::CreateSurface,
                         &CSkinModelFactory::CreateString, &CSkinModelFactory::CreateProperty}) {
        // Skipping answers true, so a skin with elements that nothing needs does not fail to load.
        // Only the lookup shows that nothing was built.
        EXPECT_TRUE((filteredFactory.*handler)(Attributes({{"id", "unnamed"}})));
        EXPECT_EQ(filtered.GetObjects()->GetObject("unnamed", false), nullptr);
    }
    EXPECT_TRUE(filteredFactory.CreateParam(Attributes({{"id", "used"}})));
    EXPECT_NE(filtered.GetObjects()->GetConstParam("used", false), nullptr);
    // Leaving an element out is not reported either, not even as information.
    EXPECT_EQ(log.GetMessageCount(), 0);
}

// The description's range holds the default (the parameter's own range is 0 to 0).
TEST_F(ValueElements, AParamStartsAtItsDefaultInsideItsRange)
{
    // The default has to be applied after the range: held to a range of 0 to 0, the 0.5 would
    // become 0.
    EXPECT_TRUE(factory.CreateParam(Attributes({{"id", "half"}, {"max", "1"}, {"default", "0.5"}})));
    // A boolean goes from 0 to 1, so the default of 3 is brought down to 1.
    EXPECT_TRUE(factory.CreateParam(Attributes({{"id", "switch"}, {"type", "boolean"}, {"default", "3"}})));
    // Three names give the values 0, 1 and 2, so the maximum is 2 and the default 1 stands for b.
    EXPECT_TRUE(factory.CreateParam(
        Attributes({{"id", "mode"}, {"type", "enumeration"}, {"enum_values", "a;b;c"}, {"default", "1"}})));
    EXPECT_EQ(ParamValue("half"), 0.5);
    EXPECT_EQ(ParamValue("switch"), 1.0);
    EXPECT_EQ(ParamValue("mode"), 1.0);
    EXPECT_EQ(ParamInfo("mode").GetMax(), 2.0);
}

// Only the exact "true" counts; the build stores the persistent objects and shows the exposed
// ones to scripts.
TEST_F(ValueElements, PersistentAndExposedIdsReachTheBuild)
{
    EXPECT_TRUE(factory.CreateParam(Attributes({{"id", "p"}, {"persistent", "true"}})));
    EXPECT_TRUE(factory.CreateString(Attributes({{"id", "s"}, {"exposed", "true"}})));
    EXPECT_TRUE(factory.CreateCurve(Attributes({{"id", "c"}, {"persistent", "TRUE"}})));
    // The state objects and the script objects are looked up only after this call, since the build
    // is what fills them from the ids noted by the handlers.
    EXPECT_TRUE(factory.BuildModel());
    EXPECT_NE(model.GetStateObjects()->GetObject("p", false), nullptr);
    // The two marks are independent: s is exposed but not stored, and p is stored but not exposed.
    // The curve's TRUE in capitals does not count as a mark.
    EXPECT_EQ(model.GetStateObjects()->GetObject("s", false), nullptr);
    EXPECT_EQ(model.GetStateObjects()->GetObject("c", false), nullptr);
    EXPECT_NE(model.GetScriptObjects()->GetObject("s", false), nullptr);
    EXPECT_EQ(model.GetScriptObjects()->GetObject("p", false), nullptr);
}

// A wrong file loader entry fails the element, which is published all the same.
TEST_F(ValueElements, AWrongDescriptionFailsThePublishedElement)
{
    EXPECT_FALSE(factory.CreateParam(Attributes({{"id", "p"}, {"load_file_types", "*.wav"}})));
    EXPECT_FALSE(factory.CreateString(Attributes({{"id", "s"}, {"load_file_types", "*.wav"}})));
    // The handlers answered false, yet both objects can be found, so other elements that refer to
    // them can still be connected.
    EXPECT_NE(model.GetObjects()->GetParam("p", false), nullptr);
    EXPECT_NE(model.GetObjects()->GetString("s", false), nullptr);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"missing wav_file_loader attribute", "missing wav_file_loader attribute"}));
}

TEST_F(ValueElements, AValueChangedScriptRunsOnEveryChange)
{
    // The fixture itself serves as the script engine factory and records in ranScripts what is
    // run. It is set before the parameters are created, as their scripts need an engine.
    model.SetScriptEngineFactory(this);
    EXPECT_TRUE(factory.CreateParam(Attributes({{"id", "p"}, {"max", "1"}, {"on_value_changed_script", "Run();"}})));
    // This script does not run when q changes, and the log stays empty, so the failure has no
    // effect on the parameter or on p.
    EXPECT_TRUE(factory.CreateParam(Attributes({{"id", "q"}, {"max", "1"}, {"on_value_changed_script", "broken"}})));
    model.GetObjects()->GetParam("p", true)->SetValue(0.75);
    model.GetObjects()->GetParam("q", true)->SetValue(0.75);
    EXPECT_EQ(ranScripts, std::vector<std::string>{"Run();"});
    EXPECT_EQ(log.GetMessageCount(), 0);

    // An item built only to report compiles nothing.
    EXPECT_TRUE(factory.BeginModel(Attributes({}), true));
    EXPECT_TRUE(factory.CreateParam(Attributes({{"id", "r"}, {"max", "1"}, {"on_value_changed_script", "Report();"}})));
    // The value changes as it does for p, but the list of scripts stays as it was, so no script
    // was attached to r.
    model.GetObjects()->GetParam("r", true)->SetValue(0.75);
    EXPECT_EQ(ranScripts, std::vector<std::string>{"Run();"});

    // Cleared, the model disconnects the script before it frees the parameter.
    model.Clear();
    // Clearing the model must not count as a change of value: Run(); is still the only entry.
    EXPECT_EQ(ranScripts.size(), 1u);
}

TEST_F(ValueElements, CurvesAndSurfacesAreFlatAtTheirValueAxisDefault)
{
    EXPECT_TRUE(factory.CreateCurve(
        Attributes({{"id", "c"}, {"name", "Shape"}, {"y_default", "0.25"}, {"y_max", "2"}, {"x_unit", "Hz"}})));
    EXPECT_TRUE(factory.CreateSurface(Attributes({{"id", "s"}, {"z_max", "4"}, {"z_default", "3"}})));
    const auto* curve = model.GetObjects()->GetConstCurve("c", true);
    // The point 0.7 has no special meaning; a flat curve gives the default of its value axis
    // anywhere. The surface below does the same with its z axis, giving 3 at (0.1, 0.9).
    EXPECT_EQ(curve->GetValue().Evaluate(0.7), 0.25);
    EXPECT_STREQ(curve->GetInfo().GetName(), "Shape");
    EXPECT_EQ(curve->GetInfo().GetYInfo().GetMax(), 2.0);
    EXPECT_STREQ(curve->GetInfo().GetXInfo().GetUnit(), "Hz");
    EXPECT_EQ(model.GetObjects()->GetConstSurface("s", true)->GetValue().Evaluate(0.1, 0.9), 3.0);
}

// One "value_format" for every axis, each with its own published setting.
TEST_F(ValueElements, EveryAxisTakesTheValueFormat)
{
    EXPECT_TRUE(factory.CreateCurve(Attributes({{"id", "c"}, {"value_format", ".3"}})));
    const auto* curve = model.GetObjects()->GetConstCurve("c", true);
    // The one attribute has to reach both axes: .3 stands for three decimals, so 0.5 is shown as
    // 0.500.
    for (const auto* axis : {&curve->GetInfo().GetXInfo(), &curve->GetInfo().GetYInfo()})
        EXPECT_EQ(TextOf(*axis->GetValueToText(), 0.5), "0.500");
    // The settings are published as strings under the curve's id with the axis added, so each axis
    // can be changed by itself later.
    for (const char* name : {"c.x_value_format", "c.y_value_format"}) {
        const auto* setting = model.GetObjects()->GetConstString(name, true);
        EXPECT_STREQ(setting->GetValue(), ".3");
        // The value is the format as the skin wrote it, while the default is the full form, %.3f.
        EXPECT_STREQ(setting->GetInfo().GetDefaultValue(), "%.3f");
    }
}

TEST_F(ValueElements, StringsAndProperties)
{
    EXPECT_TRUE(factory.CreateString(Attributes({{"id", "empty"}})));
    EXPECT_TRUE(factory.CreateString(Attributes({{"id", "title"}, {"default", "Untitled"}})));
    EXPECT_TRUE(factory.CreateProperty(Attributes({{"id", "look"}, {"name", "Look"}})));
    // Without a default attribute the value is an empty string and not null, so it can be compared
    // as text.
    EXPECT_STREQ(model.GetObjects()->GetConstString("empty", true)->GetValue(), "");
    const auto* title = model.GetObjects()->GetConstString("title", true);
    EXPECT_STREQ(title->GetValue(), "Untitled");
    // The attribute sets both the starting value and the default in the description.
    EXPECT_STREQ(title->GetInfo().GetDefaultValue(), "Untitled");
    EXPECT_STREQ(model.GetObjects()->GetConstCustomProperty("look", true)->GetInfo().GetName(), "Look");
}

// Read from a file with its pre-parse: what nothing refers to is not built, and the load succeeds.
TEST(ValueElementsInAFile, OnlyWhatTheFileRefersToIsBuilt)
{
    Tests::CSkinModelFactoryFixture f;
    // The link names a and b before they are declared, so only a pass over the whole file
    // beforehand can tell that they are needed. Nothing refers to kept, but it is built all the
    // same, as it is persistent. That leaves unnamed as the only element not built.
    const std::string path = f.Write("model.model", R"(<MODEL id="m">
        <PARAM id="unnamed" max="1"/>
        <PARAM_LINK from="a" to="b"/>
        <PARAM id="a" max="1" default="0.25"/>
        <PARAM id="b" max="1"/>
        <STRING id="kept" default="text" persistent="true"/>
    </MODEL>)");
    EXPECT_TRUE(f.factory.LoadModel(path.c_str(), true));
    EXPECT_EQ(f.model.GetObjects()->GetObject("unnamed", false), nullptr);
    // b has no default of its own; the 0.25 comes from a through the link, so the link was made
    // and has carried the value over.
    EXPECT_DOUBLE_EQ(f.model.GetObjects()->GetConstParam("b", true)->GetValue(), 0.25);
    EXPECT_NE(f.model.GetStateObjects()->GetObject("kept", false), nullptr);
    EXPECT_TRUE(Tests::MessagesOf(f.log, Core::kMessageError).empty());
    // This fixture has no destructor that empties the model, so the test does it while the
    // factory, the parser and the log still exist.
    f.model.Clear();
}

} // namespace
