#pragma once

#include "Zorvik/DataModel/Controls/CCurveViewer.h"
#include "Zorvik/DataModel/GUIWidgets/CGUICurveOverTimeColorMapDrawer.h"
#include "Zorvik/GUI/CLightWidget.h"

namespace Zorvik::System {
class ITimerProvider;
}

namespace Zorvik::DataModel::GUIWidgets {

// A curve's recent history in colours (a spectrum over time, say), moved on by a timer of the
// skin's timer provider; it takes no input.
class CGUICurveOverTimeColorMap : public GUI::CLightWidget {
public:
    // Neither the timer provider nor the curve is owned; either may be null. The counter is the
    // time base, the system's when null.
    CGUICurveOverTimeColorMap(System::ITimerProvider* timers, Objects::IConstCaptureCurve* curve = nullptr,
                              const System::IPerformanceCounter* counter = nullptr);
    ~CGUICurveOverTimeColorMap() override;

    // The period of the ticks, 50 ms at first; a change replaces the timer.
    void SetRefreshTime(int milliseconds);
    int GetRefreshTime() const { return m_refreshTime; }

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }

    Controls::CCurveViewer& GetViewer() { return m_viewer; }
    CGUICurveOverTimeColorMapDrawer& GetDrawer() { return m_drawer; }

private:
    void RemoveTimer();

    Controls::CCurveViewer m_viewer;
    CGUICurveOverTimeColorMapDrawer m_drawer;
    System::ITimerProvider* m_timers;
    // Registered with the timer provider, which destroys it when it is removed.
    Core::ICommand* m_timerCommand = nullptr;
    int m_refreshTime = 0;
};

} // namespace Zorvik::DataModel::GUIWidgets
