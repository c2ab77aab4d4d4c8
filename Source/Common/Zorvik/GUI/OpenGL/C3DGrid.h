#pragma once

#include "Zorvik/DataModel/Controls/CParamViewerConfig.h"
#include "Zorvik/GUI/OpenGL/C3DObjectBase.h"
#include "Zorvik/Graphics/CRGBColor.h"

namespace Zorvik::DataModel::GUIWidgets {

// Three grid planes through the default point of three parameter axes, one step apart.
class C3DGrid : public GUI::OpenGL::C3DObjectBase {
public:
    C3DGrid(Objects::IConstParamInfo* x, Objects::IConstParamInfo* y, Objects::IConstParamInfo* z);
    ~C3DGrid() override;

    Controls::CParamViewerConfig& GetXAxis() { return m_axes[0]; }
    Controls::CParamViewerConfig& GetYAxis() { return m_axes[1]; }
    Controls::CParamViewerConfig& GetZAxis() { return m_axes[2]; }

protected:
    void DrawObject() override;

private:
    Controls::CParamViewerConfig m_axes[3];
    Graphics::CRGBColor m_color{225, 225, 225};
};

} // namespace Zorvik::DataModel::GUIWidgets
