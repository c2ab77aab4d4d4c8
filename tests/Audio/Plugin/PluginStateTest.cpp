/*
 * Checks what a plug-in instance writes as its state and what it takes back, through XML text,
 * data streams and undo steps. The tests move values away from their defaults first, because a
 * value equal to its default would look restored even if nothing had been read. Reading back goes
 * through the parameters and through the first string and curve factory of the instance. Where a
 * chunk moves between two instances, both use the same temporary folder, so the stored preset path
 * leads to the same file.
 */
#include "Audio/Plugin/InternalsFixture.h"
#include "Serialization/StreamFixtures.h"
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

using namespace ZorvikTest;
using Zorvik::Tests::TempFolder;

namespace {

// Uses EXPECT because a function that returns a value cannot hold an ASSERT; after a failure the
// caller goes on with whatever text there is.
std::string StateText(CAudioPluginInternalsBase& internals)
{
    Zorvik::Core::CCharString text;
    EXPECT_TRUE(internals.SaveStateToText(text));
    return text.GetString();
}

std::string CurrentText(CInternalsFixture& f)
{
    // CreateValue hands over an array that the caller frees, and the returned string is a copy
    // made before that happens.
    const std::unique_ptr<char[]> text(f.internals->GetInputStringFactories().GetFactory(0).CreateValue());
    return text.get();
}

double CurveAt(CInternalsFixture& f, double x)
{
    const std::unique_ptr<Zorvik::Math::IFunction> curve(f.internals->GetInputCurveFactories().GetFactory(0).CreateValue());
    return curve->Evaluate(x);
}

bool LoadText(CInternalsFixture& f, const std::string& text)
{
    // The length leaves out the terminating null, so empty text is passed with length 0.
    return f.internals->LoadStateFromText(text.c_str(), static_cast<int>(text.size()));
}

// Edits every kind of value of an instance away from its defaults.
void EditInternalsState(CInternalsFixture& f, const TempFolder& folder)
{
    f.Param(0).SetValue(1.0);
    f.Param(1).SetValue(3.5);
    f.internals->GetInputStringFactories().GetFactory(0).SetValue("edited text");
    f.internals->GetInputCurveFactories().GetFactory(0).SetValue(Zorvik::Math::CConstantFunction(0.625));
    // Loading a preset is what gives the instance a program name and a preset path. This one holds
    // no values, so the load undoes the edits above, and the parameter, string and curve are set
    // again after it.
    const std::string preset = folder.WriteFile("user/Lead.preset", "<Preset version=\"4\"/>");
    ASSERT_TRUE(f.internals->LoadPreset(preset.c_str(), nullptr));
    f.Param(1).SetValue(3.5);
    f.internals->GetInputStringFactories().GetFactory(0).SetValue("edited text");
    f.internals->GetInputCurveFactories().GetFactory(0).SetValue(Zorvik::Math::CConstantFunction(0.625));
}

} // namespace

TEST(PluginState, AChunkRestoresEveryValueInAFreshInstance)
{
    TempFolder folder;
    CInternalsFixture first(folder);
    EditInternalsState(first, folder);
    const std::string chunk = StateText(*first.internals);
    // The path is stored relative to a presets folder, with root 1 standing for the user folder.
    // The second instance joins the two again into the full path.
    EXPECT_NE(std::string::npos, chunk.find("currentPresetFilePath=\"Lead.preset\"")) << chunk;
    EXPECT_NE(std::string::npos, chunk.find("currentPresetFileRoot=\"1\"")) << chunk;

    CInternalsFixture second(folder);
    ASSERT_TRUE(LoadText(second, chunk));
    EXPECT_EQ(1.0, second.Param(0).GetValue());
    EXPECT_EQ(3.5, second.Param(1).GetValue());
    EXPECT_EQ("edited text", CurrentText(second));
    EXPECT_EQ(0.625, CurveAt(second, 0.1));
    EXPECT_STREQ("Lead", second.internals->GetProgramName());
    EXPECT_EQ(folder.PathOf("user") + "/Lead.preset", second.internals->GetCurrentPresetFilePath());
    // Lead is the only preset in the folders, so its index is 0.
    EXPECT_EQ(0, second.internals->GetCurrentPresetIndex());
}

TEST(PluginState, TextThatIsNotAStateIsRefusedAndChangesNothing)
{
    TempFolder folder;
    CInternalsFixture f(folder);
    EditInternalsState(f, folder);
    const std::string chunk = StateText(*f.internals);
    // No XML, a wrong root element, a chunk cut in the middle and no text. The cut chunk begins
    // like a valid one, so values may be applied only after the whole text has parsed.
    const std::string cases[] = {
        "not xml at all",
        "<Settings version=\"4\"/>",
        chunk.substr(0, chunk.size() / 2),
        "",
    };
    // One instance goes through all the cases, so a change left by one of them would also show in
    // the next.
    for (const std::string& text : cases) {
        EXPECT_FALSE(LoadText(f, text)) << text;
        EXPECT_EQ(3.5, f.Param(1).GetValue()) << text;
        EXPECT_EQ("edited text", CurrentText(f)) << text;
        EXPECT_STREQ("Lead", f.internals->GetProgramName()) << text;
    }
}

TEST(PluginState, PresetContextLeavesOutTheProgramAndItsPath)
{
    TempFolder folder;
    CInternalsFixture f(folder);
    EditInternalsState(f, folder);
    Zorvik::Containers::CNamedAttributes context;
    context.SetAttribute("ApplicativeContext", "Preset");
    Zorvik::Serialization::CXmlDataObject document("Preset", 0);
    // The document gets a pointer to the context, which is declared first and so outlives it.
    document.SetContext(static_cast<Zorvik::Containers::IConstNamedAttributes*>(&context));
    ASSERT_TRUE(f.internals->SerializeTo(document));
    for (const char* key : {"progName", "currentPresetFilePath", "currentPresetFileRoot"})
        EXPECT_EQ("<absent>", ReadText(document, key)) << key;
    bool midiDefault = false;
    // Only the presence of the two keys is checked here, not their values.
    EXPECT_TRUE(document.ReadBool("MIDIInputDefault", &midiDefault));
    EXPECT_TRUE(document.ReadBool("MIDIOutputDefault", &midiDefault));
}

TEST(PluginState, OldVersionsResetTheInputObjects)
{
    TempFolder folder;
    CInternalsFixture f(folder);
    struct Row {
        int version;
        const char* expected;
    };
    // Version 2 ignores the stored string and goes back to the default, while version 3 reads it.
    for (const Row& row : {Row{2, "default text"}, Row{3, "stored"}}) {
        // Neither expected result is "before", so a load that left the string alone would fail in
        // both rows.
        f.internals->GetInputStringFactories().GetFactory(0).SetValue("before");
        const std::string text = "<Preset version=\"" + std::to_string(row.version) +
                                 "\"><inputStrings count=\"1\" s0=\"stored\"/></Preset>";
        ASSERT_TRUE(LoadText(f, text));
        EXPECT_EQ(row.expected, CurrentText(f)) << "version " << row.version;
    }
}

TEST(PluginState, FullStreamsResetWhatTheyLackAndIncrementalOnesKeepIt)
{
    TempFolder folder;
    CInternalsFixture f(folder);
    EditInternalsState(f, folder);
    Zorvik::Serialization::CXmlDataObject partial("Preset", 0);
    // The count says three, but only p0 is stored. The other parameters, the string and the curve
    // are what the two kinds of read treat differently.
    ASSERT_TRUE(partial.LoadFromText("<Preset version=\"4\"><inputParams count=\"3\" p0=\"0\"/></Preset>", SIZE_MAX));

    // The incremental read has to come first, since the full read below resets the edited values
    // it is checked against.
    EXPECT_TRUE(f.internals->DeSerializeFrom(IncrementalView(partial)));
    EXPECT_EQ(0.0, f.Param(0).GetValue());
    EXPECT_EQ(3.5, f.Param(1).GetValue()) << "an undo step keeps what it does not hold";
    EXPECT_EQ("edited text", CurrentText(f));
    EXPECT_STREQ("Lead", f.internals->GetProgramName());
    EXPECT_FALSE(std::string(f.internals->GetCurrentPresetFilePath()).empty());

    EXPECT_TRUE(f.internals->DeSerializeFrom(partial));
    EXPECT_EQ(1.0, f.Param(1).GetValue()) << "a chunk gives what it lacks its default";
    EXPECT_EQ("default text", CurrentText(f));
    EXPECT_EQ(0.25, CurveAt(f, 0.1));
    EXPECT_STREQ("", f.internals->GetCurrentPresetFilePath());
    EXPECT_STREQ("Lead", f.internals->GetProgramName()) << "the program name stays";
}

TEST(PluginState, StoredParameterValuesAreLimitedAndNaNIsRefused)
{
    TempFolder folder;
    CInternalsFixture f(folder);
    struct Row {
        const char* stored;
        double expected;
    };
    // Parameter 1 runs from 0 to 4 with default 1: 9 is cut to 4, -3 is raised to 0, 2.5 passes,
    // and nan gives the default.
    const Row rows[] = {{"9", 4.0}, {"-3", 0.0}, {"nan", 1.0}, {"2.5", 2.5}};
    for (const Row& row : rows) {
        // The start value 3.0 is no expected result, so the nan row proves a return to the default
        // and not a kept value.
        f.Param(1).SetValue(3.0);
        const std::string text = std::string("<Preset version=\"4\"><inputParams count=\"3\" p1=\"") + row.stored +
                                 "\"/></Preset>";
        ASSERT_TRUE(LoadText(f, text));
        EXPECT_EQ(row.expected, f.Param(1).GetValue()) << row.stored;
        EXPECT_FALSE(std::isnan(f.Param(1).GetValue()));
    }
}

TEST(PluginState, UndoStepsRestoreOnlyWhatChanged)
{
    TempFolder folder;
    CInternalsFixture f(folder);
    auto* history = f.internals->GetConnections().GetHistoryManager();
    ASSERT_NE(nullptr, history);
    // This first step holds the defaults and is where the second undo arrives. The next holds 2.0
    // and "second", the last 0.75 in parameter 2.
    history->AddStep();
    f.Param(1).SetValue(2.0);
    f.internals->GetInputStringFactories().GetFactory(0).SetValue("second");
    history->AddStep();
    f.Param(2).SetValue(0.75);
    history->AddStep();

    ASSERT_TRUE(history->Undo());
    // The first undo takes back parameter 2 alone; the edits of the step before it stay.
    EXPECT_EQ(0.5, f.Param(2).GetValue());
    EXPECT_EQ(2.0, f.Param(1).GetValue());
    ASSERT_TRUE(history->Undo());
    EXPECT_EQ(1.0, f.Param(1).GetValue());
    EXPECT_EQ("default text", CurrentText(f));
    ASSERT_TRUE(history->Redo());
    EXPECT_EQ("second", CurrentText(f));
    // One redo brings back one step, so the 0.75 of the last step is still undone.
    EXPECT_EQ(0.5, f.Param(2).GetValue());
}

TEST(PluginState, MIDISettingsTravelOnlyWhenTheyLeaveTheGlobalDefaults)
{
    TempFolder folder;
    CInternalsFixture first(folder);
    // Input stops following the global defaults and output still follows them, so the chunk holds
    // settings for input only.
    first.internals->GetMIDIInputDefault().SetValue(false);
    first.internals->GetMIDIController().GetInputCCSettings().GetAt(1)->SetNumber(77);
    const std::string chunk = StateText(*first.internals);
    EXPECT_NE(std::string::npos, chunk.find("MIDIInputSettings")) << chunk;
    EXPECT_EQ(std::string::npos, chunk.find("MIDIOutputSettings")) << chunk;

    CInternalsFixture second(folder);
    ASSERT_TRUE(LoadText(second, chunk));
    EXPECT_FALSE(second.internals->GetMIDIInputDefault().GetValue());
    EXPECT_EQ(77, second.internals->GetMIDIController().GetInputCCSettings().GetAt(1)->GetNumber());

    // Following the defaults again: stored settings are ignored and the global ones copied.
    std::string followDefaults = chunk;
    // The replaced text, MIDIInputDefault="0" with its quotes, is 20 characters long. The chunk
    // still holds the settings with 77, which makes the last check meaningful. If the text were
    // not found, replace would throw std::out_of_range.
    followDefaults.replace(followDefaults.find("MIDIInputDefault=\"0\""), 20, "MIDIInputDefault=\"1\"");
    ASSERT_TRUE(LoadText(second, followDefaults));
    EXPECT_TRUE(second.internals->GetMIDIInputDefault().GetValue());
    EXPECT_NE(77, second.internals->GetMIDIController().GetInputCCSettings().GetAt(1)->GetNumber());
}
