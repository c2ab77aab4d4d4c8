/*
 * Implements the common behaviour of a windowless widget: its place in the parent, visibility,
 * focus, state and the route of an invalidated rectangle to the window. InvalidateArea moves a
 * rectangle into the parent's coordinates, clips it, takes away what siblings above hide and hands
 * the rest to the parent, until the root passes it to the adapter. The adapter and the input
 * manager are likewise found by asking up the tree. Changes of size and content arrive from the
 * graphics through the listeners that ConnectGraphics adds. Setters store the new value before
 * they notify, so listeners read the new one.
 */
#include "Zorvik/GUI/CLightWidget.h"

#include "Zorvik/Containers/TStd2WaysIterator.h"
#include "Zorvik/GUI/CCursor.h"
#include "Zorvik/GUI/CLightWidgetInputTargets.h"
#include "Zorvik/GUI/CRecursiveGraphics.h"
#include "Zorvik/GUI/IInputManager.h"
#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/GUI/WidgetWindowFunctions.h"
#include "Zorvik/Graphics/DrawEnums.h"

#include <algorithm>

namespace Zorvik::GUI {

namespace {

// Shows a child record as its widget.
template <class R>
struct TChildRecordConverter {
    static ILightWidget& Convert(std::unique_ptr<R>& record) { return *record->Get(); }
    static const ILightWidget& Convert(const std::unique_ptr<R>& record) { return *record->Get(); }
};

// A zero or negative extent in either direction counts as empty, so an intersection that finds
// nothing in common can be tested the same way.
bool IsEmpty(const Core::C2DRectangle& rectangle)
{
    return rectangle.width <= 0 || rectangle.height <= 0;
}

void Offset(Core::C2DRectangle& rectangle, const Core::C2DPoint& by, int sign)
{
    rectangle.x += sign * by.x;
    rectangle.y += sign * by.y;
}

// Whether the widget at the position, whatever its size, starts right of or below the
// rectangle and so shares none of its pixels: a test that needs no size asked of the graphics.
bool StartsBeyond(const Core::C2DPoint& position, const Core::C2DRectangle& rectangle)
{
    // The sum is made in 64 bits so that a far right or bottom edge cannot overflow. The edge
    // itself is outside: for x 10 and width 20, a position at x 30 starts beyond and one at 29
    // does not.
    return position.x >= static_cast<std::int64_t>(rectangle.x) + rectangle.width ||
           position.y >= static_cast<std::int64_t>(rectangle.y) + rectangle.height;
}

// Rectangles that merely touch do not overlap: with a at x 0 and 10 wide and b at x 10, the test
// 10 < 0 + 10 fails.
bool Overlap(const Core::C2DRectangle& a, const Core::C2DRectangle& b)
{
    return !IsEmpty(a) && !IsEmpty(b) && a.x < static_cast<std::int64_t>(b.x) + b.width &&
           b.x < static_cast<std::int64_t>(a.x) + a.width && a.y < static_cast<std::int64_t>(b.y) + b.height &&
           b.y < static_cast<std::int64_t>(a.y) + a.height;
}

// Takes from the rectangle what the sibling, shown and drawn above it, hides for sure. A
// sibling that is transparent only through its graphics may still hide the rectangle with
// its children, but only inside its own area; a faded or blended sibling lets everything
// beneath show through, its children included. A sibling clear of the rectangle is left at
// once: most siblings of a widget are. `light` is the sibling when it is of this toolkit's own
// kind (else null): its place, size and children are then read from its fields, as the
// drawing walk reads them, and a childless one, as most are, costs no walk at all.
void SubtractCoveredArea(Core::C2DRectangle& rectangle, ILightWidget& sibling, const CLightWidget* light,
                         const Core::C2DRectangle& clip)
{
    if (!(light != nullptr ? light->IsShown() : sibling.IsShown()))
        return;
    const Core::C2DPoint position = light != nullptr ? light->GetPosition() : sibling.GetPosition();
    if (StartsBeyond(position, rectangle))
        return;
    const Core::C2DRectangle area(position,
                                  light != nullptr ? light->GetLastKnownSize() : sibling.GetGraphics()->GetSize());
    if (!Overlap(area, rectangle))
        return;
    // The sibling cannot hide anything outside the clip, which is the parent's area at the top
    // level and the covered part of the enclosing sibling further down.
    const Core::C2DRectangle covered = Core::C2DRectangle::Intersection(area, clip);
    if (IsEmpty(covered))
        return;
    // An opaque sibling hides its whole clipped area by itself, so its children need no visit.
    if (!sibling.IsTransparent()) {
        rectangle.Subtract(covered);
        return;
    }
    if (sibling.GetOpacity() < 1.0f || sibling.GetBlendMode() != Graphics::kDrawOpOver)
        return;
    if (light != nullptr && light->GetChildCount() == 0)
        return;
    // The earlier overlap test used the unclipped area. The part that met the rectangle may lie
    // outside the clip, and then no child can hide anything either.
    if (IsEmpty(Core::C2DRectangle::Intersection(covered, rectangle)))
        return;
    // Children are placed relative to the sibling, so the rectangle and the clip move into its
    // coordinates for the recursion. With the sibling at x 30, a rectangle at x 50 becomes x 20
    // and returns to 50 at the end. The loops stop early on an empty rectangle but still reach
    // that shift back, which the caller relies on.
    Core::C2DRectangle childClip = covered;
    Offset(rectangle, position, -1);
    Offset(childClip, position, -1);
    if (light != nullptr) {
        for (std::size_t i = 0; i < light->GetChildCount() && !IsEmpty(rectangle); ++i)
            SubtractCoveredArea(rectangle, *light->GetChildAt(i), light->GetLightChildAt(i), childClip);
    } else {
        std::unique_ptr<Containers::I2WaysIterator<ILightWidget>> children(sibling.CreateChildrenIterator());
        for (children->MoveToBegin(); !children->IsAtEnd() && !IsEmpty(rectangle); children->MoveNext())
            SubtractCoveredArea(rectangle, *children->GetItem(), nullptr, childClip);
    }
    Offset(rectangle, position, 1);
}

} // namespace

// The graphics cannot be connected here: GetGraphics is pure virtual until the derived class is
// constructed.
CLightWidget::CLightWidget()
    : m_blendMode(Graphics::kDrawOpOver), m_cursor(CCursor::CreateStandard(0)),
      m_mouseTarget(std::make_unique<CLightMouseTarget>(*this)),
      m_keyboardTarget(std::make_unique<CLightKeyboardTarget>(*this)),
      m_recursiveGraphics(std::make_unique<CRecursiveGraphics>(*this))
{
}

// The order matters. Listeners hear of the end while the parent and the children are still in
// place; then the widget leaves its tree, and then it lets its children go. The children are
// dropped without invalidation, because that would ask for the size from graphics that went with
// the derived class.
CLightWidget::~CLightWidget()
{
    m_deleted.Notify();
    LeaveTreeOnDestruction();
    DropAllChildren(false);
    m_registry.Clear();
}

void CLightWidget::Enable(bool enable)
{
    if (enable == m_enabled)
        return;
    m_enabled = enable;
    // The state is brought up to date before the event, so a listener already sees the disabled or
    // restored state.
    UpdateState();
    m_enableChanged.Notify();
}

Core::C2DSize CLightWidget::GetSize() const
{
    return GetGraphics()->GetSize();
}

// Stores nothing here. Once the graphics are connected, their size event comes back through
// OnGraphicsSizeChanged, which repaints and tells the listeners.
void CLightWidget::SetSize(const Core::C2DSize& size)
{
    GetGraphics()->SetSize(size);
}

Platform::HWND CLightWidget::GetTopLevelWindow() const
{
    IWidget* adapter = GetAdapter();
    return adapter != nullptr ? adapter->GetTopLevelWindow() : nullptr;
}

void CLightWidget::Show(bool show)
{
    if (show == m_shown)
        return;
    if (m_shown)
        InvalidateWholeArea(); // while the area still reaches the parent
    m_shown = show;
    CountLayoutChange();
    // When showing, the flag must be set first, because InvalidateArea passes nothing to the
    // parent while the widget is hidden.
    if (m_shown)
        InvalidateWholeArea();
    m_visibilityChanged.Notify();
    NotifyShownChanged();
}

// True when this widget and its ancestors are shown and the adapter of the root is visible. A tree
// without an adapter is not visible, whatever its flags say.
bool CLightWidget::IsVisible() const
{
    if (!m_shown)
        return false;
    if (m_parent != nullptr)
        return m_parent->IsVisible();
    return m_adapter != nullptr && m_adapter->IsVisible();
}

// Returns whether the position changed. The area is invalidated before and after the move, since
// InvalidateArea works with the current m_position: a widget 10 wide going from x 0 to x 5
// repaints 0 to 10 for what it uncovers and 5 to 15 for itself.
bool CLightWidget::SetPosition(const Core::C2DPoint& position)
{
    if (position == m_position)
        return false;
    if (m_shown)
        InvalidateWholeArea();
    m_position = position;
    CountLayoutChange();
    if (m_shown)
        InvalidateWholeArea();
    m_positionChanged.Notify();
    NotifyScreenPositionChanged();
    return true;
}

void CLightWidget::Move(const Core::C2DVector& offset)
{
    if (offset.x == 0 && offset.y == 0)
        return;
    Core::C2DPoint position = m_position;
    position += offset;
    SetPosition(position);
}

// Moves the record itself: taking the widget out of the tree and back would make the input
// manager forget it, and a widget that comes to the front on a press would lose the capture
// of that very press.
void CLightWidget::BringToFront()
{
    auto* parent = dynamic_cast<CLightWidget*>(m_parent);
    if (parent == nullptr) {
        // A parent of another kind offers no list to reorder, so the child is taken out and added
        // again, with the result of RemoveChild passed back as its ownership.
        if (m_parent != nullptr) {
            const bool owned = m_parent->RemoveChild(this);
            m_parent->AddChild(this, owned, nullptr);
        }
        return;
    }
    auto record = parent->FindChild(this);
    // Nothing to do for a widget that is not in the list or is already last, which means topmost.
    if (record == parent->m_children.end() || record + 1 == parent->m_children.end())
        return;
    // Shifts the later siblings down by one and keeps their order: bringing B forward in A, B, C,
    // D gives A, C, D, B.
    std::rotate(record, record + 1, parent->m_children.end());
    CountLayoutChange();
    InvalidateWholeArea();
}

// SubtractCoveredArea relies on this answer: a widget that wrongly called itself opaque would keep
// the siblings beneath it from being repainted.
bool CLightWidget::IsTransparent() const
{
    return GetGraphics()->IsTransparent() || m_opacity < 1.0 || m_blendMode != Graphics::kDrawOpOver;
}

void CLightWidget::SetFocus(bool focus)
{
    IInputManager* manager = GetDragDropManager();
    if (manager == nullptr)
        return;
    // Giving up the focus has an effect only when this widget holds it; otherwise the call would
    // take the focus from another widget.
    if (focus)
        manager->SetFocus(this);
    else if (manager->GetFocus() == this)
        manager->SetFocus(nullptr);
}

bool CLightWidget::HasFocus() const
{
    IInputManager* manager = GetDragDropManager();
    return manager != nullptr && manager->GetFocus() == this;
}

void CLightWidget::SetOpacity(float opacity)
{
    if (static_cast<double>(opacity) == m_opacity)
        return;
    m_opacity = opacity;
    InvalidateWholeArea();
    m_opacityChanged.Notify();
}

void CLightWidget::SetAutoFocus(bool autoFocus)
{
    m_mouseTarget->SetAutoFocus(autoFocus);
    // With the pointer already over the widget, the focus is taken at once instead of waiting for
    // a later mouse event.
    if (autoFocus && m_mouseTarget->IsMouseOver())
        SetFocus(true);
}

bool CLightWidget::IsAutoFocus() const
{
    return m_mouseTarget->IsAutoFocus();
}

bool CLightWidget::IsMouseOver() const
{
    return m_mouseTarget->IsMouseOver();
}

// The point is in the widget's own coordinates, with the right and bottom edges outside: a width
// of 10 accepts x from 0 to 9. The graphics are asked only about points within their size.
bool CLightWidget::HitTest(const Core::C2DPoint& point)
{
    const Core::C2DSize size = GetSize();
    if (point.x < 0 || point.y < 0 || point.x >= size.width || point.y >= size.height)
        return false;
    return GetGraphics()->HitTest(point);
}

void CLightWidget::Invalidate()
{
    InvalidateArea(Core::C2DRectangle(Core::C2DPoint(), GetSize()), true);
}

void CLightWidget::SetCursor(const CCursor* cursor)
{
    // The widget keeps its own clone. The clone is made before reset frees the old cursor, so
    // passing in the result of GetCursor works too.
    m_cursor.reset(cursor != nullptr ? cursor->Clone() : nullptr);
}

// Adds up the positions to the root, the root's own included: a child at (5, 5) in a parent at
// (10, 20) under a root at (0, 0) gives (15, 25).
Core::C2DPoint CLightWidget::GetAbsolutePosition() const
{
    Core::C2DPoint position = m_position;
    if (m_parent != nullptr) {
        const Core::C2DPoint parent = m_parent->GetAbsolutePosition();
        position.x += parent.x;
        position.y += parent.y;
    }
    return position;
}

// The parent's answer takes precedence, so the adapter stored here counts only while the widget is
// a root. GetDragDropManager follows the same rule.
IWidget* CLightWidget::GetAdapter() const
{
    return m_parent != nullptr ? m_parent->GetAdapter() : m_adapter;
}

IInputManager* CLightWidget::GetDragDropManager() const
{
    return m_parent != nullptr ? m_parent->GetDragDropManager() : m_manager;
}

Core::C2DPoint CLightWidget::GetScreenPosition() const
{
    IWidget* adapter = GetAdapter();
    // Without a window there is no screen position, and the origin is returned, which a caller
    // cannot tell from a real (0, 0).
    if (adapter == nullptr)
        return Core::C2DPoint();
    Core::C2DPoint position = GetAbsolutePosition();
    ClientToScreen(*adapter, position);
    return position;
}

// Goes through the whole subtree, since the visibility of a descendant depends on its ancestors.
// Children that are hidden themselves are told as well.
void CLightWidget::NotifyShownChanged()
{
    m_shownChanged.Notify();
    for (auto& record : m_children)
        record->Get()->NotifyShownChanged();
}

void CLightWidget::NotifyScreenPositionChanged()
{
    m_absolutePositionChanged.Notify();
    for (auto& record : m_children)
        record->Get()->NotifyScreenPositionChanged();
}

// The caller owns the returned iterator and must delete it.
Containers::I2WaysIterator<ILightWidget>* CLightWidget::CreateChildrenIterator()
{
    return new Containers::TStd2WaysIterator<ILightWidget, CChildren, TChildRecordConverter<CChildRecord>>(m_children);
}

const Graphics::I2DGraphics* CLightWidget::GetGraphics() const
{
    // Forwards to the non-const overload, so a derived class has just one to supply.
    return const_cast<CLightWidget*>(this)->GetGraphics();
}

const Graphics::I2DGraphics* CLightWidget::GetRecursiveGraphics() const
{
    return m_recursiveGraphics.get();
}

Graphics::I2DGraphics* CLightWidget::GetRecursiveGraphics()
{
    return m_recursiveGraphics.get();
}

IKeyboardTarget* CLightWidget::GetKeyboardTarget()
{
    return m_keyboardTarget.get();
}

IMouseTarget* CLightWidget::GetMouseTarget()
{
    return m_mouseTarget.get();
}

void CLightWidget::SetBuffered(bool buffered)
{
    m_recursiveGraphics->SetBuffered(buffered);
}

bool CLightWidget::IsBuffered() const
{
    return m_recursiveGraphics->IsBuffered();
}

void CLightWidget::SetBlendMode(int mode)
{
    if (mode == m_blendMode)
        return;
    m_blendMode = mode;
    // Unlike a change of opacity, this also tells the widget's own invalidation listeners.
    Invalidate();
}

// The first matching condition wins: a focused widget under the pointer reports mouse over, and a
// disabled one reports disabled whatever else holds.
void CLightWidget::UpdateState()
{
    if (!m_enabled)
        m_state.SetValue(kStateDisabled);
    else if (IsMouseOver())
        m_state.SetValue(kStateMouseOver);
    else if (HasFocus())
        m_state.SetValue(kStateFocused);
    else
        m_state.SetValue(kStateNormal);
}

// A hidden widget passes nothing up, yet with notify its own listeners still hear of the change.
// They get the rectangle as it came in, not the part left after clipping and covering.
void CLightWidget::InvalidateArea(const Core::C2DRectangle& rectangle, bool notify)
{
    if (IsEmpty(rectangle))
        return;
    if (m_shown) {
        if (m_parent != nullptr) {
            const Core::C2DRectangle parentArea(Core::C2DPoint(), m_parent->GetGraphics()->GetSize());
            // For a widget at x 90 in a parent 100 wide, a rectangle at x 0 and 20 wide becomes x
            // 90 and is then clipped to a width of 10.
            Core::C2DRectangle inParent = rectangle;
            Offset(inParent, m_position, 1);
            inParent = Core::C2DRectangle::Intersection(inParent, parentArea);
            SubtractSiblingsAbove(inParent, parentArea);
            m_parent->Invalidate(inParent);
        } else if (m_adapter != nullptr) {
            m_adapter->Invalidate(rectangle);
        }
    }
    if (notify) {
        m_invalidateRect.Notify(rectangle);
        m_invalidate.Notify();
    }
}

// A parent of this toolkit's own kind is walked through its list; any other through its
// iterator.
void CLightWidget::SubtractSiblingsAbove(Core::C2DRectangle& inParent, const Core::C2DRectangle& parentArea)
{
    if (auto* parent = dynamic_cast<CLightWidget*>(m_parent)) {
        // The list runs from bottom to top, so the siblings drawn above this widget start one past
        // its own record.
        auto sibling = parent->FindChild(this);
        if (sibling != parent->m_children.end())
            ++sibling;
        for (; sibling != parent->m_children.end() && !IsEmpty(inParent); ++sibling)
            SubtractCoveredArea(inParent, *(*sibling)->Get(), (*sibling)->light, parentArea);
        return;
    }
    std::unique_ptr<Containers::I2WaysIterator<ILightWidget>> siblings(m_parent->CreateChildrenIterator());
    siblings->MoveToBegin();
    // If this widget is not among the parent's children, the iterator ends here and nothing is
    // subtracted.
    while (!siblings->IsAtEnd() && siblings->GetItem() != static_cast<ILightWidget*>(this))
        siblings->MoveNext();
    if (!siblings->IsAtEnd())
        siblings->MoveNext();
    for (; !siblings->IsAtEnd() && !IsEmpty(inParent); siblings->MoveNext())
        SubtractCoveredArea(inParent, *siblings->GetItem(), nullptr, parentArea);
}

void CLightWidget::InvalidateWholeArea()
{
    InvalidateArea(Core::C2DRectangle(Core::C2DPoint(), GetSize()), false);
}

void CLightWidget::ConnectGraphics()
{
    Graphics::I2DGraphics* graphics = GetGraphics();
    graphics->GetInvalidateRectEvent().AddListener(&m_graphicsInvalidateCommand);
    graphics->GetSizeChangedEvent().Connect(&m_graphicsSizeCommand);
    // Size events report only later changes, so the current size is read once here. The walks that
    // use GetLastKnownSize depend on it.
    m_lastSize = graphics->GetSize();
    CountLayoutChange();
}

void CLightWidget::DisconnectGraphics()
{
    Graphics::I2DGraphics* graphics = GetGraphics();
    graphics->GetInvalidateRectEvent().RemoveListener(&m_graphicsInvalidateCommand);
    graphics->GetSizeChangedEvent().RemoveListener(&m_graphicsSizeCommand);
}

void CLightWidget::OnGraphicsSizeChanged()
{
    // By now the graphics have the new size and only m_lastSize still holds the old one. Both
    // areas are invalidated: when the width shrinks from 100 to 60, the freed strip of 40 lies
    // only in the old one. m_lastSize is updated before the size event, so listeners find the two
    // sizes in agreement.
    Invalidate(Core::C2DRectangle(Core::C2DPoint(), m_lastSize));
    Invalidate();
    m_lastSize = GetSize();
    CountLayoutChange();
    m_sizeChanged.Notify();
}

void CLightWidget::OnGraphicsInvalidateRect(const Core::C2DRectangle& rectangle)
{
    Invalidate(rectangle);
}

Core::C2DRectangle CLightWidget::GetRectangleInParent() const
{
    return Core::C2DRectangle(m_position, GetSize());
}

} // namespace Zorvik::GUI
