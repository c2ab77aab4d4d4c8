#include "Zorvik/GUI/CLightWidgetAdapterDragSource.h"
#include "Zorvik/GUI/CLightWidgetAdapterDropTarget.h"
#include "Zorvik/GUI/CLightWidgetAdapterInput.h"
#include "Zorvik/GUI/ILightWidget.h"
#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/GUI/Private/CDummyEvent.h"

namespace Zorvik::GUI {

using CAdapterInputManager = CLightWidgetAdapterInput::CInputManager;

CAdapterInputManager::CInputManager(IWidget& adapter, ILightWidget& root, CMouseTarget& mouseTarget)
    : m_adapter(adapter), m_root(root), m_mouseTarget(mouseTarget)
{
}

// The adapter must not keep a source or target that dies here.
CAdapterInputManager::~CInputManager()
{
    if (m_dragSource != nullptr)
        m_adapter.RemoveDragDropSource(m_dragSource.get());
    if (m_dropTarget != nullptr)
        m_adapter.RemoveDragDropTarget(m_dropTarget.get());
}

ILightWidget* CAdapterInputManager::SetFocus(ILightWidget* widget)
{
    ILightWidget* previous = m_focus;
    m_focus = widget;
    if (previous != nullptr && previous != widget)
        previous->GetKeyboardTarget()->OnKillFocus(Private::CDummyEvent());
    if (m_adapter.HasFocus() == (widget != nullptr)) {
        if (widget != nullptr && m_focus == widget)
            widget->GetKeyboardTarget()->OnSetFocus(Private::CDummyEvent());
    } else {
        m_adapter.SetFocus(widget != nullptr);
    }
    return previous;
}

ILightWidget* CAdapterInputManager::SetCapture(ILightWidget* widget)
{
    ILightWidget* previous = m_capture;
    m_capture = widget;
    return previous;
}

void CAdapterInputManager::EnableDragSource(bool add)
{
    if (add) {
        if (++m_dragSourceCount == 1) {
            m_dragSource = std::make_unique<CLightWidgetAdapterDragSource>(m_root);
            m_adapter.AddDragDropSource(m_dragSource.get());
        }
    } else if (m_dragSourceCount > 0 && --m_dragSourceCount == 0) {
        m_adapter.RemoveDragDropSource(m_dragSource.get());
        m_dragSource.reset();
    }
}

// The drop target is withdrawn and registered again around every change, so that the native
// side learns its new list of types.
void CAdapterInputManager::RegisterDropType(const char* type, bool add)
{
    if (add) {
        ++m_dropTypeCount;
        if (m_dropTarget == nullptr)
            m_dropTarget = std::make_unique<CLightWidgetAdapterDropTarget>(m_root);
        m_adapter.RemoveDragDropTarget(m_dropTarget.get());
        m_dropTarget->CountType(type, true);
        m_adapter.AddDragDropTarget(m_dropTarget.get());
        return;
    }
    if (m_dropTarget == nullptr || m_dropTypeCount == 0)
        return;
    --m_dropTypeCount;
    m_adapter.RemoveDragDropTarget(m_dropTarget.get());
    if (m_dropTypeCount == 0) {
        m_dropTarget.reset();
        return;
    }
    m_dropTarget->CountType(type, false);
    m_adapter.AddDragDropTarget(m_dropTarget.get());
}

void CAdapterInputManager::ReleaseWidget(ILightWidget* widget)
{
    if (m_focus == widget)
        m_focus = nullptr;
    if (m_capture == widget)
        m_capture = nullptr;
    if (m_mouseTarget.GetMouseOverWidget() == widget)
        m_mouseTarget.ForgetMouseOverWidget();
}

} // namespace Zorvik::GUI
