#include "Zorvik/GUI/CLightWidgetAdapterDragSource.h"

#include "Zorvik/GUI/CLightWidgetAdapterInput.h"
#include "Zorvik/GUI/ILightWidget.h"

namespace Zorvik::GUI {

Containers::IConstValueIterator<const char*>* CLightWidgetAdapterDragSource::BuildSupportedTypesIterator()
{
    return m_source != nullptr ? m_source->BuildSupportedTypesIterator() : nullptr;
}

bool CLightWidgetAdapterDragSource::SaveDataForType(System::IClipboard& clipboard, const char* type) const
{
    return m_source != nullptr && m_source->SaveDataForType(clipboard, type);
}

bool CLightWidgetAdapterDragSource::HitTest(const Core::C2DPoint& point)
{
    return CLightWidgetAdapterInput::FindDragSourceInTree(m_root, point).second != nullptr;
}

Graphics::I2DGraphics* CLightWidgetAdapterDragSource::GetDragImage()
{
    return m_source != nullptr ? m_source->GetDragImage() : nullptr;
}

Core::C2DPoint CLightWidgetAdapterDragSource::GetDragImagePosition()
{
    Core::C2DPoint position = m_widget != nullptr ? m_widget->GetAbsolutePosition() : Core::C2DPoint();
    if (m_source != nullptr) {
        const Core::C2DPoint offset = m_source->GetDragImagePosition();
        position.x += offset.x;
        position.y += offset.y;
    }
    return position;
}

bool CLightWidgetAdapterDragSource::HasDataType(const char* type)
{
    return m_source != nullptr && m_source->HasDataType(type);
}

int CLightWidgetAdapterDragSource::BeginDrag(const IMouseEvent& event)
{
    auto [widget, source] = CLightWidgetAdapterInput::FindDragSourceInTree(m_root, event.GetPosition());
    m_widget = widget;
    m_source = source;
    if (widget == nullptr || source == nullptr)
        return kDragDropNone;
    return source->BeginDrag(CLightWidgetAdapterInput::MakeTranslatedEvent(*widget, event));
}

bool CLightWidgetAdapterDragSource::OnFeedback(int operation)
{
    return m_source != nullptr && m_source->OnFeedback(operation);
}

void CLightWidgetAdapterDragSource::EndDrag(int operation)
{
    IDragDropSource* source = m_source;
    m_source = nullptr;
    m_widget = nullptr;
    if (source != nullptr)
        source->EndDrag(operation);
}

} // namespace Zorvik::GUI
