#pragma once

#include "Platform/Win32/TestWindow.h"
#include "Platform/Win32/WindowState.h"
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
    ILightWidget* SetFocus(ILightWidget* widget) override;
    ILightWidget* GetFocus() const override { return m_focus; }
    ILightWidget* SetCapture(ILightWidget* widget) override
    {
        ILightWidget* previous = m_capture;
        m_capture = widget;
        return previous;
    }
    ILightWidget* GetCapture() const override { return m_capture; }
    bool HasCapture(const ILightWidget* widget) const override { return widget == m_capture; }
    void EnableDragSource(bool add) override { dragSources += add ? 1 : -1; }
    void RegisterDropType(const char* type, bool add) override { dropTypes[type] += add ? 1 : -1; }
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

// A host's window with its client area at (100, 200) on the screen, a child window over that
// client area for an adapter, and another top-level window to take the activation away.
struct CTestHostWindows {
    CTestHostWindows() = default;
    CTestHostWindows(const CTestHostWindows&) = delete;
    CTestHostWindows& operator=(const CTestHostWindows&) = delete;
    ~CTestHostWindows()
    {
        Platform::DestroyWindow(other);
        Platform::DestroyWindow(host);
    }

    PlatformTests::CTestWindowClass windowClass{"LightWidgetTestWindow"};
    Platform::HWND host = windowClass.Create(nullptr, nullptr, Platform::WS_POPUP, Platform::RECT{100, 200, 400, 500});
    Platform::HWND child = windowClass.Create(nullptr, host, Platform::WS_CHILD, Platform::RECT{0, 0, 300, 300});
    Platform::HWND other = windowClass.Create(nullptr, nullptr, Platform::WS_POPUP, Platform::RECT{0, 0, 10, 10});
};

// The native widget of a tree, over the child window of a host: records what reaches it.
class CTestAdapter : public virtual IWidget {
public:
    explicit CTestAdapter(Platform::HWND window = nullptr) : m_window(window) {}

    void Invalidate(const Core::C2DRectangle& rectangle) override { invalidated.push_back(rectangle); }
    Platform::HWND GetSystemObject() const override { return m_window; }
    Core::C2DPoint GetScreenPosition() const override { return Core::C2DPoint(); }
    bool IsVisible() const override { return true; }
    Platform::HWND GetTopLevelWindow() const override { return m_window; }

    std::vector<Core::C2DRectangle> invalidated;
    bool focused = false;
    IKeyboardTarget* keyboardTarget = nullptr;
    std::vector<IDragDropSource*> sources;
    std::vector<IDragDropTarget*> targets;

    // The rest is not asked of an adapter by its tree.
    bool IsEnabled() const override { return true; }
    Core::IEventProvider* GetEnableChangedEvent() override { return &m_event; }
    void Enable(bool) override {}
    Core::C2DSize GetSize() const override { return Core::C2DSize(); }
    Core::IEventProvider& GetSizeChangedEvent() override { return m_event; }
    void SetSize(const Core::C2DSize&) override {}
    void Show(bool) override {}
    bool IsShown() const override { return true; }
    Core::IEventProvider* GetVisibilityChangedEvent() override { return &m_event; }
    bool SetPosition(const Core::C2DPoint&) override { return false; }
    void Move(const Core::C2DVector&) override {}
    Core::C2DPoint GetPosition() const override { return Core::C2DPoint(); }
    void BringToFront() override {}
    bool IsTransparent() const override { return false; }
    // As the window's focus messages would, the keyboard target hears the change.
    void SetFocus(bool focus) override
    {
        if (focus == focused)
            return;
        focused = focus;
        CWin32NativeEvent event(m_window, 0, 0, 0);
        if (keyboardTarget != nullptr && focus)
            keyboardTarget->OnSetFocus(event);
        else if (keyboardTarget != nullptr)
            keyboardTarget->OnKillFocus(event);
    }
    bool HasFocus() const override { return focused; }
    Core::IEventProvider* GetFocusChangedEvent() override { return &m_event; }
    void SetOpacity(float) override {}
    float GetOpacity() const override { return 1.0f; }
    Core::IEventProvider* GetOpacityChangedEvent() override { return &m_event; }
    Core::TIArgEventProvider<const IEvent&>* GetEventReceivedEvent() override { return nullptr; }
    void SetAutoFocus(bool) override {}
    bool IsAutoFocus() const override { return false; }
    bool IsMouseOver() const override { return false; }
    bool HitTest(const Core::C2DPoint&) override { return false; }
    Core::TIArgEventProvider<const Core::C2DPoint&>* GetMouseHoverEvent() override { return nullptr; }
    Core::IEventProvider* GetMouseOverChangedEvent() override { return &m_event; }
    void SetMouseSensitive(bool) override {}
    bool IsMouseSensitive() const override { return true; }
    void AddDragDropSource(IDragDropSource* source) override { sources.push_back(source); }
    void RemoveDragDropSource(IDragDropSource* source) override { std::erase(sources, source); }
    void AddDragDropTarget(IDragDropTarget* target) override { targets.push_back(target); }
    void RemoveDragDropTarget(IDragDropTarget* target) override { std::erase(targets, target); }
    void Invalidate() override {}
    void SetCursor(const CCursor*) override {}
    const CCursor* GetCursor() const override { return nullptr; }
    Core::C2DPoint GetAbsolutePosition() const override { return Core::C2DPoint(); }
    Core::IEventProvider* GetAbsolutePositionChangedEvent() override { return &m_event; }
    void DestroySystemObject() override {}
    Core::IEventProvider* GetCreateEvent() override { return &m_event; }
    Core::IEventProvider* GetDestroyEvent() override { return &m_event; }
    bool IsCreated() const override { return true; }
    Core::C2DSize GetClientSize() const override { return Core::C2DSize(); }
    Core::C2DRectangle GetClientRect() const override { return Core::C2DRectangle(); }
    System::ITimerProvider* GetTimerProvider() override { return nullptr; }
    System::IThreadInvoker* GetThreadInvoker() override { return nullptr; }
    void SendSystemMessage(INativeEvent&) override {}
    void RedrawRect(const Core::C2DRectangle&, bool) override {}
    IWidget* GetParent() const override { return nullptr; }
    void SetParent(IWidget&) override {}
    Containers::IIterator<IWidget>* CreateChildrenIterator(bool) override { return nullptr; }
    void PlaceAbove(IWidget&) override {}
    void SendToBack() override {}
    void PlaceBelow(IWidget&) override {}
    bool IsTabStop() const override { return false; }
    void SetTabStop(bool) override {}
    Core::IEventProvider* GetTopLevelWindowChangedEvent() override { return &m_event; }
    void SetEraseBackground(bool) override {}
    void SetOffscreenMode(int) override {}
    void SetAutoUpdate(bool) override {}
    Graphics::I2DDrawer* GetDrawer() override { return nullptr; }

private:
    Platform::HWND m_window;
    Core::CEventProvider m_event;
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
        lastSurface = &surface;
        lastScale = surface.GetDeviceScale();
    }
    bool HitTest(const Core::C2DPoint&) override { return hit; }
    bool SetOpacity(double opacity) override
    {
        offeredOpacity = opacity;
        return m_fadesItself;
    }
    bool IsTransparent() const override { return m_transparent; }

    int draws = 0;
    Graphics::IDrawSurface* lastSurface = nullptr;
    Core::C2DDoubleVector lastScale;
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
    auto* drawer = new Graphics::CColorDrawer(color, true);
    drawer->SetSize(Core::C2DSize(area.width, area.height));
    return MakeWidget(drawer, Core::C2DPoint(area.x, area.y));
}

// Stands for any input event; the light widgets never look into the native event.
class CTestMouseEvent : public IMouseEvent, public IKeyEvent, public IMouseWheelEvent, public IHotKeyEvent {
public:
    explicit CTestMouseEvent(Core::C2DPoint position = Core::C2DPoint(), bool buttonDown = false)
        : m_position(position), m_buttonDown(buttonDown)
    {
    }

    INativeEvent& GetNativeEvent() const override { return m_native.GetNativeEvent(); }
    Core::C2DPoint GetPosition() const override { return m_position; }
    bool IsModifierDown(EModifierKey) const override { return false; }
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

} // namespace Zorvik::GUI::Tests
