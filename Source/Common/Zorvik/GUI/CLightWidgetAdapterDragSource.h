#pragma once

#include "Zorvik/GUI/IDragDrop.h"

namespace Zorvik::GUI {

class ILightWidget;

// The drag source a light-widget adapter registers with its native widget: it stands for the
// sources of the light widgets, taking the one under the pointer when a drag begins and
// passing every call on to it, positions in its widget's coordinates.
class CLightWidgetAdapterDragSource : public IDragDropSource {
public:
    explicit CLightWidgetAdapterDragSource(ILightWidget& root) : m_root(root) {}

    Containers::IConstValueIterator<const char*>* BuildSupportedTypesIterator() override;
    bool SaveDataForType(System::IClipboard& clipboard, const char* type) const override;
    bool HitTest(const Core::C2DPoint& point) override;
    Graphics::I2DGraphics* GetDragImage() override;
    // The source widget's place in the adapter plus the source's own offset.
    Core::C2DPoint GetDragImagePosition() override;
    bool HasDataType(const char* type) override;
    int BeginDrag(const IMouseEvent& event) override;
    bool OnFeedback(int operation) override;
    void EndDrag(int operation) override;

private:
    ILightWidget& m_root;
    IDragDropSource* m_source = nullptr;
    ILightWidget* m_widget = nullptr;
};

} // namespace Zorvik::GUI
