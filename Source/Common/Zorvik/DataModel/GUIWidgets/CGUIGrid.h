#pragma once

#include "Zorvik/DataModel/Controls/CParamViewerConfig.h"
#include "Zorvik/DataModel/GUIWidgets/CGridGraphics.h"
#include "Zorvik/GUI/CLightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

// Grid lines at the positions of two parameter descriptions, one per axis. It takes no input.
class CGUIGrid : public GUI::CLightWidget {
public:
    // The descriptions are not owned; either may be null.
    CGUIGrid(Objects::IConstParamInfo* xInfo = nullptr, Objects::IConstParamInfo* yInfo = nullptr);
    ~CGUIGrid() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

    Controls::CParamViewerConfig& GetXConfig() { return m_xConfig; }
    Controls::CParamViewerConfig& GetYConfig() { return m_yConfig; }
    CGridGraphics& GetGridGraphics() { return m_graphics; }

private:
    Controls::CParamViewerConfig m_xConfig;
    Controls::CParamViewerConfig m_yConfig;
    CGridGraphics m_graphics;
};

} // namespace Zorvik::DataModel::GUIWidgets
