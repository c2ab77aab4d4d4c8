// Two measures of the slider, meter, button and switch elements, headless:
// - a slider dragged by one pixel and the repaint that follows in a skin window holding 64
//   sliders, against the same in a skin holding that slider alone: the drag must redraw the
//   slider only (goal: at most 1.5, as for the knob);
// - a skin of 500 such elements over 500 parameters and 4 shared pictures loaded into a skin
//   widget without a window (pre-parse, main pass, link, layout), against the same text through
//   the skin parser with one command per element name that does nothing (goal: at most 15).
//   The pictures are loaded once each: the resources manager keeps them for the others.

#include "CountedLoop.h"
#include "RatioReporter.h"

#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/UI/CGUISkinWidget.h"

#include "GUI/TestWidget.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "SkinUI/StripFiles.h"
#include "TempFolder.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace Zorvik;

constexpr int kTrackWidth = 16, kTrackHeight = 100, kThumbSide = 16;

const Tests::TempFolder& Folder()
{
    static const Tests::TempFolder folder;
    return folder;
}

// The attributes of a vertical slider's pictures: a grey track and a white thumb.
const std::string& SliderPictures()
{
    static const std::string pictures =
        "image=\"" + WriteStripFile(Folder(), "track.bmp", kTrackWidth, kTrackHeight, {0x606060}) +
        "\" thumb_image=\"" + WriteStripFile(Folder(), "thumb.bmp", kThumbSide, kThumbSide, {0xFFFFFF}) + "\"";
    return pictures;
}

// Rows of eight sliders over parameters p0, p1, ... in a skin window shown in a host window.
class CSliderSkin {
public:
    explicit CSliderSkin(int sliders)
    {
        CTestWidget::RegisterClass();
        m_top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 0, 0,
                                         8 * kTrackWidth, 8 * (kTrackHeight + kThumbSide), nullptr, nullptr, nullptr,
                                         &m_window);
        std::string text = "<SKIN>";
        for (int index = 0; index < sliders; ++index) {
            auto* param = new DataModel::Objects::CCaptureParam;
            param->GetWritableInfo().SetType(2);
            param->GetWritableInfo().SetMax(1.0);
            const std::string name = "p" + std::to_string(index);
            m_skin.GetSkinData().GetModel().AddCaptureParam(name.c_str(), param, nullptr, true);
            if (index % 8 == 0)
                text += index == 0 ? "<ROW>" : "</ROW><ROW>";
            text += "<IMAGE_PARAM_SLIDER param_id=\"" + name + "\" " + SliderPictures() + "/>";
        }
        text += "</ROW></SKIN>";
        const std::string path = Folder().WriteFile("sliders.xml", text);
        m_skin.SetReportLoadingMessages(false);
        m_built = m_skin.LoadSkin(path.c_str(), 1.0) && m_skin.CreateInWindow(m_top);
        m_driver.PumpUntilIdle();
        // Held on the middle of the first slider's track, which jumps there.
        m_driver.MoveMouse(kTrackWidth / 2, kTrackHeight / 2);
        m_driver.PressButton(Platform::Headless::CHeadlessDriver::kLeft);
        m_driver.PumpUntilIdle();
    }
    ~CSliderSkin()
    {
        m_driver.ReleaseButton(Platform::Headless::CHeadlessDriver::kLeft);
        m_driver.PumpUntilIdle();
        m_skin.DestroySystemObject();
        Platform::DestroyWindow(m_top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    bool IsBuilt() const { return m_built; }
    // The pointer moves by a pixel along the track; the thumb follows and the window repaints.
    void Drag(int offset)
    {
        m_driver.MoveMouse(kTrackWidth / 2, kTrackHeight / 2 + offset);
        m_driver.PumpUntilIdle();
    }

private:
    Platform::Headless::CHeadlessDriver m_driver;
    CTestWidget m_window;
    Platform::HWND m_top = nullptr;
    AppEngine::CGUISkinWidget m_skin;
    bool m_built = false;
};

void DragSlider(benchmark::State& state)
{
    CSliderSkin skin(static_cast<int>(state.range(0)));
    if (!skin.IsBuilt()) {
        state.SkipWithError("the skin did not build");
        return;
    }
    int step = 0;
    for (auto _ : state)
        skin.Drag(++step % 2);
}
BENCHMARK(DragSlider)->Arg(1)->Arg(64)->Unit(benchmark::kMicrosecond)->Repetitions(5);

const char* const kElementNames[] = {"IMAGE_PARAM_SLIDER", "IMAGE_PARAM_LINEAR_METER", "IMAGE_PARAM_BUTTON",
                                     "IMAGE_PARAM_TOGGLE_SWITCH"};

// 125 of each element, each over a parameter of its own declared in the skin, one picture for
// each kind of element.
const std::string& ElementsSkin()
{
    static const std::string text = [] {
        const std::string slider =
            "image=\"" + WriteStripFile(Folder(), "bar.bmp", kTrackWidth, kTrackHeight, {0x606060}) + "\"";
        const std::string meter = "image=\"" + WriteStripFile(Folder(), "meter.bmp", 8, 100, {0x202020}) + "\"";
        const std::string button =
            "images_count=\"2\" image=\"" + WriteStripFile(Folder(), "button.bmp", 20, 20, {0x404040, 0x808080}) + "\"";
        const std::string toggle = "image=\"" + WriteStripFile(Folder(), "switch.bmp", 20, 20, {0xA0A0A0}) + "\"";
        const std::string pictures[] = {slider, meter, button, toggle};
        std::string skin = "<SKIN>";
        for (int index = 0; index < 500; ++index)
            skin += "<PARAM id=\"p" + std::to_string(index) + "\" min=\"0\" max=\"1\"/>";
        for (int index = 0; index < 500; ++index) {
            if (index % 25 == 0)
                skin += index == 0 ? "<ROW>" : "</ROW><ROW>";
            skin += std::string("<") + kElementNames[index % 4] + " param_id=\"p" + std::to_string(index) + "\" " +
                    pictures[index % 4] + "/>";
        }
        return skin + "</ROW></SKIN>";
    }();
    return text;
}

void LoadElementsSkin(benchmark::State& state)
{
    Platform::Headless::CHeadlessDriver driver;
    const std::string path = Folder().WriteFile("elements.xml", ElementsSkin());
    AppEngine::CGUISkinWidget skin;
    // A load that reports anything shows its report, which says why it failed.
    ZorvikBench::CCountedLoop counted(state, "LoadElementsSkin");
    for (auto _ : counted) {
        if (!skin.LoadSkin(path.c_str(), 1.0) || !driver.GetMessageBoxes().GetShown().empty()) {
            const auto shown = driver.GetMessageBoxes().GetShown();
            state.SkipWithError(shown.empty() ? "the skin did not load" : shown.back().text.c_str());
            return;
        }
        state.PauseTiming();
        {
            const ZorvikBench::CUncountedPart uncounted;
            skin.Unload();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(LoadElementsSkin)->Unit(benchmark::kMillisecond);

class CNoOpElement : public AppEngine::CSkinParser::IStartElementCommand {
public:
    bool Execute(const Containers::IConstNamedAttributes&) override { return true; }
};

void ParseElementsSkin(benchmark::State& state)
{
    CoreUtilities::CMemMessageLog log;
    AppEngine::CSkinParser parser(&log);
    for (const char* name : {"SKIN", "PARAM", "ROW"})
        parser.RegisterStartElementCommand(name, new CNoOpElement);
    for (const char* name : kElementNames)
        parser.RegisterStartElementCommand(name, new CNoOpElement);
    const std::string& text = ElementsSkin();
    ZorvikBench::CCountedLoop counted(state, "ParseElementsSkin");
    for (auto _ : counted)
        benchmark::DoNotOptimize(parser.ParseText(text.c_str()));
}
BENCHMARK(ParseElementsSkin)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true}, [&](const auto& reporter) {
        reporter.PrintRatio("slider dragged in a skin of 64 sliders / of one slider", "DragSlider/64/repeats:5",
                            "DragSlider/1/repeats:5", 1.5);
        reporter.PrintMilliseconds("500-element skin loaded", "LoadElementsSkin");
        reporter.PrintRatioWithoutGoal("500-element skin loaded / its text parsed", "LoadElementsSkin",
                                       "ParseElementsSkin", ZorvikBench::kCountedElsewhere);
    });
}
