/*
 * Checks how CMIDICCSetting is stored as XML, read back, copied and observed. Most tests go
 * through two helpers, one turning a setting into its element text and the other parsing such text
 * into a document to read from. Records of older versions follow other rules than version 3, and
 * for the automation flag the result also depends on a default that differs between a plain and an
 * input setting. A read can return false and still have applied the fields it understood.
 */
#include "Zorvik/Audio/Plugin/CMIDICCSetting.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

#include "NotificationCounter.h"
#include "Serialization/StreamFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace Zorvik::Audio::Plugin;
using Zorvik::Serialization::CXmlDataObject;

// Serializes the setting into a document and returns the text from "<S" on, so that anything the
// document puts before the element stays out of the comparisons. The optional flag receives the
// result of SerializeTo, which can be false even though text was produced.
std::string SettingText(const CMIDICCSetting& setting, bool* written = nullptr)
{
    CXmlDataObject document("S", 0);
    const bool result = setting.SerializeTo(document);
    if (written != nullptr)
        *written = result;
    char* text = nullptr;
    EXPECT_TRUE(document.SaveToText(&text));
    // SaveToText hands over an array the caller has to free; the owner releases it after the text
    // has been copied into the string.
    const std::unique_ptr<char[]> owned(text);
    const std::string all = text;
    return all.substr(all.find("<S"));
}

// A parse error fails the test and prints the text, but the document is still returned and the
// test goes on.
CXmlDataObject SettingDocument(const std::string& text)
{
    CXmlDataObject document("S", 0);
    EXPECT_TRUE(document.LoadFromText(text.c_str(), SIZE_MAX)) << text;
    return document;
}

TEST(CMIDICCSetting, WritesEveryFieldAndReadsItBackUnchanged)
{
    // Automation is left at its default, which is why the text has automationEnabled 0. Curve 4
    // and type 2 are written as the names "Square Root" and "Note", not as numbers.
    CMIDICCSetting setting;
    setting.SetChannel(3);
    setting.SetNumber(74);
    setting.EnableMIDI(true);
    setting.SetCurve(4);
    setting.SetMin(-1.5);
    setting.SetMax(2);
    setting.SetType(2);

    bool written = false;
    const std::string text = SettingText(setting, &written);
    EXPECT_TRUE(written);
    EXPECT_EQ(text, "<S channel=\"3\" version=\"3\" number=\"74\" midiEnabled=\"1\" automationEnabled=\"0\" "
                    "curve=\"Square Root\" min=\"-1.5\" max=\"2\" type=\"Note\"/>");

    // The copy already holds the values in the text, so the read must find nothing to change.
    CMIDICCSetting copy(setting);
    CNotificationCounter changes;
    copy.GetChangedEvent()->AddListener(&changes);
    EXPECT_TRUE(copy.DeSerializeFrom(SettingDocument(text)));
    EXPECT_EQ(changes.count, 0) << "reading back what was written changes nothing";
    copy.GetChangedEvent()->RemoveListener(&changes);

    // A setting with default values proves that the fields are really read, which the copy above
    // cannot show.
    CMIDICCSetting fresh;
    EXPECT_TRUE(fresh.DeSerializeFrom(SettingDocument(text)));
    EXPECT_EQ(SettingText(fresh), text);
}

TEST(CMIDICCSetting, IndexesOutsideTheTablesLeaveTheirNameOutAndFail)
{
    // Each row makes one index invalid and keeps the other valid. Curve 13 lies just past 12, the
    // index of "Exp3", and type -1 lies below the first type.
    struct Row {
        const char* what;
        int curve;
        int type;
        const char* expected;
    };
    const Row rows[] = {
        {"curve 13", 13, 0,
         "<S channel=\"0\" version=\"3\" number=\"0\" midiEnabled=\"0\" automationEnabled=\"0\" min=\"0\" max=\"0\" "
         "type=\"CC\"/>"},
        {"type -1", 6, -1,
         "<S channel=\"0\" version=\"3\" number=\"0\" midiEnabled=\"0\" automationEnabled=\"0\" curve=\"Linear\" "
         "min=\"0\" max=\"0\"/>"},
    };
    for (const Row& row : rows) {
        CMIDICCSetting setting;
        setting.SetCurve(row.curve);
        setting.SetType(row.type);
        bool written = true;
        // The bad index costs only its own attribute: the others are still written, while the
        // result reports the failure.
        EXPECT_EQ(SettingText(setting, &written), row.expected) << row.what;
        EXPECT_FALSE(written) << row.what;
    }
}

// Records before version 3 have a single "enabled" key for MIDI, and automation falls back to the
// setting's default. The type counts from version 2 on. An incremental stream is read by the
// current rules whatever version it states, so a version 1 record then delivers its type and both
// new keys.
TEST(CMIDICCSetting, VersionRulesOfTheEnableKeysAndTheType)
{
    // input selects the class, and with it the automation default: true for CInputMIDICCSetting,
    // false for CMIDICCSetting. incremental selects the kind of stream. The remaining members are
    // the expected outcome.
    struct Row {
        const char* what;
        const char* record;
        bool input;
        bool incremental;
        bool midi;
        bool automation;
        int type;
        bool result;
    };
    // Every record starts from type 1 ("NoteOnOff") so that an unread type shows.
    const Row rows[] = {
        {"version 2, input: automation from the default", R"(<S version="2" channel="1" number="2" enabled="1" curve="Exp" min="0" max="1" type="Note"/>)",
         true, false, true, true, 2, true},
        {"version 2, output: automation from the default", R"(<S version="2" channel="1" number="2" enabled="1" curve="Exp" min="0" max="1" type="Note"/>)",
         false, false, true, false, 2, true},
        {"version 2 ignores automationEnabled", R"(<S version="2" channel="1" number="2" enabled="0" automationEnabled="0" curve="Exp" min="0" max="1" type="CC"/>)",
         true, false, false, true, 0, true},
        {"version 1 ignores the type", R"(<S version="1" channel="1" number="2" enabled="1" curve="Exp" min="0" max="1" type="Note"/>)",
         true, false, true, true, 1, true},
        {"no version counts as 0", R"(<S channel="1" number="2" enabled="1" curve="Exp" min="0" max="1" type="Note"/>)",
         false, false, true, false, 1, false},
        {"version 1 through an incremental stream reads the type and the new keys", R"(<S version="1" channel="1" number="2" midiEnabled="1" automationEnabled="0" curve="Exp" min="0" max="1" type="Note"/>)",
         true, true, true, false, 2, true},
        {"version 3", R"(<S version="3" channel="1" number="2" midiEnabled="1" automationEnabled="1" curve="Exp" min="0" max="1" type="CC"/>)",
         false, false, true, true, 0, true},
        {"an unknown type keeps the type and fails", R"(<S version="3" channel="1" number="2" midiEnabled="1" automationEnabled="1" curve="Exp" min="0" max="1" type="note"/>)",
         false, false, true, true, 1, false},
    };
    for (const Row& row : rows) {
        std::unique_ptr<CMIDICCSetting> setting(row.input ? new CInputMIDICCSetting() : new CMIDICCSetting());
        setting->SetType(1);
        const CXmlDataObject document = SettingDocument(row.record);
        const bool result = row.incremental ? setting->DeSerializeFrom(ZorvikTest::IncrementalView(document))
                                            : setting->DeSerializeFrom(document);
        // Two rows expect false: the record without a version and the one with the unknown type
        // "note". The checks below still expect their other fields to be applied.
        EXPECT_EQ(result, row.result) << row.what;
        EXPECT_EQ(setting->GetChannel(), 1) << row.what;
        EXPECT_EQ(setting->GetNumber(), 2) << row.what;
        EXPECT_EQ(setting->IsMIDIEnabled(), row.midi) << row.what;
        EXPECT_EQ(setting->IsAutomationEnabled(), row.automation) << row.what;
        // "Exp" is curve 7 in every record, so neither the version nor a failed type disturbs the
        // curve.
        EXPECT_EQ(setting->GetCurve(), 7) << row.what;
        EXPECT_EQ(setting->GetType(), row.type) << row.what;
    }
}

TEST(CMIDICCSetting, CurveNamesMatchExactlyElseTheCurveIsLinearAndTheReadFails)
{
    struct Row {
        const char* curve;
        int expected;
        bool result;
    };
    const Row rows[] = {
        {R"(curve="Log3")", 0, true},
        {R"(curve="Exp3")", 12, true},
        {R"(curve="linear")", 6, false},
        {"", 6, false},
    };
    for (const Row& row : rows) {
        CMIDICCSetting setting;
        // Starts at curve 2, so ending at 6 proves that a wrong or missing name sets the curve to
        // linear and does not just leave the old one.
        setting.SetCurve(2);
        const std::string record = std::string(R"(<S version="3" channel="0" number="0" midiEnabled="0" automationEnabled="0" min="0" max="1" type="CC" )") +
                                   row.curve + "/>";
        EXPECT_EQ(setting.DeSerializeFrom(SettingDocument(record)), row.result) << row.curve;
        EXPECT_EQ(setting.GetCurve(), row.expected) << row.curve;
        EXPECT_EQ(setting.GetMax(), 1.0) << "values read before and after the curve stay applied";
    }
}

TEST(CMIDICCSetting, SettersNotifyOnlyRealChangesAndAReadNotifiesOnce)
{
    CMIDICCSetting setting;
    CNotificationCounter changes;
    setting.GetChangedEvent()->AddListener(&changes);
    // These four calls repeat the starting values. -0.0 compares equal to 0.0, so it is no change
    // either.
    setting.SetChannel(0);
    setting.SetMin(-0.0);
    setting.SetCurve(6);
    setting.EnableAutomation(false);
    EXPECT_EQ(changes.count, 0);
    setting.SetChannel(5);
    setting.SetMax(1.0);
    EXPECT_EQ(changes.count, 2);

    // The record differs from the setting in all eight fields, for example channel 5 to 9 and
    // maximum 1 to 3, and must still give a single notification.
    changes.count = 0;
    EXPECT_TRUE(setting.DeSerializeFrom(SettingDocument(
        R"(<S version="3" channel="9" number="8" midiEnabled="1" automationEnabled="1" curve="Log" min="2" max="3" type="Note"/>)")));
    EXPECT_EQ(changes.count, 1);
    setting.GetChangedEvent()->RemoveListener(&changes);
}

TEST(CMIDICCSetting, CopiesKeepOrDropTheDefaultAutomation)
{
    // An old record (version 2) shows the default automation flag of the copy.
    const char* oldRecord = R"(<S version="2" channel="0" number="0" enabled="0" curve="Linear" min="0" max="1" type="CC"/>)";
    CInputMIDICCSetting input;
    // Turns off the current flag only. The default behind it stays true, and the old record brings
    // it out again.
    input.EnableAutomation(false);

    CMIDICCSetting copied(input);
    EXPECT_FALSE(copied.IsAutomationEnabled());
    copied.DeSerializeFrom(SettingDocument(oldRecord));
    EXPECT_TRUE(copied.IsAutomationEnabled()) << "a copy keeps the default of the input setting";

    // The cast selects the constructor that takes the interface instead of the copy constructor.
    CMIDICCSetting fromInterface(static_cast<const IMIDICCSetting&>(input));
    // Set to true first, so the false after the read can only come from the default.
    fromInterface.EnableAutomation(true);
    fromInterface.DeSerializeFrom(SettingDocument(oldRecord));
    EXPECT_FALSE(fromInterface.IsAutomationEnabled()) << "built through the interface, the default is false";

    CMIDICCSetting assigned;
    // The assigned setting began with a default of false; the true below shows that assignment
    // replaces the default as well.
    assigned = input;
    assigned.DeSerializeFrom(SettingDocument(oldRecord));
    EXPECT_TRUE(assigned.IsAutomationEnabled());
}

TEST(CMIDICCSetting, CopySettingsUpToTheShorterCount)
{
    using Settings = Zorvik::CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;
    // The source has one entry more than the destination, so the copy must stop after two.
    Settings source(3);
    Settings destination(2);
    for (int i = 0; i < 3; ++i) {
        // Values depend on the index, for example entry 1 gets channel 2, number 11, curve 1 and
        // the range -1 to 1, so a copy into the wrong entry would show.
        source.GetVector()[i].SetChannel(i + 1);
        source.GetVector()[i].SetNumber(10 + i);
        source.GetVector()[i].EnableMIDI(true);
        source.GetVector()[i].EnableAutomation(true);
        source.GetVector()[i].SetCurve(i);
        source.GetVector()[i].SetMin(-i);
        source.GetVector()[i].SetMax(i);
        source.GetVector()[i].SetType(2);
    }
    CopyMIDICCSettings(source, destination);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(SettingText(destination.GetVector()[i]), SettingText(source.GetVector()[i])) << i;
}

} // namespace
