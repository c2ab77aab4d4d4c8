// A mouse move routed by a light-widget adapter to a widget in a tree of 500
// (20 panels of 25 widgets, the widget in the middle of both), against a direct call of that
// widget's own mouse target with the event already in its coordinates (goal: at most 5). Run
// once, the program ends with the ratio.

#include "GUI/LightWidgetFixtures.h"
#include "RatioReporter.h"
#include "Zorvik/GUI/CLightWidgetAdapter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace Zorvik;
using GUI::Tests::CCountingDrawer;
using GUI::Tests::CTestMouseEvent;

constexpr int panelCount = 20;
constexpr int widgetsPerPanel = 25;
constexpr int widgetSide = 20;

// Panels side by side in a row, each a column of widgets.
struct CTree {
    CTree()
    {
        for (int p = 0; p < panelCount; ++p) {
            auto* panel = GUI::Tests::MakeWidget(new CCountingDrawer(Core::C2DSize(widgetSide, widgetSide * widgetsPerPanel)),
                                                 Core::C2DPoint(p * widgetSide, 0))
                              .release();
            root->AddChild(panel, true, nullptr);
            for (int w = 0; w < widgetsPerPanel; ++w) {
                auto* widget = GUI::Tests::MakeWidget(new CCountingDrawer(Core::C2DSize(widgetSide, widgetSide)),
                                                      Core::C2DPoint(0, w * widgetSide))
                                   .release();
                panel->AddChild(widget, true, nullptr);
                if (p == panelCount / 2 && w == widgetsPerPanel / 2)
                    target = widget;
            }
        }
    }
    ~CTree() { root->RemoveAllChildren(); }

    Core::C2DPoint PointInTarget() const
    {
        const Core::C2DPoint at = target->GetAbsolutePosition();
        return Core::C2DPoint(at.x + widgetSide / 2, at.y + widgetSide / 2);
    }

    GUI::Tests::CTestHost host;
    std::unique_ptr<GUI::LightWidgets::CGraphicsLightWidget> root = GUI::Tests::MakeWidget(
        new CCountingDrawer(Core::C2DSize(panelCount * widgetSide, widgetsPerPanel * widgetSide), true));
    GUI::CLightWidgetAdapter adapter{root.get(), false};
    GUI::ILightWidget* target = nullptr;
};

void DirectMove(benchmark::State& state)
{
    CTree tree;
    const CTestMouseEvent event(Core::C2DPoint(widgetSide / 2, widgetSide / 2));
    GUI::IMouseTarget* target = tree.target->GetMouseTarget();
    for (auto _ : state)
        target->OnMouseMove(event);
}

void RoutedMove(benchmark::State& state)
{
    CTree tree;
    tree.adapter.CreateInWidget(tree.host.hostWidget);
    GUI::IMouseTarget& routing = *tree.adapter.GetMouseTarget();
    const CTestMouseEvent event(tree.PointInTarget());
    routing.OnMouseEnter(event);
    if (!tree.target->IsMouseOver())
        state.SkipWithError("the move does not reach the widget");
    for (auto _ : state)
        routing.OnMouseMove(event);
}

} // namespace

BENCHMARK(DirectMove)->Repetitions(5);
BENCHMARK(RoutedMove)->Repetitions(5);

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true}, [&](const auto& reporter) {
        reporter.PrintRatio("Mouse move routed to a widget in a tree of 500 / its own mouse target",
                            "RoutedMove/repeats:5", "DirectMove/repeats:5", 5);
    });
}
