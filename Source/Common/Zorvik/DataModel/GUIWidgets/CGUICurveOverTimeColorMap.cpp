/*
 * Ties the drawer to a timer: the registered command calls the drawer's Tick directly, and this
 * class only adds, replaces and removes that command.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUICurveOverTimeColorMap.h"

#include "Zorvik/System/ITimerProvider.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUICurveOverTimeColorMap::CGUICurveOverTimeColorMap(System::ITimerProvider* timers,
                                                     Objects::IConstCaptureCurve* curve,
                                                     const System::IPerformanceCounter* counter)
    : m_viewer(curve), m_drawer(m_viewer, counter), m_timers(timers)
{
    SetMouseSensitive(false);
    ConnectGraphics();
    SetRefreshTime(50);
}

CGUICurveOverTimeColorMap::~CGUICurveOverTimeColorMap()
{
    // The command points at m_drawer, so the timer goes before the members are destroyed.
    RemoveTimer();
    DisconnectGraphics();
}

void CGUICurveOverTimeColorMap::RemoveTimer()
{
    if (m_timerCommand != nullptr)
        m_timers->RemoveTimer(m_timerCommand, true);
    m_timerCommand = nullptr;
}

void CGUICurveOverTimeColorMap::SetRefreshTime(int milliseconds)
{
    // m_refreshTime starts at 0, so the constructor's 50 passes this test and registers the first
    // timer.
    if (milliseconds == m_refreshTime)
        return;
    RemoveTimer();
    m_refreshTime = milliseconds;
    if (m_timers == nullptr)
        return;
    auto* command = new Core::TCommand<CGUICurveOverTimeColorMapDrawer, void>(&m_drawer,
                                                                               &CGUICurveOverTimeColorMapDrawer::Tick);
    // The provider owns the command only once it has accepted it; a refused one is deleted here
    // and m_timerCommand stays null.
    if (m_timers->AddTimer(milliseconds, command))
        m_timerCommand = command;
    else
        delete command;
}

} // namespace Zorvik::DataModel::GUIWidgets
