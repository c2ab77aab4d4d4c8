/*
 * Supplies the test doubles that the light widget tests share. CTestHost makes windows on the
 * headless driver and puts a CTestAdapter in one of them; a tree built from MakeWidget and
 * CLoggingWidget can hang on that adapter, with an input manager beside it. CTestMouseEvent is the
 * input given to a widget's mouse or keyboard target. The adapter, manager, drawer and logging
 * handler keep lists, counts or log entries of the calls they get, and a test compares these with
 * what it expects.
 */
#pragma once

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/WindowState.h"
#include "TestWidget.h"
#include "Zorvik/GUI/Private/CEvent.h"
#include "Zorvik/Containers/TStdConstValueIterator.h"
#include "Zorvik/GUI/CDragDropSourceBase.h"
#include "Zorvik/GUI/CLightWidget.h"
#include "Zorvik/GUI/CWin32NativeEvent.h"
#include "Zorvik/GUI/IInputManager.h"
#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Graphics/CColorDrawer.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zorvik::GUI::Tests {

// Keeps focus and capture as the adapter's manager does, tells the focus targets, and counts
// what the tree registers.
class CTestInputManager : public IInputManager {
public:
    // Defined further down, because it needs the complete CTestMouseEvent to send to the keyboard
    // targets.
    ILightWidget* SetFocus(ILightWidget* widget) override;
    ILightWidget* GetFocus() const override { return m_focus; }
    // Only swaps the pointer and returns the old one; unlike SetFocus, it tells neither widget.
    ILightWidget* SetCapture(ILightWidget* widget) override
    {
        ILightWidget* previous = m_capture;
        m_capture = widget;
        return previous;
    }
    ILightWidget* GetCapture() const override { return m_capture; }
    // With nothing captured, this is true for null.
    bool HasCapture(const ILightWidget* widget) const override { return widget == m_capture; }
    // Keeps a balance of +1 for an add and -1 for a removal, so it is back at 0 when adds and
    // removals match.
    void EnableDragSource(bool add) override { dragSources += add ? 1 : -1; }
    // A type seen for the first time starts at 0. After its withdrawal the entry stays in the map
    // with the value 0, so a test has to look at the number and not at the size of the map. The
    // key is a copy of the text.
    void RegisterDropType(const char* type, bool add) override { dropTypes[type] += add ? 1 : -1; }
    // Forgets the widget without calling OnKillFocus, so a widget on its way out gets no event
    // from here. The pointer in released is good for comparing only, as the widget may be gone
    // when a test reads it.
    void ReleaseWidget(ILightWidget* widget) override
    {
        released.push_back(widget);
        if (m_focus == widget)
            m_focus = nullptr;
        if (m_capture == widget)
            m_capture = nullptr;
    }

    int dragSources = 0;
    std::map<std::string, int> dropTypes;
    std::vector<ILightWidget*> released;

private:
    ILightWidget* m_focus = nullptr;
    ILightWidget* m_capture = nullptr;
};

// The native widget of a tree in the tests: a widget base on a child window, recording the
// rectangles it is asked to redraw; its focus messages reach the keyboard target given, as an
// adapter's do.
class CTestAdapter : public CTestWidget {
public:
    void Invalidate(const Core::C2DRectangle& rectangle) override
    {
        invalidated.push_back(rectangle);
        CTestWidget::Invalidate(rectangle);
    }
    using CTestWidget::Invalidate;

    void HandleEvent(INativeEvent& event) override
    {
        // While a target is set, the two focus messages end with it and do not reach the base;
        // without one, the base handles them too. The targets take an IEvent, hence the wrapper
        // around the native event.
        const Private::CEvent plain(event);
        if (keyboardTarget != nullptr && event.GetMessage() == Platform::WM_SETFOCUS)
            keyboardTarget->OnSetFocus(plain);
        else if (keyboardTarget != nullptr && event.GetMessage() == Platform::WM_KILLFOCUS)
            keyboardTarget->OnKillFocus(plain);
        else
            CTestWidget::HandleEvent(event);
    }

    std::vector<Core::C2DRectangle> invalidated;
    IKeyboardTarget* keyboardTarget = nullptr;
};

// A host's window with its client area at (100, 200) on the screen, the adapter over that
// client area, and another top-level window to take the activation away.
struct CTestHost {
    CTestHost()
    {
        CTestWidget::RegisterClass();
        host = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 100,
                                        200, 300, 300, nullptr, nullptr, nullptr, &hostWidget);
        other = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 500,
                                         0, 10, 10, nullptr, nullptr, nullptr, &otherWidget);
        adapter.Create(host, 0, 0, 300, 300);
    }
    ~CTestHost()
    {
        // Runs while the widgets are still alive, since members are destroyed after this body. The
        // adapter's window goes with its parent, and the class comes last because Windows does not
        // unregister a class that still has windows.
        Platform::DestroyWindow(other);
        Platform::DestroyWindow(host);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }
    // The windows were created with the addresses of these members, and a copy would destroy the
    // same windows a second time.
    CTestHost(const CTestHost&) = delete;
    CTestHost& operator=(const CTestHost&) = delete;

    Platform::Headless::CHeadlessDriver driver;
    CTestWidget hostWidget;
    CTestWidget otherWidget;
    CTestAdapter adapter;
    Platform::HWND host = nullptr;
    Platform::HWND other = nullptr;
};

// A drawer that counts its draws and remembers the surface of the last one; it fades itself
// when asked to.
class CCountingDrawer : public Graphics::C2DGraphicsBase {
public:
    explicit CCountingDrawer(Core::C2DSize size, bool transparent = false, bool fadesItself = false)
        : m_transparent(transparent), m_fadesItself(fadesItself)
    {
        SetSize(size);
    }

    void Draw(Graphics::IDrawSurface& surface) override
    {
        ++draws;
        // The address is for comparing only, since the surface belongs to the caller and may not
        // outlive the draw. The scale is stored as a value, so it can be read later.
        lastSurface = &surface;
        lastScale = surface.GetDeviceScale();
    }
    // Answers the same for each point. With hit set to false the widget lets the pointer through,
    // which is how a fixture makes its root take no input.
    bool HitTest(const Core::C2DPoint&) override { return hit; }
    // The answer is fixed by the constructor, but the offered value is recorded either way.
    bool SetOpacity(double opacity) override
    {
        offeredOpacity = opacity;
        return m_fadesItself;
    }
    bool IsTransparent() const override { return m_transparent; }

    int draws = 0;
    Graphics::IDrawSurface* lastSurface = nullptr;
    Core::C2DDoubleVector lastScale;
    // Negative until SetOpacity is called, which tells an opacity never offered from an offered 0.
    double offeredOpacity = -1;
    bool hit = true;

private:
    bool m_transparent;
    bool m_fadesItself;
};

// A light widget over a graphics it owns, sized and placed at once.
inline std::unique_ptr<LightWidgets::CGraphicsLightWidget> MakeWidget(Graphics::I2DGraphics* graphics,
                                                                        Core::C2DPoint position = Core::C2DPoint())
{
    auto widget = std::make_unique<LightWidgets::CGraphicsLightWidget>(graphics, true);
    widget->SetPosition(position);
    return widget;
}

inline std::unique_ptr<LightWidgets::CGraphicsLightWidget> MakeColorWidget(Core::C2DRectangle area,
                                                                             Graphics::CRGBColor color)
{
    // Splits the area: (5, 5, 10, 10) gives a drawer of 10 x 10 and a widget at (5, 5).
    auto* drawer = new Graphics::CColorDrawer(color, true);
    drawer->SetSize(Core::C2DSize(area.width, area.height));
    return MakeWidget(drawer, Core::C2DPoint(area.x, area.y));
}

// Stands for any input event; the light widgets never look into the native event.
class CTestMouseEvent : public IMouseEvent, public IKeyEvent, public IMouseWheelEvent, public IHotKeyEvent {
public:
    // buttonDown tells whether some button is held once the event has happened: false for the last
    // release, true for a release that leaves another button down.
    explicit CTestMouseEvent(Core::C2DPoint position = Core::C2DPoint(), bool buttonDown = false)
        : m_position(position), m_buttonDown(buttonDown)
    {
    }

    INativeEvent& GetNativeEvent() const override { return m_native.GetNativeEvent(); }
    Core::C2DPoint GetPosition() const override { return m_position; }
    bool IsModifierDown(EModifierKey) const override { return false; }
    // False for each button even while IsAnyButtonDown() is true, so code that asks for one
    // particular button sees none held.
    bool IsButtonDown(EMouseButton) const override { return false; }
    bool IsAnyButtonDown() const override { return m_buttonDown; }
    int GetDelta() const override { return 0; }
    EKey GetKey() const override { return kKeyOther; }
    unsigned char GetCharacter() const override { return 0xFF; }
    unsigned GetRepeatCount() const override { return 1; }
    unsigned GetVirtualKey() const override { return 0; }
    unsigned GetModifiers() const override { return 0; }

private:
    Core::C2DPoint m_position;
    bool m_buttonDown;
    CWin32NativeEvent m_native{nullptr, 0x0200, 0, 0};
};

inline ILightWidget* CTestInputManager::SetFocus(ILightWidget* widget)
{
    ILightWidget* previous = m_focus;
    if (widget == previous)
        return previous;
    // Stored before the targets are told, so a handler that calls GetFocus() already sees the new
    // widget. When the focus goes from a to b, a gets OnKillFocus, then b gets OnSetFocus, and a
    // is returned. Null only takes the focus away.
    m_focus = widget;
    CTestMouseEvent event;
    if (previous != nullptr)
        previous->GetKeyboardTarget()->OnKillFocus(event);
    if (widget != nullptr)
        widget->GetKeyboardTarget()->OnSetFocus(event);
    return previous;
}

// A drop target of fixed types that accepts every point.
class CTestDropTarget : public IDragDropTarget {
public:
    // Holds the pointers and not the text, so the strings must outlive the target, as literals do.
    explicit CTestDropTarget(std::vector<const char*> types) : m_types(std::move(types)) {}
    bool HitTest(const Core::C2DPoint&) override { return true; }
    Containers::IConstValueIterator<const char*>* BuildSupportedTypesIterator() const override
    {
        return new Containers::TStdConstValueIterator<const char*, std::vector<const char*>>(m_types);
    }
    int OnDragEnter(System::IClipboard&, const IMouseEvent&, int) override { return 0; }
    int OnDragOver(System::IClipboard&, const IMouseEvent&, int) override { return 0; }
    void OnDragLeave() override {}
    int QueryDrop(System::IClipboard&, const IMouseEvent&, int) override { return 0; }
    int OnDrop(System::IClipboard&, const IMouseEvent&, int) override { return 0; }

private:
    std::vector<const char*> m_types;
};

// A widget that writes every event its handler gets, with the position, into a shared log.
class CLoggingWidget : public LightWidgets::CGraphicsLightWidget {
public:
    // The handler keeps a reference to log, so the vector must outlive the widget. The area is in
    // the parent's coordinates.
    CLoggingWidget(std::string name, Core::C2DRectangle area, std::vector<std::string>& log)
        : CGraphicsLightWidget(new CCountingDrawer(Core::C2DSize(area.width, area.height)), true), m_handler(name, log)
    {
        SetPosition(Core::C2DPoint(area.x, area.y));
    }
    IMouseTarget* GetMouseHandler() override { return &m_handler; }

private:
    struct CHandler : IMouseTarget {
        CHandler(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
        void Log(const char* what, const IMouseEvent& e)
        {
            // Takes the position as the event carries it. Behind an adapter that is relative to
            // the widget: for a at (10, 10), a press at (15, 15) is logged as "a down 5,5".
            const Core::C2DPoint p = e.GetPosition();
            log.push_back(name + " " + what + " " + std::to_string(p.x) + "," + std::to_string(p.y));
        }
        void OnLeftButtonDown(const IMouseEvent& e) override { Log("down", e); }
        void OnLeftButtonUp(const IMouseEvent& e) override { Log("up", e); }
        void OnLeftClick(const IMouseEvent& e) override { Log("click", e); }
        void OnLeftDoubleClick(const IMouseEvent& e) override { Log("double", e); }
        void OnRightButtonDown(const IMouseEvent& e) override { Log("right down", e); }
        void OnRightButtonUp(const IMouseEvent& e) override { Log("right up", e); }
        void OnRightClick(const IMouseEvent& e) override { Log("right click", e); }
        void OnRightDoubleClick(const IMouseEvent& e) override { Log("right double", e); }
        void OnMouseEnter(const IMouseEvent& e) override { Log("enter", e); }
        void OnMouseMove(const IMouseEvent& e) override { Log("move", e); }
        void OnMouseHover(const IMouseEvent& e) override { Log("hover", e); }
        void OnMouseLeave(const IEvent&) override { log.push_back(name + " leave"); }
        bool OnMouseDrag(const IMouseEvent& e) override
        {
            // True claims the drag for the widget, so it is not left to the system.
            Log("drag", e);
            return true;
        }
        void OnMouseWheel(const IMouseWheelEvent&) override { log.push_back(name + " wheel"); }
        std::string name;
        std::vector<std::string>& log;
    } m_handler;
};

} // namespace Zorvik::GUI::Tests
