#include "AllocationCounter.h"
#include "Audio/Plugin/InternalsFixture.h"
#include "System/TestCommand.h"
#include "Zorvik/Audio/MIDI/CMIDIEvent.h"
#include "Zorvik/Audio/MIDI/MIDIEventUtils.h"
#include "Zorvik/Audio/Plugin/CMIDICCMessage.h"
#include "Zorvik/System/CEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using namespace ZorvikTest;
using Zorvik::Audio::MIDI::CMIDIEvent;
using Zorvik::Tests::TempFolder;

namespace {

CMIDIEvent MakeMIDIMessage(int status, int data1, int data2 = -1)
{
    CMIDIEvent event;
    event.SetSize(data2 < 0 ? 2 : 3);
    event.GetData()[0] = static_cast<unsigned char>(status);
    event.GetData()[1] = static_cast<unsigned char>(data1);
    if (data2 >= 0)
        event.GetData()[2] = static_cast<unsigned char>(data2);
    return event;
}

// Factory presets P00 to P09 and one user bank of U0 to U2 per folder B1 to B3, so that a
// bank and a program name one preset.
void WriteBankPresets(const TempFolder& folder)
{
    std::filesystem::create_directories(folder.PathOf("factory"));
    for (int i = 0; i < 10; ++i)
        folder.WriteFile("factory/P0" + std::to_string(i) + ".preset", "<Preset version=\"4\"/>");
    for (int b = 1; b <= 3; ++b) {
        std::filesystem::create_directories(folder.PathOf("user/B" + std::to_string(b)));
        for (int i = 0; i < 3; ++i)
            folder.WriteFile("user/B" + std::to_string(b) + "/U" + std::to_string(b) + std::to_string(i) + ".preset",
                             "<Preset version=\"4\"/>");
    }
}

} // namespace

TEST(InternalsMIDI, BankSelectAndProgramChangesWaitForTheMessageLoop)
{
    TempFolder folder;
    WriteBankPresets(folder);
    CInternalsFixture f(folder);
    f.settings.GetDefaultSettings()->SetProgramChangeChannel(0);
    Zorvik::Audio::Plugin::CMIDICCMessage last;
    auto send = [&](int status, int data1, int data2 = -1) {
        f.internals->HandleMIDIEvent(MakeMIDIMessage(status, data1, data2), last);
    };
    // High 2 alone, then program 1: bank 2.
    send(0xB4, 0, 2);
    send(0xC4, 1);
    EXPECT_STREQ("Default Settings", f.internals->GetProgramName()) << "nothing happens on the MIDI thread";
    f.internals->RunProgramChangeTimer();
    EXPECT_STREQ("U21", f.internals->GetProgramName());
    // A second program change without a new bank select keeps bank 2.
    send(0xC0, 0);
    f.internals->RunProgramChangeTimer();
    EXPECT_STREQ("U20", f.internals->GetProgramName());
    // Any controller on the channel cancels a pending program change.
    send(0xC0, 2);
    send(0xB0, 7, 100);
    f.internals->RunProgramChangeTimer();
    EXPECT_STREQ("U20", f.internals->GetProgramName());
    // High 0 and low 0 give the factory bank.
    send(0xB0, 0, 0);
    send(0xB0, 32, 0);
    send(0xC0, 3);
    f.internals->RunProgramChangeTimer();
    EXPECT_STREQ("P03", f.internals->GetProgramName());
    // High 1, low 5: bank 133, which holds nothing.
    send(0xB0, 0, 1);
    send(0xB0, 32, 5);
    send(0xC0, 3);
    f.internals->RunProgramChangeTimer();
    EXPECT_STREQ("P03", f.internals->GetProgramName());

    f.settings.GetDefaultSettings()->SetProgramChangeChannel(-1);
    send(0xC0, 4);
    f.internals->RunProgramChangeTimer();
    EXPECT_STREQ("P03", f.internals->GetProgramName()) << "program changes off";
}

// On the instance's own loop, which sleeps until then, a program change from the audio thread is
// applied at once: that thread only raises the timer's flag, allocating nothing.
TEST(InternalsMIDI, AProgramChangeWakesTheInstancesOwnLoopWithoutAllocating)
{
    TempFolder folder;
    WriteBankPresets(folder);
    CInternalsTestSettings settings(folder);
    settings.GetDefaultSettings()->SetProgramChangeChannel(0);
    CAudioPluginDefinition definition;
    definition.filter = new CInternalsTestFilter;
    CAudioPluginInternalsBase internals(definition, &settings);
    HostParamCaptures hostInputs(internals.GetInputParams().GetCount());
    ConstHostParamCaptures hostOutputs;
    CInternalsFixture::CCountingCommand hostOutput;
    internals.Connect(&hostInputs, &hostOutputs, nullptr, &hostOutput);
    Zorvik::System::CEvent selected(false);
    ZorvikTest::CFunctionCommand onPreset([&] { selected.Set(); });
    internals.GetPresetChangedEvent()->AddListener(&onPreset);

    const CMIDIEvent programChange = MakeMIDIMessage(0xC0, 3);
    Zorvik::Audio::Plugin::CMIDICCMessage last;
    long long allocations = -1;
    std::thread audio([&] {
        Zorvik::Tests::AllocationCounter counter;
        internals.HandleMIDIEvent(programChange, last);
        allocations = counter.GetCount();
    });
    audio.join();
    EXPECT_EQ(allocations, 0);
    ASSERT_TRUE(selected.Wait(60000)); // a hang bound, generous for a loaded machine
    EXPECT_STREQ("P03", internals.GetProgramName());
    internals.GetPresetChangedEvent()->RemoveListener(&onPreset);
}

TEST(InternalsMIDI, ControlChangesDriveParametersInsideAnEditGesture)
{
    TempFolder folder;
    CInternalsFixture f(folder);
    auto& settings = f.internals->GetMIDIController().GetInputCCSettings();
    // "Gain" (0..4) on controller 20 of any channel; "Bypass" on controller 21 of channel 2.
    for (int i = 0; i < settings.GetCount(); ++i)
        settings.GetAt(i)->EnableMIDI(false);
    settings.GetAt(1)->EnableMIDI(true);
    settings.GetAt(1)->SetChannel(0);
    settings.GetAt(1)->SetNumber(20);
    settings.GetAt(1)->SetMin(0.0);
    settings.GetAt(1)->SetMax(4.0);
    settings.GetAt(0)->EnableMIDI(true);
    settings.GetAt(0)->SetChannel(2);
    settings.GetAt(0)->SetNumber(21);
    settings.GetAt(0)->SetMin(0.0);
    settings.GetAt(0)->SetMax(1.0);

    Zorvik::Audio::Plugin::CMIDICCMessage last;
    EXPECT_TRUE(f.internals->HandleMIDIEvent(MakeMIDIMessage(0xB5, 20, 127), last));
    EXPECT_EQ(4.0, f.Param(1).GetValue());
    EXPECT_TRUE(f.Param(1).IsCaptured());
    EXPECT_EQ(6, last.GetChannel());
    EXPECT_EQ(127, last.GetValue());
    f.internals->HandleMIDIEvent(MakeMIDIMessage(0xB5, 20, 0), last);
    EXPECT_EQ(0.0, f.Param(1).GetValue());

    f.internals->HandleMIDIEvent(MakeMIDIMessage(0xB0, 21, 127), last);
    EXPECT_EQ(0.0, f.Param(0).GetValue()) << "the bypass listens on channel 2 only";
    f.internals->HandleMIDIEvent(MakeMIDIMessage(0xB1, 21, 127), last);
    EXPECT_EQ(1.0, f.Param(0).GetValue()) << "MIDI can switch the bypass";

    EXPECT_FALSE(f.internals->HandleMIDIEvent(MakeMIDIMessage(0x90, 20, 100), last)) << "not a control change";
    f.internals->AdvanceMIDIEditTimers(1);
    EXPECT_FALSE(f.Param(1).IsCaptured()) << "the gesture ends after the edit length (1 sample before a set-up)";
}

TEST(InternalsMIDI, OutputValuesAreSentOnceAsControlChanges)
{
    TempFolder folder;
    CInternalsFixture f(folder);
    auto* setting = f.internals->GetMIDIController().GetOutputCCSettings().GetAt(0);
    CMIDIEvent event;
    setting->EnableMIDI(false);
    EXPECT_FALSE(f.internals->MakeOutputCCEvent(0, event)) << "MIDI off for that output";

    setting->EnableMIDI(true);
    setting->SetChannel(3);
    setting->SetNumber(12);
    setting->SetMin(0.0);
    setting->SetMax(10.0);
    struct Row {
        double level;
        bool sent;
        int value;
        const char* what;
    };
    const Row rows[] = {
        {10.0, true, 127, "the top of the range"},
        {10.0, false, 0, "the same value again sends nothing"},
        {25.0, false, 0, "above the range still 127, so nothing"},
        {0.0, true, 0, "the bottom"},
        {5.0, true, 64, "the middle, rounded"},
    };
    for (const Row& row : rows) {
        f.filter->outputLevel.level = row.level;
        EXPECT_EQ(row.sent, f.internals->MakeOutputCCEvent(0, event)) << row.what;
        if (!row.sent)
            continue;
        EXPECT_EQ(Zorvik::Audio::MIDI::MIDIEventUtils::kControlChange, Zorvik::Audio::MIDI::MIDIEventUtils::GetMessageType(event));
        EXPECT_EQ(3, Zorvik::Audio::MIDI::MIDIEventUtils::GetChannel(event));
        EXPECT_EQ(12, Zorvik::Audio::MIDI::MIDIEventUtils::GetData1(event));
        EXPECT_EQ(row.value, Zorvik::Audio::MIDI::MIDIEventUtils::GetData2(event)) << row.what;
    }
}
