#include "Zorvik/GUI/CLightWidgetAdapterInput.h"

#include "Zorvik/GUI/CLightWidget.h"

namespace Zorvik::GUI {

namespace {

// Whether the point lies strictly inside the child's rectangle; then the point in the child.
bool Enters(ILightWidget& child, const Core::C2DPoint& point, Core::C2DPoint& inChild)
{
    if (!child.IsShown())
        return false;
    const Core::C2DPoint position = child.GetPosition();
    const Core::C2DSize size = child.GetGraphics()->GetSize();
    if (point.x <= position.x || point.y <= position.y || point.x >= position.x + size.width ||
        point.y >= position.y + size.height)
        return false;
    inChild = Core::C2DPoint(point.x - position.x, point.y - position.y);
    return true;
}

// The walk shared by the searches, in a widget known to be visible: children from the top
// down, each shown one taken when the point lies strictly inside it, the point moved into it;
// the first child that yields a result wins, else the widget itself answers. A light widget of
// this toolkit is walked without an iterator, as every mouse event walks the tree.
template <class R, class F>
std::pair<ILightWidget*, R*> SearchVisible(ILightWidget& widget, CLightWidget* light, const Core::C2DPoint& point,
                                           F& answer)
{
    Core::C2DPoint inChild;
    if (light != nullptr) {
        for (std::size_t i = light->GetChildCount(); i-- > 0;) {
            ILightWidget& child = *light->GetChildAt(i);
            CLightWidget* lightChild = light->GetLightChildAt(i);
            if (lightChild != nullptr) {
                if (!lightChild->IsShownStrictlyAround(point))
                    continue;
                const Core::C2DPoint position = lightChild->GetPosition();
                inChild = Core::C2DPoint(point.x - position.x, point.y - position.y);
            } else if (!Enters(child, point, inChild)) {
                continue;
            }
            auto found = SearchVisible<R>(child, lightChild, inChild, answer);
            if (found.first != nullptr)
                return found;
        }
    } else {
        std::unique_ptr<Containers::I2WaysIterator<ILightWidget>> children(widget.CreateChildrenIterator());
        for (children->MoveToLast(); !children->IsAtEnd(); children->MovePrevious()) {
            ILightWidget& child = *children->GetItem();
            if (!Enters(child, point, inChild))
                continue;
            auto found = SearchVisible<R>(child, dynamic_cast<CLightWidget*>(&child), inChild, answer);
            if (found.first != nullptr)
                return found;
        }
    }
    R* result = answer(widget, point);
    return {result != nullptr ? &widget : nullptr, result};
}

// Invisible widgets yield nothing.
template <class R, class F>
std::pair<ILightWidget*, R*> SearchTree(ILightWidget& widget, CLightWidget* light, const Core::C2DPoint& point,
                                        F answer)
{
    if (!widget.IsVisible())
        return {nullptr, nullptr};
    return SearchVisible<R>(widget, light, point, answer);
}

ILightWidget* TakesMouse(ILightWidget& candidate, const Core::C2DPoint& at)
{
    return CLightWidgetAdapterInput::TakesMouseAt(candidate, at) ? &candidate : nullptr;
}

} // namespace

bool CLightWidgetAdapterInput::TakesMouseAt(ILightWidget& widget, const Core::C2DPoint& point)
{
    return widget.IsEnabled() && widget.IsMouseSensitive() && widget.HitTest(point);
}

ILightWidget* CLightWidgetAdapterInput::FindMouseTargetAt(ILightWidget& widget, const Core::C2DPoint& point)
{
    return SearchTree<ILightWidget>(widget, dynamic_cast<CLightWidget*>(&widget), point, TakesMouse).first;
}

ILightWidget* CLightWidgetAdapterInput::FindMouseTargetAt(CLightWidget& widget, const Core::C2DPoint& point)
{
    return SearchTree<ILightWidget>(widget, &widget, point, TakesMouse).first;
}

std::pair<ILightWidget*, IDragDropSource*> CLightWidgetAdapterInput::FindDragSourceInTree(ILightWidget& root,
                                                                                        const Core::C2DPoint& point)
{
    return SearchTree<IDragDropSource>(root, dynamic_cast<CLightWidget*>(&root), point, [](ILightWidget& candidate, const Core::C2DPoint& at) {
        return candidate.IsEnabled() ? candidate.FindDragDropSourceAt(at) : nullptr;
    });
}

std::pair<ILightWidget*, IDragDropTarget*> CLightWidgetAdapterInput::FindDropTargetInTree(ILightWidget& root,
                                                                                        const Core::C2DPoint& point)
{
    return SearchTree<IDragDropTarget>(root, dynamic_cast<CLightWidget*>(&root), point, [](ILightWidget& candidate, const Core::C2DPoint& at) {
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
}

} // namespace Zorvik::GUI
