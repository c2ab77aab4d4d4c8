#pragma once

#include "Zorvik/DataModel/Controls/CHSVColorGradient.h"
#include "Zorvik/DataModel/Controls/CSurfaceViewer.h"
#include "Zorvik/GUI/OpenGL/C3DObjectBase.h"
#include "Zorvik/Graphics/CRGBColor.h"

#include <array>
#include <vector>

namespace Zorvik::DataModel::GUIWidgets {

// A surface of the model drawn as a height field over the unit square, coloured by height
// between a low and a high colour, as points, wireframe or solid quads.
class C3DColorSurface : public GUI::OpenGL::C3DObjectBase {
public:
    enum EDrawStyle { kPoints = 0, kWireframe = 1, kSolid = 2 };

    explicit C3DColorSurface(Objects::IConstCaptureSurface* surface = nullptr);
    ~C3DColorSurface() override;

    Controls::CSurfaceViewer& GetSurfaceViewer() { return m_viewer; }
    void SetLowColor(const Graphics::CRGBColor& color);
    void SetHighColor(const Graphics::CRGBColor& color);
    void SetDrawStyle(int style);
    int GetDrawStyle() const { return m_drawStyle; }

protected:
    void DrawObject() override;

private:
    // The colour of a height, limited to the ramp's ends.
    std::array<double, 3> ColourOf(double height) const;
    void Vertex(double x, double y, double z, const std::array<double, 3>& colour) const;

    Controls::CSurfaceViewer m_viewer;
    Graphics::CRGBColor m_lowColor{0, 0, 0};
    Graphics::CRGBColor m_highColor{255, 255, 255};
    int m_drawStyle = kSolid;
    Controls::CHSVColorGradient m_gradient;
    // The previous column of samples while drawing.
    std::vector<double> m_heights;
    std::vector<std::array<double, 3>> m_colours;
};

} // namespace Zorvik::DataModel::GUIWidgets
