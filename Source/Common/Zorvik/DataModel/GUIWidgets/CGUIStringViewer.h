#pragma once

#include "Zorvik/DataModel/Controls/CStringViewer.h"
#include "Zorvik/GUI/CLightWidget.h"
#include "Zorvik/Graphics/CTextDrawer.h"

namespace Zorvik::DataModel::GUIWidgets {

// The text of a string, following every change of it; empty without a string.
class CGUIStringViewer : public GUI::CLightWidget {
public:
    // The string is not owned; without one, connect the binding later. A transparent viewer
    // draws no background.
    CGUIStringViewer(Objects::IConstCaptureString* string, bool transparent);
    ~CGUIStringViewer() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }

    Controls::CStringViewer& GetBinding() { return m_binding; }
    Graphics::CTextDrawer& GetTextDrawer() { return m_drawer; }

private:
    Controls::CStringViewer m_binding;
    Graphics::CTextDrawer m_drawer;
};

} // namespace Zorvik::DataModel::GUIWidgets
