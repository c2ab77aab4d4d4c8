#pragma once

#include "Zorvik/DataModel/Controls/CParamViewerConfig.h"
#include "Zorvik/DataModel/GUIWidgets/CColorScaleGraphics.h"
#include "Zorvik/GUI/CLightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

// A colour legend along one parameter's axis; it takes no input.
class CGUIColorScaleViewer : public GUI::CLightWidget {
public:
    // The description is not owned and may be null: the scale then draws nothing.
    explicit CGUIColorScaleViewer(Objects::IConstParamInfo* info = nullptr);
    ~CGUIColorScaleViewer() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

    Controls::CParamViewerConfig& GetConfig() { return m_config; }
    CColorScaleGraphics& GetScaleGraphics() { return m_graphics; }

private:
    Controls::CParamViewerConfig m_config;
    CColorScaleGraphics m_graphics;
};

} // namespace Zorvik::DataModel::GUIWidgets
