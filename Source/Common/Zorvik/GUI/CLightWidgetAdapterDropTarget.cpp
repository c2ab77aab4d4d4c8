#include "Zorvik/GUI/CLightWidgetAdapterDropTarget.h"

#include "Zorvik/GUI/CLightWidgetAdapterInput.h"
#include "Zorvik/GUI/ILightWidget.h"
#include "Zorvik/GUI/Private/TypeNamesIterator.h"

namespace Zorvik::GUI {

void CLightWidgetAdapterDropTarget::CountType(const char* type, bool add)
{
    const std::string name = type != nullptr ? type : "";
    if (add) {
        ++m_acceptedTypes[name];
        return;
    }
    auto entry = m_acceptedTypes.find(name);
    if (entry != m_acceptedTypes.end() && --entry->second <= 0)
        m_acceptedTypes.erase(entry);
}

void CLightWidgetAdapterDropTarget::RefreshCache(const Core::C2DPoint& point)
{
    if (m_cacheValid && m_foundTarget != nullptr && m_foundWidget != nullptr && point == m_foundPoint)
        return;
    auto [widget, target] = CLightWidgetAdapterInput::FindDropTargetInTree(m_root, point);
    m_foundWidget = widget;
    m_foundTarget = target;
    m_foundPoint = point;
}

bool CLightWidgetAdapterDropTarget::HitTest(const Core::C2DPoint& point)
{
    RefreshCache(point);
    return m_foundTarget != nullptr;
}

Containers::IConstValueIterator<const char*>* CLightWidgetAdapterDropTarget::BuildSupportedTypesIterator() const
{
    return Private::BuildTypeNamesIterator(m_acceptedTypes);
}

int CLightWidgetAdapterDropTarget::EnterFound(System::IClipboard& clipboard, const IMouseEvent& event, int allowed)
{
    if (m_enteredTarget != nullptr)
        m_enteredTarget->OnDragLeave();
    m_enteredTarget = m_foundTarget;
    m_enteredWidget = m_foundWidget;
    if (m_enteredTarget == nullptr || m_enteredWidget == nullptr)
        return kDragDropNone;
    return m_enteredTarget->OnDragEnter(clipboard, CLightWidgetAdapterInput::MakeTranslatedEvent(*m_enteredWidget, event),
                                        allowed);
}

int CLightWidgetAdapterDropTarget::OnDragEnter(System::IClipboard& clipboard, const IMouseEvent& event, int allowed)
{
    m_cacheValid = true;
    auto [widget, target] = CLightWidgetAdapterInput::FindDropTargetInTree(m_root, event.GetPosition());
    m_foundWidget = widget;
    m_foundTarget = target;
    m_foundPoint = event.GetPosition();
    m_enteredTarget = nullptr;
    m_enteredWidget = nullptr;
    return EnterFound(clipboard, event, allowed);
}

int CLightWidgetAdapterDropTarget::OnDragOver(System::IClipboard& clipboard, const IMouseEvent& event, int allowed)
{
    RefreshCache(event.GetPosition());
    if (m_foundTarget != m_enteredTarget || m_foundWidget != m_enteredWidget)
        return EnterFound(clipboard, event, allowed);
    if (m_enteredTarget == nullptr)
        return kDragDropNone;
    return m_enteredTarget->OnDragOver(clipboard, CLightWidgetAdapterInput::MakeTranslatedEvent(*m_enteredWidget, event),
                                       allowed);
}

void CLightWidgetAdapterDropTarget::OnDragLeave()
{
    if (m_enteredTarget != nullptr)
        m_enteredTarget->OnDragLeave();
    ClearDrag();
}

int CLightWidgetAdapterDropTarget::QueryDrop(System::IClipboard& clipboard, const IMouseEvent& event, int allowed)
{
    RefreshCache(event.GetPosition());
    if (m_foundTarget != m_enteredTarget || m_foundWidget != m_enteredWidget)
        EnterFound(clipboard, event, allowed);
    if (m_enteredTarget == nullptr || m_enteredWidget == nullptr)
        return kDragDropNone;
    return m_enteredTarget->QueryDrop(clipboard, CLightWidgetAdapterInput::MakeTranslatedEvent(*m_enteredWidget, event),
                                      allowed);
}

int CLightWidgetAdapterDropTarget::OnDrop(System::IClipboard& clipboard, const IMouseEvent& event, int allowed)
{
    RefreshCache(event.GetPosition());
    int performed = kDragDropNone;
    if (m_enteredTarget != nullptr && m_enteredWidget != nullptr)
        performed = m_enteredTarget->OnDrop(
            clipboard, CLightWidgetAdapterInput::MakeTranslatedEvent(*m_enteredWidget, event), allowed);
    ClearDrag();
    return performed;
}

void CLightWidgetAdapterDropTarget::ClearDrag()
{
    m_enteredTarget = nullptr;
    m_enteredWidget = nullptr;
    m_foundTarget = nullptr;
    m_foundWidget = nullptr;
    m_cacheValid = false;
}

} // namespace Zorvik::GUI
