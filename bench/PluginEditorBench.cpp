// What the MIDI side pays for a user interface watching the last control change: writes to
// the plug-in's message with a last-message proxy listening, against the same writes with no
// listener. The program ends with the ratio of the two (goal: at most 1.5), taken from runs
// of both in alternation.
// A control's MIDI setup window opened the first time (the window, its private model and its
// controls made), made again after it was closed, and shown again while it is open.
// The editor's presets menu of 1,000 presets in 10 folders against 100 presets in one: the
// folder walk and the numbering are linear (goal: at most 12).
// The settings dialog's "Control Input" page of 200 parameters against 20: a row's controls
// cost the same however many rows there are (goal: at most 12); and the time to open the
// preset settings dialog on that page with 200 parameters.

#include "AllocationCounter.h"
#include "CountedLoop.h"
#include "RatioReporter.h"

#include "GUI/TestWidget.h"
#include "PluginEditor/MemoryPresets.h"
#include "PluginEditor/TestParams.h"
#include "Zorvik/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Zorvik/Audio/Plugin/CGUIConnections.h"
#include "Zorvik/Audio/Plugin/CMIDICCMessage.h"
#include "Zorvik/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"
#include "Zorvik/Audio/Plugin/CMIDICCSetting.h"
#include "Zorvik/Audio/Plugin/Editor/CConstMIDICCMessageTimerProxy.h"
#include "Zorvik/Audio/Plugin/Editor/CGUIControlSetupDialog.h"
#include "Zorvik/Core/CCapture.h"
#include "Zorvik/Audio/Plugin/Editor/CPluginSettingsDialog.h"
#include "Zorvik/Core/TValue.h"
#include "Zorvik/GUI/CPopupMenu.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/Windows.h"
#include "Zorvik/System/ITimerProvider.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

using Zorvik::Audio::Plugin::CConstMIDICCMessageTimerProxy;
using Zorvik::Audio::Plugin::CMIDICCMessage;

// Keeps the proxy's timer and never ticks it: only the MIDI side is measured.
class CIdleTimers : public Zorvik::System::ITimerProvider {
public:
    bool AddTimer(std::int32_t, Zorvik::Core::ICommand*) override { return true; }
    void RemoveTimer(Zorvik::Core::ICommand* command, bool destroy) override
    {
        if (destroy)
            delete command;
    }
};

// Every write changes the value, so both events of the message notify.
void WriteControlChanges(benchmark::State& state, CMIDICCMessage& message)
{
    int value = 0;
    Zorvik::Tests::AllocationCounter allocations;
    for (auto _ : state) {
        value = (value + 1) & 127;
        message.SetValue(value);
    }
    state.counters["allocations"] = static_cast<double>(allocations.GetCount());
    benchmark::DoNotOptimize(message.GetValue());
}

void ControlChangeWithoutListeners(benchmark::State& state)
{
    CMIDICCMessage message;
    WriteControlChanges(state, message);
}

void ControlChangeWatchedByLastMessageProxy(benchmark::State& state)
{
    CMIDICCMessage message;
    CIdleTimers timers;
    CConstMIDICCMessageTimerProxy proxy(&message, &timers);
    WriteControlChanges(state, message);
}

// Processor time of this thread: the writes are single-thread work, and a busy machine
// disturbs it less than it does the clock on the wall.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double TimeControlChanges(CMIDICCMessage& message)
{
    constexpr int kWrites = 1000000;
    const double begin = ThreadSeconds();
    for (int i = 0; i < kWrites; ++i)
        message.SetValue(i & 127);
    benchmark::DoNotOptimize(message.GetValue());
    return ThreadSeconds() - begin;
}

// Rounds of both kinds of writes side by side, each round's ratio on its own, the median
// counts: a load that comes and goes weighs on both sides of a round alike.
void PrintWatchedRatio()
{
    CMIDICCMessage plain;
    CMIDICCMessage watched;
    CIdleTimers timers;
    CConstMIDICCMessageTimerProxy proxy(&watched, &timers);
    std::vector<double> ratios;
    for (int round = 0; round < 9; ++round) {
        const bool plainFirst = round % 2 == 0;
        const double first = TimeControlChanges(plainFirst ? plain : watched);
        const double second = TimeControlChanges(plainFirst ? watched : plain);
        ratios.push_back(plainFirst ? second / first : first / second);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("control change watched by a last-message proxy / without listeners: %.2f (goal: at most 1.5)\n",
                ratios[ratios.size() / 2]);
}

// The presets menu, numbered (program change on every channel), of presets spread evenly over
// the folders of the user's presets.
void BuildPresetsMenu(benchmark::State& state)
{
    const int presetCount = static_cast<int>(state.range(0));
    const int folderCount = static_cast<int>(state.range(1));
    Platform::Headless::CHeadlessDriver driver;
    ZorvikTest::CMemoryPresets presets;
    for (int i = 0; i < presetCount; ++i)
        presets.AddUser("Folder " + std::to_string(i % folderCount), "Preset " + std::to_string(i));
    Zorvik::Audio::Plugin::CAudioPluginDefaultSettings settings(nullptr);
    settings.SetProgramChangeChannel(0);
    Zorvik::Audio::Plugin::CGUIConnections record;
    record.presetsManager = &presets;
    record.defaultSettings = &settings;
    Zorvik::Audio::Plugin::CAudioPluginSkinGUI editor(driver.GetHomeFolder().c_str());
    editor.Connect(&record);
    for (auto _ : state) {
        Zorvik::GUI::CPopupMenu menu;
        editor.BuildPresetsMenu(menu);
        benchmark::DoNotOptimize(menu.GetItemCount());
    }
    editor.Connect(nullptr);
}

// What opening the setup window takes: 0 the first time, 1 again once closed, 2 again while open.
void OpenControlSetup(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    Platform::Headless::CHeadlessDriver driver;
    const Platform::HWND host = driver.CreateHostWindow(0, 0, 400, 300);
    CMIDICCMessage message;
    Zorvik::Audio::Plugin::CMIDICCSetting setting;
    Zorvik::DataModel::Objects::CParamInfo description(2, -60.0, 12.0, 0.0, "Gain", "dB");
    Zorvik::Core::CCapture gestures;
    const auto open = [&](Zorvik::Audio::Plugin::CGUIControlSetupDialog& dialog) {
        if (!dialog.IsCreated()) {
            dialog.Show(false);
            dialog.Create(host);
        }
        dialog.SetPosition(Zorvik::Core::C2DPoint(100, 100));
        dialog.Show(true);
        driver.PumpUntilIdle();
    };
    Zorvik::Audio::Plugin::CGUIControlSetupDialog reused(setting, message, description, gestures, false);
    open(reused);
    for (auto _ : state) {
        if (kind == 0) {
            Zorvik::Audio::Plugin::CGUIControlSetupDialog dialog(setting, message, description, gestures, false);
            open(dialog);
            state.PauseTiming();
            dialog.DestroySystemObject();
            state.ResumeTiming();
            continue;
        }
        if (kind == 1) {
            state.PauseTiming();
            reused.DestroySystemObject();
            state.ResumeTiming();
        }
        open(reused);
    }
    reused.DestroySystemObject();
    Platform::DestroyWindow(host);
}

// A shown host window, parameters with their settings and the last control change received.
class CSettingsPageBench {
public:
    explicit CSettingsPageBench(int count)
    {
        CTestWidget::RegisterClass();
        m_host = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 0,
                                          0, 800, 600, nullptr, nullptr, nullptr, &m_hostWidget);
        m_params.Resize(count);
        m_settings.GetVector().Resize(count, true);
        m_outputParams.Resize(1);
        m_outputSettings.GetVector().Resize(1, true);
    }
    ~CSettingsPageBench()
    {
        Platform::DestroyWindow(m_host);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }
    CSettingsPageBench(const CSettingsPageBench&) = delete;
    CSettingsPageBench& operator=(const CSettingsPageBench&) = delete;

    // The page made in the shown host window as the dialog's tab makes it, then closed.
    void BuildInputPage()
    {
        Zorvik::Audio::Plugin::CMIDICCSettingsPane page(m_message, m_params, m_settings, &m_useGlobal);
        page.SetSize(Zorvik::Core::C2DSize(695, 510));
        page.CreateInWidget(m_hostWidget);
        m_driver.PumpUntilIdle();
        benchmark::DoNotOptimize(page.GetRows().size());
    }
    // "Preset Settings..." opened on its "Control Input" page and drawn, then closed.
    void OpenPresetSettings()
    {
        Zorvik::Audio::Plugin::CPluginSettingsDialog dialog(m_message, m_skinPath, m_params, m_settings, m_outputParams,
                                                            m_outputSettings, nullptr, &m_useGlobal, &m_useGlobal,
                                                            &m_useGlobal);
        // As the editor opens it: made hidden, shown on its page.
        dialog.Show(false);
        dialog.Create(m_host);
        dialog.SelectTab(1);
        dialog.Show(true);
        m_driver.PumpUntilIdle();
        benchmark::DoNotOptimize(dialog.GetInputPage().GetRows().size());
    }

private:
    Platform::Headless::CHeadlessDriver m_driver;
    CTestWidget m_hostWidget;
    Platform::HWND m_host = nullptr;
    Zorvik::Audio::Plugin::CMIDICCMessage m_message;
    Zorvik::DataModel::CCaptureText m_skinPath{"/nowhere/skin.xml"};
    ZorvikTest::CTestParams m_params;
    ZorvikTest::CTestSettings m_settings;
    ZorvikTest::CTestParams m_outputParams;
    ZorvikTest::CTestSettings m_outputSettings;
    Zorvik::Core::TValue<bool> m_useGlobal{false};
};

void BuildControlInputPage(benchmark::State& state)
{
    CSettingsPageBench bench(static_cast<int>(state.range(0)));
    ZorvikBench::CCountedLoop counted(state, "BuildControlInputPage/" + std::to_string(state.range(0)));
    for (auto _ : counted)
        bench.BuildInputPage();
}

void OpenPresetSettingsOnControlInput(benchmark::State& state)
{
    CSettingsPageBench bench(static_cast<int>(state.range(0)));
    for (auto _ : state)
        bench.OpenPresetSettings();
}

} // namespace

BENCHMARK(OpenControlSetup)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildControlInputPage)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenPresetSettingsOnControlInput)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(ControlChangeWithoutListeners);
BENCHMARK(ControlChangeWatchedByLastMessageProxy);
BENCHMARK(BuildPresetsMenu)->Args({100, 1})->Args({1000, 10})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {}, [&](const ZorvikBench::CRatioReporter& reporter) {
        PrintWatchedRatio();
        reporter.PrintRatio("presets menu of 1,000 presets in 10 folders / of 100 in one", "BuildPresetsMenu/1000/10",
                            "BuildPresetsMenu/100/1", 12.0);
        reporter.PrintRatioWithoutGoal("Control Input page of 200 parameters / of 20", "BuildControlInputPage/200",
                                       "BuildControlInputPage/20", ZorvikBench::kCountedElsewhere);
        reporter.PrintMilliseconds("\"Preset Settings...\" opened on \"Control Input\" with 200 parameters",
                                   "OpenPresetSettingsOnControlInput/200");
    });
}
