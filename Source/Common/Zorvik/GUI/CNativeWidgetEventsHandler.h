#pragma once

#include "Zorvik/GUI/IWidgetEventsTarget.h"
#include "Zorvik/GUI/IWindowProc.h"

namespace Zorvik::GUI {

// The default events target: every notification goes to the window's default procedure;
// creation goes on, and a change of top-level window is ignored.
class CNativeWidgetEventsHandler : public IWidgetEventsTarget {
public:
    explicit CNativeWidgetEventsHandler(IWindowProc& windowProc) : m_windowProc(windowProc) {}

    void OnSize(const ISizeEvent& event) override { Pass(event); }
    void OnMove(const IPositionEvent& event) override { Pass(event); }
    void OnEnable(const IEnableEvent& event) override { Pass(event); }
    void OnEvent(const IEvent& event) override { Pass(event); }
    bool OnCreate(const IWindowCreateEvent&) override { return true; }
    void OnDestroy(const IEvent& event) override { Pass(event); }
    void OnTopLevelWindowChanged(const IEvent&) override {}
    // The same as OnDestroy.
    virtual void OnDestroyed(const IEvent& event) { Pass(event); }

private:
    void Pass(const IEvent& event) { m_windowProc.CallDefaultWindowProc(event.GetNativeEvent()); }

    IWindowProc& m_windowProc;
};

// Hands every notification on to a next target (not owned, never null); derived classes
// override what they handle.
class CWidgetEventsTarget : public IWidgetEventsTarget {
public:
    explicit CWidgetEventsTarget(IWidgetEventsTarget& next) : m_next(next) {}

    void OnSize(const ISizeEvent& event) override { m_next.OnSize(event); }
    void OnMove(const IPositionEvent& event) override { m_next.OnMove(event); }
    void OnEnable(const IEnableEvent& event) override { m_next.OnEnable(event); }
    void OnEvent(const IEvent& event) override { m_next.OnEvent(event); }
    bool OnCreate(const IWindowCreateEvent& event) override { return m_next.OnCreate(event); }
    void OnDestroy(const IEvent& event) override { m_next.OnDestroy(event); }
    void OnTopLevelWindowChanged(const IEvent& event) override { m_next.OnTopLevelWindowChanged(event); }

private:
    IWidgetEventsTarget& m_next;
};

} // namespace Zorvik::GUI
