// A parameter change and the repaint that follows (the queue pumped until idle) in a skin
// window holding 64 film-strip knobs, against the same in a skin holding that knob alone: a
// knob's invalidation must reach the window as its own rectangle, so that only it is redrawn
// (goal: at most 1.5). Run once, the program ends with the ratio.

#include "CountedLoop.h"
#include "RatioReporter.h"

#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/UI/CGUISkinWidget.h"

#include "BmpFile.h"
#include "GUI/TestWidget.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace Zorvik;

constexpr int kSide = 48;
constexpr int kFrames = 64;

// A strip of 64 grey frames of 48 x 48, in the temporary folder.
std::string WriteStrip()
{
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < kSide * kFrames; ++y) {
        const auto grey = static_cast<std::uint8_t>(255 - 4 * (y / kSide));
        for (int x = 0; x < kSide; ++x)
            rows.insert(rows.end(), {grey, grey, grey});
    }
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "zorvik-skinui-bench-knob.bmp";
    std::ofstream(path, std::ios::binary) << Tests::MakeBmpFile(kSide, kSide * kFrames, 24, rows);
    return path.string();
}

// Rows of eight knobs over parameters p0, p1, ... in a skin window shown in a host window.
class CKnobSkin {
public:
    explicit CKnobSkin(int knobs)
    {
        CTestWidget::RegisterClass();
        m_top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 0, 0,
                                         8 * kSide, 8 * kSide, nullptr, nullptr, nullptr, &m_window);
        for (int index = 0; index < knobs; ++index) {
            auto* param = new DataModel::Objects::CCaptureParam;
            param->GetWritableInfo().SetType(2);
            param->GetWritableInfo().SetMax(1.0);
            std::string name = "p";
            name += std::to_string(index);
            m_skin.GetSkinData().GetModel().AddCaptureParam(name.c_str(), param, nullptr, true);
            m_params.push_back(param);
        }
        const std::string strip = WriteStrip();
        std::string text = "<SKIN>";
        for (int index = 0; index < knobs; ++index) {
            if (index % 8 == 0)
                text += index == 0 ? "<ROW>" : "</ROW><ROW>";
            text += "<IMAGE_PARAM_KNOB images_count=\"64\" param_id=\"p";
            text += std::to_string(index);
            text += "\" image=\"" + strip + "\"/>";
        }
        text += "</ROW></SKIN>";
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "zorvik-skinui-bench-skin.xml";
        std::ofstream(path) << text;
        m_skin.SetReportLoadingMessages(false);
        m_built = m_skin.LoadSkin(path.string().c_str(), 1.0) && m_skin.CreateInWindow(m_top);
        m_driver.PumpUntilIdle();
    }
    ~CKnobSkin()
    {
        m_skin.DestroySystemObject();
        Platform::DestroyWindow(m_top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    bool IsBuilt() const { return m_built; }
    // The first knob turns; the window repaints what changed.
    void Turn(double value)
    {
        m_params.front()->SetValue(value);
        m_driver.PumpUntilIdle();
    }

private:
    Platform::Headless::CHeadlessDriver m_driver;
    CTestWidget m_window;
    Platform::HWND m_top = nullptr;
    AppEngine::CGUISkinWidget m_skin;
    std::vector<DataModel::Objects::CCaptureParam*> m_params;
    bool m_built = false;
};

void TurnKnob(benchmark::State& state)
{
    CKnobSkin skin(static_cast<int>(state.range(0)));
    if (!skin.IsBuilt()) {
        state.SkipWithError("the skin did not build");
        return;
    }
    int step = 0;
    ZorvikBench::CCountedLoop counted(state, "TurnKnob/" + std::to_string(state.range(0)));
    for (auto _ : counted)
        skin.Turn(static_cast<double>(++step % kFrames) / (kFrames - 1));
}

} // namespace

BENCHMARK(TurnKnob)->Arg(1)->Arg(64)->Unit(benchmark::kMicrosecond)->Repetitions(5);

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true}, [&](const auto& reporter) {
        reporter.PrintRatioWithoutGoal("knob turned in a skin of 64 knobs / of one knob", "TurnKnob/64/repeats:5",
                                       "TurnKnob/1/repeats:5", ZorvikBench::kCountedElsewhere);
    });
}
