/*
 * Puts a tree of light widgets into a real window. Size and enabled state are kept equal in both
 * directions: window events are passed to the root, and the root's change events, heard through
 * two listeners, are applied to the window. Drawing goes to the root's recursive graphics, while
 * focus, capture and the widget under the pointer are kept by the input manager and the mouse
 * target.
 */
#include "Zorvik/GUI/CLightWidgetAdapter.h"

namespace Zorvik::GUI {

// The mouse target and the input manager are each given the other, so whichever is constructed
// first may only store the other and not use it yet.
CLightWidgetAdapter::CLightWidgetAdapter(ILightWidget* root, bool owned)
    : CWidgetEventsTarget(*CWidget::GetWidgetEventsTarget()), m_root(root, owned ? 1 : 0),
      m_mouseTarget(*root, m_inputManager), m_inputManager(*this, *root, m_mouseTarget), m_keyboardTarget(m_inputManager)
{
    SetOffscreenMode(2);
    root->SetAdapter(this, &m_inputManager);
    root->GetEnableChangedEvent()->AddListener(&m_enableListener);
    root->GetGraphics()->GetSizeChangedEvent().Connect(&m_sizeListener);
    // The listeners report only later changes, so the size and enabled state the root already has
    // are copied once.
    SetSize(root->GetGraphics()->GetSize());
    Enable(root->IsEnabled());
}

// The root leaves first, so that it withdraws its registrations from a manager still alive.
CLightWidgetAdapter::~CLightWidgetAdapter()
{
    ILightWidget* root = m_root.Get();
    // A root that is not owned outlives the adapter, and its events must not reach listeners that
    // are gone.
    root->GetGraphics()->GetSizeChangedEvent().RemoveListener(&m_sizeListener);
    root->GetEnableChangedEvent()->RemoveListener(&m_enableListener);
    root->SetParent(nullptr, true, nullptr);
    root->SetAdapter(nullptr, nullptr);
}

bool CLightWidgetAdapter::CreateInWidget(IWidget& parent)
{
    return CreateChildWindow(parent, true, true, 0);
}

Graphics::I2DGraphics* CLightWidgetAdapter::GetGraphics()
{
    return m_root.Get()->GetRecursiveGraphics();
}

bool CLightWidgetAdapter::IsMouseSensitiveAt(const Core::C2DPoint& point)
{
    // The general answer comes first, so the tree is searched for a target only when something in
    // it or the window itself is sensitive.
    return IsMouseSensitive() && FindMouseTargetAt(*m_root.Get(), point) != nullptr;
}

void CLightWidgetAdapter::OnCaptureLost()
{
    // Once the window has lost the capture, no widget may go on holding it.
    m_inputManager.SetCapture(nullptr);
}

void CLightWidgetAdapter::SetMouseSensitive(bool sensitive)
{
    m_root.Get()->SetMouseSensitive(sensitive);
    CWidget::SetMouseSensitive(sensitive);
}

// The window stays sensitive while any visible, enabled widget in the tree is, even with its own
// flag off.
bool CLightWidgetAdapter::IsMouseSensitive() const
{
    return CWidget::IsMouseSensitive() || HasMouseSensitiveWidget(*m_root.Get());
}

void CLightWidgetAdapter::SetCursor(const CCursor* cursor)
{
    m_root.Get()->SetCursor(cursor);
}

// Answers with the cursor of the widget under the pointer, so one given to SetCursor appears only
// while that widget is the root. Null when the pointer is over none.
const CCursor* CLightWidgetAdapter::GetCursor() const
{
    ILightWidget* over = m_mouseTarget.GetMouseOverWidget();
    return over != nullptr ? over->GetCursor() : nullptr;
}

void CLightWidgetAdapter::OnSize(const ISizeEvent& event)
{
    // The root is resized before the event goes on, so later handlers find it at the new size.
    m_root.Get()->GetGraphics()->SetSize(event.GetSize());
    CWidgetEventsTarget::OnSize(event);
}

void CLightWidgetAdapter::OnEnable(const IEnableEvent& event)
{
    m_root.Get()->Enable(event.IsEnabled());
    CWidgetEventsTarget::OnEnable(event);
}

void CLightWidgetAdapter::OnDestroy(const IEvent& event)
{
    // The focus and the widget under the pointer are given up before the event is passed on.
    m_inputManager.SetFocus(nullptr);
    m_mouseTarget.ForgetMouseOverWidget();
    CWidgetEventsTarget::OnDestroy(event);
}

// A button held while the tree empties would leave the capture on a removed widget, which the
// release would reach: the capture goes too.
void CLightWidgetAdapter::Clear()
{
    m_inputManager.SetFocus(nullptr);
    m_inputManager.SetCapture(nullptr);
    m_mouseTarget.ForgetMouseOverWidget();
    m_root.Get()->RemoveAllChildren();
}

// Searches depth first and stops at the first match. An invisible widget rules out its whole
// subtree, but a disabled or insensitive one does not: its children are still asked.
bool CLightWidgetAdapter::HasMouseSensitiveWidget(ILightWidget& widget)
{
    if (!widget.IsVisible())
        return false;
    if (widget.IsEnabled() && widget.IsMouseSensitive())
        return true;
    std::unique_ptr<Containers::I2WaysIterator<ILightWidget>> children(widget.CreateChildrenIterator());
    for (children->MoveToBegin(); !children->IsAtEnd(); children->MoveNext())
        if (HasMouseSensitiveWidget(*children->GetItem()))
            return true;
    return false;
}

void CLightWidgetAdapter::OnRootSizeChanged()
{
    SetSize(m_root.Get()->GetGraphics()->GetSize());
}

void CLightWidgetAdapter::OnRootEnableChanged()
{
    Enable(m_root.Get()->IsEnabled());
}

} // namespace Zorvik::GUI
