/*
 * Runs a native tooltip control for one target at a time. Creation registers the target's window
 * as the control's tool, and commands listening to the target then turn its mouse events into
 * relay and activate messages. The tip text comes from the text source, at creation and again
 * whenever the source reports a change. Colours, delays and a set font are remembered as well as
 * sent, so a control made later receives them too. Destroying the window drops the commands, which
 * leaves the object ready to be created on another target.
 */
#include "Zorvik/GUI/Widgets/CTooltipBase.h"

#include "Zorvik/GUI/CLightWidget.h"
#include "Zorvik/GUI/CLightWidgetAdapterInput.h"
#include "Zorvik/GUI/ILightWidget.h"
#include "Zorvik/GUI/INativeEvent.h"
#include "Zorvik/Graphics/CFont.h"
#include "Zorvik/Graphics/DefaultFont.h"
#include "Zorvik/Graphics/IFont.h"

#include "Platform/Win32/CommonControls.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Input.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowGeometry.h"

namespace Zorvik::GUI::Widgets {

namespace {

// TTS_ALWAYSTIP shows the tip even while the owning window is inactive; TTS_NOPREFIX keeps
// ampersands in the text as they are.
constexpr Platform::DWORD StandardStyle = Platform::TTS_ALWAYSTIP | Platform::TTS_NOPREFIX;

// COLORREF holds red in its lowest byte, the reverse of 0xRRGGBB, so red and blue change places
// and green stays: 0xFF8000 becomes 0x0080FF.
Platform::COLORREF ToColorRef(std::uint32_t rgb)
{
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

} // namespace

void CTooltipBase::CEventsTarget::OnDestroy(const IEvent& event)
{
    // The tip lets go of its target before the event goes on to the base handling.
    m_tooltip.OnDestroy();
    CWidgetEventsTarget::OnDestroy(event);
}

// The qualified call fetches the base class's events target; the overridden method would return
// m_eventsTarget itself, which would then be its own successor. Cloning the default font means
// m_font has a value from the start, so GetFont has something to return before any SetFont.
CTooltipBase::CTooltipBase(Core::TIConstValue<const char*>& text, int style)
    : m_eventsTarget(*this, *CWidget::GetWidgetEventsTarget()), m_text(text), m_style(style),
      m_font(Graphics::GetDefaultFont().Clone())
{
    m_text.GetValueChangedEvent()->AddListener(&m_textChangedCommand);
}

CTooltipBase::~CTooltipBase()
{
    // The window goes first, while the commands its destroy handling drops still exist.
    DestroySystemObject();
    DropTargetCommands();
    delete m_font;
    m_text.GetValueChangedEvent()->RemoveListener(&m_textChangedCommand);
}

bool CTooltipBase::CreateTooltipWindow(IWidget& widget)
{
    // Creating again replaces the earlier control, and its destroy handling takes the commands off
    // the earlier target.
    if (GetSystemObject() != nullptr)
        DestroySystemObject();
    // A tip names its tool by the widget's window: one made before that window would never
    // show, so it fails and is made again once the window exists.
    if (widget.GetSystemObject() == nullptr)
        return false;
    Show(false);
    Platform::InitCommonControls();
    const Platform::DWORD style = m_style == 1 ? StandardStyle | Platform::TTS_BALLOON : StandardStyle;
    if (!CreateControlWindow(0, Platform::TOOLTIPS_CLASS, nullptr, style, &widget))
        return false;
    // Without a call to SetFont the control keeps the font it chose itself, and the cloned default
    // is not sent.
    if (m_fontSet)
        Platform::SendMessage(GetSystemObject(), Platform::WM_SETFONT,
                              reinterpret_cast<Platform::WPARAM>(m_font->GetNativeHandle()), 0);
    m_toolWindow = widget.GetSystemObject();
    Platform::TOOLINFO tool;
    // TTF_IDISHWND says that uId is a window handle, which makes the whole window the tool.
    // TTF_TRANSPARENT passes mouse messages on the tip through to the window beneath, so the tip
    // does not disturb the hover that opened it.
    tool.uFlags = Platform::TTF_IDISHWND | Platform::TTF_TRANSPARENT;
    // The pair hwnd and uId identifies the tool; SendTipText must fill in the same pair or its
    // update finds nothing.
    tool.hwnd = m_toolWindow;
    tool.uId = reinterpret_cast<Platform::UINT_PTR>(m_toolWindow);
    // An array rather than a literal because lpszText points to writable characters. SendTipText
    // replaces this text right after the tool is added.
    char placeholder[] = "No text";
    tool.lpszText = placeholder;
    Platform::SendMessage(GetSystemObject(), Platform::TTM_ADDTOOL, 0, reinterpret_cast<Platform::LPARAM>(&tool));
    SendTipText();
    // Setting a maximum width is what lets the control break lines; without it a text with line
    // breaks stays on one line.
    Platform::SendMessage(GetSystemObject(), Platform::TTM_SETMAXTIPWIDTH, 0, 4096);
    // These setters stored their values while there was no control to send them to. Now that it
    // exists, calling them again with the stored values sends them.
    if (m_backgroundColor)
        SetBackgroundColor(*m_backgroundColor);
    if (m_textColor)
        SetTextColor(*m_textColor);
    if (m_delay)
        SetDelay(*m_delay);
    if (m_showTime)
        SetShowTime(*m_showTime);
    return true;
}

bool CTooltipBase::CreateInWidget(IWidget& target)
{
    if (!CreateTooltipWindow(target))
        return false;
    // The commands are made after the window, so a failed creation leaves nothing attached to the
    // target.
    m_eventCommand = new Core::TArgCommand<CTooltipBase, const IEvent&, void>(this, &CTooltipBase::OnTargetEvent);
    target.GetEventReceivedEvent()->AddListener(m_eventCommand);
    m_target = &target;
    m_target->SetMouseSensitive(true);
    return true;
}

bool CTooltipBase::CreateInLightWidget(ILightWidget& target)
{
    // Done here as well as in CreateTooltipWindow, because a target without an adapter returns
    // before that call and would leave the tip on its earlier target.
    if (GetSystemObject() != nullptr)
        DestroySystemObject();
    IWidget* adapter = target.GetAdapter();
    if (adapter == nullptr || !CreateTooltipWindow(*adapter))
        return false;
    m_eventCommand = new Core::TArgCommand<CTooltipBase, const IEvent&, void>(this, &CTooltipBase::OnTargetEvent);
    target.GetEventReceivedEvent()->AddListener(m_eventCommand);
    m_mouseOverCommand = new Core::TCommand<CTooltipBase, void>(this, &CTooltipBase::OnTargetMouseOverChanged);
    target.GetMouseOverChangedEvent()->AddListener(m_mouseOverCommand);
    // A light widget deleted before the tip must not be reached when the tip goes.
    m_deletedCommand = new Core::TCommand<CTooltipBase, void>(this, &CTooltipBase::OnTargetDeleted);
    target.GetDeletedEvent()->AddListener(m_deletedCommand);
    // For a light target of another class m_innerEvents stays null, which is why its uses test it
    // first.
    if (auto* light = dynamic_cast<CLightWidget*>(&target)) {
        m_innerEvents = light->GetInnerMouseEventReceivedEvent();
        m_innerEventCommand =
            new Core::TArgCommand<CTooltipBase, const IEvent&, void>(this, &CTooltipBase::OnInnerMouseEvent);
        m_innerEvents->AddListener(m_innerEventCommand);
    }
    m_lightTarget = &target;
    m_target = &target;
    m_target->SetMouseSensitive(true);
    return true;
}

// Leaves every pointer null, so a repeated call does nothing. That happens in the destructor,
// which calls this after the window's destroy handling may already have done so.
void CTooltipBase::DropTargetCommands()
{
    if (m_target != nullptr) {
        m_target->GetEventReceivedEvent()->DisconnectListener(m_eventCommand, true);
        m_target->GetMouseOverChangedEvent()->DisconnectListener(m_mouseOverCommand, true);
    }
    if (m_lightTarget != nullptr)
        m_lightTarget->GetDeletedEvent()->DisconnectListener(m_deletedCommand, true);
    if (m_innerEvents != nullptr)
        m_innerEvents->DisconnectListener(m_innerEventCommand, true);
    delete m_innerEventCommand;
    m_innerEventCommand = nullptr;
    m_innerEvents = nullptr;
    delete m_eventCommand;
    delete m_mouseOverCommand;
    delete m_deletedCommand;
    m_eventCommand = nullptr;
    m_mouseOverCommand = nullptr;
    m_deletedCommand = nullptr;
    m_target = nullptr;
    m_lightTarget = nullptr;
}

void CTooltipBase::OnDestroy()
{
    DropTargetCommands();
    m_toolWindow = nullptr;
}

void CTooltipBase::OnTargetDeleted()
{
    // The deleted widget's providers go with it: the commands are only freed, and the tip
    // closes, since no event of that widget will ever close it.
    m_lightTarget->GetDeletedEvent()->RemoveListener(m_deletedCommand);
    m_target->GetEventReceivedEvent()->RemoveListener(m_eventCommand);
    m_target->GetMouseOverChangedEvent()->RemoveListener(m_mouseOverCommand);
    if (m_innerEvents != nullptr)
        m_innerEvents->RemoveListener(m_innerEventCommand);
    delete m_eventCommand;
    delete m_mouseOverCommand;
    delete m_innerEventCommand;
    m_eventCommand = nullptr;
    m_mouseOverCommand = nullptr;
    m_innerEventCommand = nullptr;
    m_innerEvents = nullptr;
    m_target = nullptr;
    m_lightTarget = nullptr;
    // The control itself stays, switched off, until it is destroyed or created anew.
    Activate(false);
    // Freed last: this command is the one running.
    Core::ICommand* running = m_deletedCommand;
    m_deletedCommand = nullptr;
    delete running;
}

void CTooltipBase::OnTargetEvent(const IEvent& event)
{
    switch (event.GetNativeEvent().GetMessage()) {
    case Platform::WM_MOUSEMOVE:
        RelayMouseMove();
        break;
    case Platform::WM_LBUTTONDOWN:
    case Platform::WM_RBUTTONDOWN:
    case Platform::WM_MBUTTONDOWN:
        // By default a press switches the tip off until the button is released. With show on click
        // it stays active, and the relayed move makes the control consider the tip at once.
        Activate(m_showOnClick);
        if (m_showOnClick)
            RelayMouseMove();
        break;
    case Platform::WM_LBUTTONUP:
    case Platform::WM_RBUTTONUP:
    case Platform::WM_MBUTTONUP:
        Activate(true);
        break;
    case Platform::WM_MOUSELEAVE:
        Reactivate();
        break;
    default:
        break;
    }
}

// A widget inside the light target took the event: moves over it are moves over the target,
// and the pointer leaving it may have left the target.
void CTooltipBase::OnInnerMouseEvent(const IEvent& event)
{
    switch (event.GetNativeEvent().GetMessage()) {
    case Platform::WM_MOUSEMOVE:
        // A move can be reported while the pointer is already outside the target, so the actual
        // position decides.
        if (IsPointerOverLightTarget())
            RelayMouseMove();
        else
            Reactivate();
        break;
    case Platform::WM_MOUSELEAVE:
        Reactivate();
        break;
    default:
        // Presses and releases over an inner widget act as if they fell on the target itself.
        OnTargetEvent(event);
        break;
    }
}

// The pointer left the light widget but may still be over its adapter, which sends no leave,
// or over a widget inside it.
void CTooltipBase::OnTargetMouseOverChanged()
{
    if (m_lightTarget != nullptr && !m_lightTarget->IsMouseOver() && !IsPointerOverLightTarget())
        Reactivate();
}

// Converts the cursor from screen to adapter client coordinates and then to the root's: a pointer
// at (120, 50) with the root at (20, 10) tests (100, 40). The search starts at the root and climbs
// from the widget found, so the answer is true for the target and its descendants and false for a
// sibling or a parent. A missing adapter or a failed conversion also gives false.
bool CTooltipBase::IsPointerOverLightTarget() const
{
    IWidget* adapter = m_lightTarget != nullptr ? m_lightTarget->GetAdapter() : nullptr;
    Platform::POINT pointer;
    if (adapter == nullptr || !Platform::GetCursorPos(&pointer)
        || !Platform::ScreenToClient(adapter->GetSystemObject(), &pointer))
        return false;
    ILightWidget* root = m_lightTarget;
    while (root->GetParent() != nullptr)
        root = root->GetParent();
    const Core::C2DPoint origin = root->GetAbsolutePosition();
    const Core::C2DPoint inRoot(pointer.x - origin.x, pointer.y - origin.y);
    for (ILightWidget* hit = CLightWidgetAdapterInput::FindMouseTargetAt(*root, inRoot); hit != nullptr;
         hit = hit->GetParent())
        if (hit == m_lightTarget)
            return true;
    return false;
}

// Closes the tip and makes the control ready for the next hover.
void CTooltipBase::Reactivate()
{
    Activate(false);
    Activate(true);
}

void CTooltipBase::OnTextChanged()
{
    SendTipText();
}

void CTooltipBase::SendTipText()
{
    // A text change before creation is not lost, since creation reads the source's current text.
    if (GetSystemObject() == nullptr)
        return;
    Platform::TOOLINFO tool;
    tool.hwnd = m_toolWindow;
    tool.uId = reinterpret_cast<Platform::UINT_PTR>(m_toolWindow);
    // The field is not const because other messages write through it; this one just reads the
    // text.
    tool.lpszText = const_cast<char*>(m_text.GetValue());
    Platform::SendMessage(GetSystemObject(), Platform::TTM_UPDATETIPTEXT, 0, reinterpret_cast<Platform::LPARAM>(&tool));
}

void CTooltipBase::RelayMouseMove()
{
    // The window and the message number are enough here, because the tool is a whole window and is
    // found by its handle.
    Platform::MSG relayed;
    relayed.hwnd = m_toolWindow;
    relayed.message = Platform::WM_MOUSEMOVE;
    Platform::SendMessage(GetSystemObject(), Platform::TTM_RELAYEVENT, 0, reinterpret_cast<Platform::LPARAM>(&relayed));
}

void CTooltipBase::Activate(bool active)
{
    if (GetSystemObject() != nullptr)
        Platform::SendMessage(GetSystemObject(), Platform::TTM_ACTIVATE, active ? 1 : 0, 0);
}

void CTooltipBase::SetBackgroundColor(std::uint32_t rgb)
{
    // Kept even when it is sent at once, so a control created again later gets the same colour.
    m_backgroundColor = rgb;
    if (GetSystemObject() != nullptr)
        Platform::SendMessage(GetSystemObject(), Platform::TTM_SETTIPBKCOLOR, ToColorRef(rgb), 0);
}

void CTooltipBase::SetTextColor(std::uint32_t rgb)
{
    m_textColor = rgb;
    if (GetSystemObject() != nullptr)
        Platform::SendMessage(GetSystemObject(), Platform::TTM_SETTIPTEXTCOLOR, ToColorRef(rgb), 0);
}

// The control reads the time from the low word as a signed 16-bit number. The mask turns -1 into
// 0xFFFF, which is read back as -1 and selects the default, while 500 passes unchanged. The
// largest usable delay is therefore 32767 milliseconds.
void CTooltipBase::SendDelay(Platform::WPARAM which, int milliseconds)
{
    if (GetSystemObject() != nullptr)
        Platform::SendMessage(GetSystemObject(), Platform::TTM_SETDELAYTIME, which,
                              static_cast<Platform::LPARAM>(static_cast<std::uint32_t>(milliseconds) & 0xFFFF));
}

void CTooltipBase::SetDelay(int milliseconds)
{
    m_delay = milliseconds;
    SendDelay(Platform::TTDT_INITIAL, milliseconds);
    SendDelay(Platform::TTDT_RESHOW, milliseconds);
}

void CTooltipBase::SetShowTime(int milliseconds)
{
    m_showTime = milliseconds;
    // How long the tip stays open while the pointer rests on the tool.
    SendDelay(Platform::TTDT_AUTOPOP, milliseconds);
}

void CTooltipBase::SetFont(const Graphics::IFont& font)
{
    m_fontSet = true;
    delete m_font;
    m_font = font.Clone();
    if (GetSystemObject() != nullptr)
        Platform::SendMessage(GetSystemObject(), Platform::WM_SETFONT,
                              reinterpret_cast<Platform::WPARAM>(m_font->GetNativeHandle()), 0);
}

// When the control answers with a font other than the stored one, as it can when SetFont was never
// called, the stored font is deleted and replaced by one made from the control's handle. A pointer
// returned earlier may thus die in this call or in SetFont, so callers should not keep it.
Graphics::IFont* CTooltipBase::GetFont()
{
    // Without a control nothing answers: the stored font stays rather than a font of no handle.
    if (GetSystemObject() == nullptr)
        return m_font;
    const auto answered =
        reinterpret_cast<Platform::HFONT>(Platform::SendMessage(GetSystemObject(), Platform::WM_GETFONT, 0, 0));
    if (answered == m_font->GetNativeHandle())
        return m_font;
    delete m_font;
    m_font = new Graphics::CFont(answered);
    return m_font;
}

} // namespace Zorvik::GUI::Widgets
