#include "Zorvik/GUI/CLightWidgetAdapterInput.h"

#include "Zorvik/GUI/ILightWidget.h"

namespace Zorvik::GUI {

namespace {

// The walk shared by the searches, in a widget known to be visible: children from the top
// down, each shown one taken when the point lies strictly inside it, the point moved into it;
// the first child that yields a result wins, else the widget itself answers.
template <class R, class F>
std::pair<ILightWidget*, R*> SearchVisible(ILightWidget& widget, const Core::C2DPoint& point, F& answer)
{
    std::unique_ptr<Containers::I2WaysIterator<ILightWidget>> children(widget.CreateChildrenIterator());
    for (children->MoveToLast(); !children->IsAtEnd(); children->MovePrevious()) {
        ILightWidget& child = *children->GetItem();
        if (!child.IsShown())
            continue;
        const Core::C2DPoint position = child.GetPosition();
        const Core::C2DSize size = child.GetGraphics()->GetSize();
        if (point.x <= position.x || point.y <= position.y || point.x >= position.x + size.width ||
            point.y >= position.y + size.height)
            continue;
        auto found = SearchVisible<R>(child, Core::C2DPoint(point.x - position.x, point.y - position.y), answer);
        if (found.first != nullptr)
            return found;
    }
    R* result = answer(widget, point);
    return {result != nullptr ? &widget : nullptr, result};
}

// Invisible widgets yield nothing.
template <class R, class F>
std::pair<ILightWidget*, R*> SearchTree(ILightWidget& widget, const Core::C2DPoint& point, F answer)
{
    if (!widget.IsVisible())
        return {nullptr, nullptr};
    return SearchVisible<R>(widget, point, answer);
}

} // namespace

ILightWidget* CLightWidgetAdapterInput::FindMouseTargetAt(ILightWidget& widget, const Core::C2DPoint& point)
{
    return SearchTree<ILightWidget>(widget, point, [](ILightWidget& candidate, const Core::C2DPoint& at) {
               const bool takes = candidate.IsEnabled() && candidate.IsMouseSensitive() && candidate.HitTest(at);
               return takes ? &candidate : nullptr;
           }).first;
}

std::pair<ILightWidget*, IDragDropSource*> CLightWidgetAdapterInput::FindDragSourceInTree(ILightWidget& root,
                                                                                        const Core::C2DPoint& point)
{
    return SearchTree<IDragDropSource>(root, point, [](ILightWidget& candidate, const Core::C2DPoint& at) {
        return candidate.IsEnabled() ? candidate.FindDragDropSourceAt(at) : nullptr;
    });
}

std::pair<ILightWidget*, IDragDropTarget*> CLightWidgetAdapterInput::FindDropTargetInTree(ILightWidget& root,
                                                                                        const Core::C2DPoint& point)
{
    return SearchTree<IDragDropTarget>(root, point, [](ILightWidget& candidate, const Core::C2DPoint& at) {
        return candidate.IsEnabled() ? candidate.FindDragDropTargetAt(at) : nullptr;
    });
}

Private::CTranslatedMouseEvent CLightWidgetAdapterInput::MakeTranslatedEvent(ILightWidget& widget,
                                                                             const IMouseEvent& event)
{
    const Core::C2DPoint position = widget.GetAbsolutePosition();
    return Private::CTranslatedMouseEvent(event, Core::C2DPoint(-position.x, -position.y));
}

IKeyboardTarget* CLightWidgetAdapterInput::CKeyboardTarget::FocusTarget() const
{
    ILightWidget* focus = m_manager.GetFocus();
    return focus != nullptr ? focus->GetKeyboardTarget() : nullptr;
}

void CLightWidgetAdapterInput::CKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    if (IKeyboardTarget* target = FocusTarget())
        target->OnKeyDown(event);
}

void CLightWidgetAdapterInput::CKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
    if (IKeyboardTarget* target = FocusTarget())
        target->OnKeyUp(event);
}

void CLightWidgetAdapterInput::CKeyboardTarget::OnHotKey(const IHotKeyEvent& event)
{
    if (IKeyboardTarget* target = FocusTarget())
        target->OnHotKey(event);
}

bool CLightWidgetAdapterInput::CKeyboardTarget::WantsKey(const IKeyEvent& event)
{
    IKeyboardTarget* target = FocusTarget();
    return target != nullptr && target->WantsKey(event);
}

void CLightWidgetAdapterInput::CKeyboardTarget::OnSetFocus(const IEvent& event)
{
    if (IKeyboardTarget* target = FocusTarget())
        target->OnSetFocus(event);
}

void CLightWidgetAdapterInput::CKeyboardTarget::OnKillFocus(const IEvent&)
{
    m_manager.SetFocus(nullptr);
    m_manager.SetCapture(nullptr);
}

} // namespace Zorvik::GUI
