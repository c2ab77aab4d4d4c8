// A sub-skin given a new source, against the same skin file loaded into a skin window, headless:
// a BRENZ_WIDGET whose ".src" is written alternately with two copies of one skin, pumped until
// idle, against a skin window loading that skin, made, drawn and destroyed (goal: at most 1.5).

#include "RatioReporter.h"

#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/UI/CGUISkinWidget.h"

#include "GUI/TestWidget.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "TempFolder.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Zorvik;

// Two rows of pictures and texts over the sub-skin's own parameter.
std::string Content()
{
    std::string text = "<MODEL><PARAM id=\"level\" max=\"1\"/></MODEL>";
    for (int row = 0; row < 2; ++row) {
        text += "<ROW>";
        for (int column = 0; column < 8; ++column)
            text += "<COLUMN><svg width=\"24\" height=\"24\"><rect width=\"24\" height=\"24\" fill=\"#3080c0\"/></svg>"
                    "<TEXT text=\"Band " + std::to_string(row * 8 + column) + "\"/></COLUMN>";
        text += "</ROW>";
    }
    return "<SKIN>" + text + "</SKIN>";
}

// A host window and its skin window, on the headless back-end.
class CSkinHost {
public:
    CSkinHost()
    {
        CTestWidget::RegisterClass();
        m_top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 0, 0,
                                         640, 240, nullptr, nullptr, nullptr, &m_window);
        m_first = m_folder.WriteFile("one.xml", Content());
        m_folder.WriteFile("two.xml", Content());
        m_skin.SetReportLoadingMessages(false);
    }
    ~CSkinHost()
    {
        m_skin.DestroySystemObject();
        Platform::DestroyWindow(m_top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    // Loads a skin embedding the first copy; its ".src" is then the sub-skin's source.
    bool ShowSubSkin()
    {
        const std::string path = m_folder.WriteFile("main.xml", "<SKIN><BRENZ_WIDGET id=\"s\" src=\"one.xml\"/></SKIN>");
        m_skin.GetSkinData().GetModel().GetUsedNames()->AddName("s.src");
        const bool loaded = m_skin.LoadSkin(path.c_str(), 1.0) && m_skin.CreateInWindow(m_top);
        m_driver.PumpUntilIdle();
        m_source = m_skin.GetSkinData().GetModel().GetObjects()->GetString("s.src", false);
        return loaded && m_source != nullptr;
    }
    void SwapSource(int step)
    {
        m_source->SetValue(step % 2 == 0 ? "one.xml" : "two.xml");
        m_driver.PumpUntilIdle();
    }
    bool LoadWindow()
    {
        const bool loaded = m_skin.LoadSkin(m_first.c_str(), 1.0) && m_skin.CreateInWindow(m_top);
        m_driver.PumpUntilIdle();
        m_skin.DestroySystemObject();
        return loaded;
    }

private:
    Tests::TempFolder m_folder;
    Platform::Headless::CHeadlessDriver m_driver;
    CTestWidget m_window;
    Platform::HWND m_top = nullptr;
    AppEngine::CGUISkinWidget m_skin;
    std::string m_first;
    DataModel::Objects::ICaptureString* m_source = nullptr;
};

void SubSkinNewSource(benchmark::State& state)
{
    CSkinHost host;
    if (!host.ShowSubSkin()) {
        state.SkipWithError("the sub-skin did not load");
        return;
    }
    int step = 0;
    for (auto _ : state)
        host.SwapSource(++step);
}
BENCHMARK(SubSkinNewSource)->Unit(benchmark::kMillisecond)->Repetitions(5);

void SkinWindowLoad(benchmark::State& state)
{
    CSkinHost host;
    for (auto _ : state) {
        if (!host.LoadWindow()) {
            state.SkipWithError("the skin did not load");
            return;
        }
    }
}
BENCHMARK(SkinWindowLoad)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true}, [&](const auto& reporter) {
        reporter.PrintRatio("a loaded BRENZ_WIDGET given a new '.src' and pumped until idle / the same skin file loaded "
                            "into a skin window",
                            "SubSkinNewSource/repeats:5", "SkinWindowLoad/repeats:5", 1.5);
    });
}
