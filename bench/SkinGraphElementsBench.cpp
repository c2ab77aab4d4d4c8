// A curve graph of 1,024 samples (256 pixels at 4 samples per pixel) redrawn after its curve
// changed, in a skin window of 16 such graphs over 16 curves, against the same in a skin
// window of that graph alone, headless: only the changed graph may be drawn again (goal: at
// most 1.5).

#include "RatioReporter.h"

#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/Math/IFunction.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/UI/CGUISkinWidget.h"

#include "GUI/TestWidget.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "TempFolder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace Zorvik;

constexpr int kGraphWidth = 256, kGraphHeight = 64;

class CWave : public virtual Math::IFunction {
public:
    explicit CWave(double phase) : m_phase(phase) {}
    // Values stay within 0.1 and 0.9, inside the 0 to 1 range that CGraphSkin gives the y axis.
    double Evaluate(double x) const override { return 0.5 + 0.4 * std::sin(x * 12.0 + m_phase); }
    IFunction* Clone() const override { return new CWave(m_phase); }
    const char* GetTypeGUID() const override { return "{7A1C0E52-9B3D-4E6F-8A21-3C5D7E9F0B14}"; }
    // Nothing is written and success is reported, so the phase does not survive a round trip
    // through a stream; Clone is what carries it over.
    bool SerializeTo(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(const Serialization::IReadDataStream&) override { return true; }

private:
    double m_phase;
};

// Rows of four graphs over the curves c0, c1, ... in a skin window shown in a host window.
class CGraphSkin {
public:
    // Expects at least one graph: the first index opens the first row, and Change uses the front
    // curve.
    explicit CGraphSkin(int graphs)
    {
        CTestWidget::RegisterClass();
        // Four graphs each way make 1024 by 256 pixels, which 16 graphs fill. The single-graph run
        // uses the same window size, so the two runs differ in the number of graphs only.
        m_top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 0, 0,
                                         4 * kGraphWidth, 4 * kGraphHeight, nullptr, nullptr, nullptr, &m_window);
        std::string text = "<SKIN>";
        for (int index = 0; index < graphs; ++index) {
            auto* curve = new DataModel::Objects::CCaptureCurve(&m_waves[0], 0);
            curve->GetWritableInfo().SetXInfo(DataModel::Objects::CParamInfo(2, 0, 1));
            curve->GetWritableInfo().SetYInfo(DataModel::Objects::CParamInfo(2, 0, 1));
            const std::string name = "c" + std::to_string(index);
            // The curve is registered before LoadSkin reads the text that refers to it by
            // curve_id.
            m_skin.GetSkinData().GetModel().AddCurve(name.c_str(), curve, nullptr, true);
            m_curves.push_back(curve);
            // Indices 4, 8 and 12 close one row and open the next; the last row is closed after
            // the loop.
            if (index % 4 == 0)
                text += index == 0 ? "<ROW>" : "</ROW><ROW>";
            text += "<CURVE_GRAPH curve_id=\"" + name + "\" color=\"#FFFFFF\" sample_rate=\"4\" width=\"" +
                    std::to_string(kGraphWidth) + "\" height=\"" + std::to_string(kGraphHeight) + "\"/>";
        }
        text += "</ROW></SKIN>";
        const std::string path = m_folder.WriteFile("graphs.xml", text);
        m_skin.SetReportLoadingMessages(false);
        m_built = m_skin.LoadSkin(path.c_str(), 1.0) && m_skin.CreateInWindow(m_top);
        // Handles the pending work of building and showing the window here, so that it does not
        // fall into the first timed change.
        m_driver.PumpUntilIdle();
    }
    // The skin goes before its host window, and the window class last, once no window uses it. The
    // driver is a member, so it outlives this body.
    ~CGraphSkin()
    {
        m_skin.DestroySystemObject();
        Platform::DestroyWindow(m_top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    bool IsBuilt() const { return m_built; }
    // The first graph's curve takes the other wave; the window repaints.
    void Change(int step)
    {
        // The curves start with wave 0 and the benchmark's first step is 1, so each call brings in
        // the wave not currently set: 1, 0, 1 and so on.
        m_curves.front()->SetValue(m_waves[step % 2]);
        m_driver.PumpUntilIdle();
    }

private:
    // Members are destroyed in reverse order, so the waves, the driver and the host widget outlive
    // the skin.
    CWave m_waves[2] = {CWave(0.0), CWave(1.5)};
    Tests::TempFolder m_folder;
    Platform::Headless::CHeadlessDriver m_driver;
    CTestWidget m_window;
    Platform::HWND m_top = nullptr;
    AppEngine::CGUISkinWidget m_skin;
    std::vector<DataModel::Objects::CCaptureCurve*> m_curves;
    bool m_built = false;
};

void RedrawChangedGraph(benchmark::State& state)
{
    CGraphSkin skin(static_cast<int>(state.range(0)));
    if (!skin.IsBuilt()) {
        state.SkipWithError("the skin did not build");
        return;
    }
    int step = 0;
    for (auto _ : state)
        skin.Change(++step);
}
BENCHMARK(RedrawChangedGraph)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true}, [&](const auto& reporter) {
        // These names are built from the function, its Arg and its Repetitions, and must change
        // together with the registration above.
        reporter.PrintRatio("a 1,024-point CURVE_GRAPH redrawn after its curve changed, in a skin of 16 graphs / alone",
                            "RedrawChangedGraph/16/repeats:5", "RedrawChangedGraph/1/repeats:5", 1.5);
    });
}
