#pragma once

#include "Zorvik/DataModel/Controls/CCurveViewer.h"
#include "Zorvik/GUI/OpenGL/C3DObjectBase.h"
#include "Zorvik/Graphics/CRGBColor.h"

namespace Zorvik::DataModel::GUIWidgets {

// Two curves of the model taken as the x and the y coordinate of a line along z, with a
// translucent ribbon between the line and the z axis through the outputs' defaults.
class C3DXYZCurves : public GUI::OpenGL::C3DObjectBase {
public:
    C3DXYZCurves(Objects::IConstCaptureCurve* x, Objects::IConstCaptureCurve* y);
    ~C3DXYZCurves() override;

    Controls::CCurveViewer& GetXCurveViewer() { return m_x; }
    Controls::CCurveViewer& GetYCurveViewer() { return m_y; }
    void SetColor(const Graphics::CRGBColor& color);
    static constexpr int kMaxPositionsCount = 65536;
    // Held within 0 to kMaxPositionsCount.
    void SetPositionsCount(int count);
    int GetPositionsCount() const { return m_positionsCount; }

protected:
    void DrawObject() override;

private:
    struct CPoint {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
    };
    // Point i of the line, its input positions advanced by their steps.
    template <typename F>
    void ForEachPoint(F&& point) const;

    Controls::CCurveViewer m_x;
    Controls::CCurveViewer m_y;
    Graphics::CRGBColor m_color{0, 0, 0};
    int m_positionsCount = 1024;
};

} // namespace Zorvik::DataModel::GUIWidgets
