#pragma once

#include "Zorvik/DataModel/Controls/CParamViewerConfig.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIRulerGraphics.h"
#include "Zorvik/GUI/CLightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

// Labels of the values of a parameter description along its axis. It takes no input.
class CGUIRuler : public GUI::CLightWidget {
public:
    // The description is not owned; without one nothing is drawn.
    explicit CGUIRuler(Objects::IConstParamInfo* info = nullptr);
    ~CGUIRuler() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

    Controls::CParamViewerConfig& GetConfig() { return m_config; }
    CGUIRulerGraphics& GetRulerGraphics() { return m_graphics; }

private:
    Controls::CParamViewerConfig m_config;
    CGUIRulerGraphics m_graphics;
};

} // namespace Zorvik::DataModel::GUIWidgets
