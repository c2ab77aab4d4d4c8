// A skin window opened as an editor opens it (the skin loaded, its window made and drawn) with a
// 3-D view of a grid beside its pictures, against the same skin without the view. No goal: the
// times are reported as measured; the view's share is its GL context and its first frames on
// the software rasteriser (the process's first view also opens the GL libraries).

#include "RatioReporter.h"

#include "Zorvik/SkinEngine/UI/CGUISkinWidget.h"
#include "Zorvik/SkinEngine/UI/OpenGL/SkinUIOpenGL.h"

#include "GUI/TestWidget.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace Zorvik;

std::string WriteSkin(bool view)
{
    std::string text = "<SKIN><PARAM id=\"axis\" max=\"1\"/><ROW>";
    for (const char* colour : {"#ff0000", "#00ff00", "#0000ff"})
        text += std::string("<svg width=\"40\" height=\"40\"><rect width=\"40\" height=\"40\" fill=\"") + colour
                + "\"/></svg>";
    if (view)
        text += "<VIEW_3D width=\"200\" height=\"200\"><GRID_3D x_param_info_id=\"axis\" y_param_info_id=\"axis\" "
                "z_param_info_id=\"axis\"/></VIEW_3D>";
    text += "</ROW></SKIN>";
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / (view ? "zorvik-view3d-bench.xml" : "zorvik-view3d-bench-none.xml");
    std::ofstream(path) << text;
    return path.string();
}

void OpenSkin(benchmark::State& state)
{
    static const bool registered = (AppEngine::RegisterSkinUIOpenGL(), true);
    const std::string path = WriteSkin(state.range(0) != 0);
    Platform::Headless::CHeadlessDriver driver;
    CTestWidget::RegisterClass();
    CTestWidget window;
    const Platform::HWND top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "",
                                                        Platform::WS_POPUP | Platform::WS_VISIBLE, 0, 0, 400, 300,
                                                        nullptr, nullptr, nullptr, &window);
    for (auto _ : state) {
        AppEngine::CGUISkinWidget skin;
        skin.SetReportLoadingMessages(false);
        if (!registered || !skin.LoadSkin(path.c_str(), 1.0) || !skin.CreateInWindow(top)) {
            state.SkipWithError("the skin did not open");
            break;
        }
        driver.PumpUntilIdle();
        state.PauseTiming();
        skin.DestroySystemObject();
        state.ResumeTiming();
    }
    Platform::DestroyWindow(top);
    Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
}

} // namespace

BENCHMARK(OpenSkin)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {}, [&](const auto& reporter) {
        reporter.PrintMilliseconds("skin with a 3-D view opened", "OpenSkin/1/iterations:10");
        reporter.PrintMilliseconds("the same skin without the view opened", "OpenSkin/0/iterations:10");
    });
}
