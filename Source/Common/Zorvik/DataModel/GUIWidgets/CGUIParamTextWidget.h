#pragma once

#include "Zorvik/DataModel/Controls/CParamTextViewer.h"
#include "Zorvik/GUI/CLightWidget.h"
#include "Zorvik/Graphics/CTextDrawer.h"

namespace Zorvik::DataModel::GUIWidgets {

// A parameter's value as text, in the window-text colour on the window colour until set
// otherwise, redrawn only when the text changes. It takes no input: clicks reach what lies
// below.
class CGUIParamTextWidget : public GUI::CLightWidget {
public:
    // The parameter is not owned; without one, connect the viewer later. Unconnected, the
    // text is empty.
    explicit CGUIParamTextWidget(Objects::IConstCaptureParam* param = nullptr);
    ~CGUIParamTextWidget() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }

    // The owner sets the formats through the viewer and the look through the drawer.
    Controls::CParamTextViewer& GetTextViewer() { return m_textViewer; }
    Graphics::CTextDrawer& GetTextDrawer() { return m_drawer; }

private:
    Controls::CParamTextViewer m_textViewer;
    Graphics::CTextDrawer m_drawer;
};

} // namespace Zorvik::DataModel::GUIWidgets
