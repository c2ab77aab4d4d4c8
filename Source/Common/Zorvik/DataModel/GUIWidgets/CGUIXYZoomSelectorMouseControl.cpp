#include "Zorvik/DataModel/GUIWidgets/CGUIXYZoomSelectorMouseControl.h"

#include "Zorvik/DataModel/GUIWidgets/CGUIXYZoomSelector.h"

#include <algorithm>

namespace Zorvik::DataModel::GUIWidgets {

namespace {

// The rectangle whose opposite corners are the two points, of positive width and height.
Core::C2DRectangle Selection(const Core::C2DPoint& start, const Core::C2DPoint& end)
{
    Core::C2DRectangle rectangle(start.x, start.y, end.x - start.x + 1, end.y - start.y + 1);
    if (rectangle.width < 0) {
        rectangle.x += rectangle.width;
        rectangle.width = -rectangle.width;
    }
    if (rectangle.height < 0) {
        rectangle.y += rectangle.height;
        rectangle.height = -rectangle.height;
    }
    return rectangle;
}

// The new zoom is read back from its parameter, which may have limited it, and the offset that
// centres the selection is computed with what the parameter holds.
void WriteZoomAndOffset(Controls::IParamControl& zoomControl, Controls::IParamControl& offsetControl, double zoom,
                        double centre)
{
    if (Objects::ICaptureParam* param = zoomControl.GetWritableCaptureObject()) {
        param->SetValue(zoom);
        zoom = param->GetValue();
    }
    Objects::ICaptureParam* offset = offsetControl.GetWritableCaptureObject();
    if (zoom != 1.0 && offset != nullptr)
        offset->SetValue((zoom * centre - 0.5) / (zoom - 1.0));
}

} // namespace

CGUIXYZoomSelectorMouseControl::CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget* next, CGUIXYZoomSelector& widget)
    : CMouseCoordinatesMouseControl(next, widget.GetSelectorGraphics(), widget.GetXControl(), widget.GetYControl()),
      m_widget(widget)
{
}

void CGUIXYZoomSelectorMouseControl::BeginZoomGesture()
{
    m_widget.GetXZoomControl().BeginCapture();
    m_widget.GetYZoomControl().BeginCapture();
    m_widget.GetXOffsetControl().BeginCapture();
    m_widget.GetYOffsetControl().BeginCapture();
}

void CGUIXYZoomSelectorMouseControl::EndZoomGesture()
{
    m_widget.GetXZoomControl().EndCapture();
    m_widget.GetYZoomControl().EndCapture();
    m_widget.GetXOffsetControl().EndCapture();
    m_widget.GetYOffsetControl().EndCapture();
}

void CGUIXYZoomSelectorMouseControl::ResetZoom()
{
    m_widget.GetXZoomControl().ResetToDefault();
    m_widget.GetYZoomControl().ResetToDefault();
    m_widget.GetXOffsetControl().ResetToDefault();
    m_widget.GetYOffsetControl().ResetToDefault();
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    if (event.IsModifierDown(static_cast<GUI::EModifierKey>(m_resetModifier))) {
        BeginZoomGesture();
        ResetZoom();
        EndZoomGesture();
    } else {
        m_dragging = true;
        m_startPoint = event.GetPosition();
        m_widget.GetSelectorGraphics().SetSelectionRect(Selection(m_startPoint, m_startPoint));
        BeginZoomGesture();
    }
    CMouseCoordinatesMouseControl::OnLeftButtonDown(event);
}

bool CGUIXYZoomSelectorMouseControl::OnMouseDrag(const GUI::IMouseEvent& event)
{
    if (m_dragging)
        m_widget.GetSelectorGraphics().SetSelectionRect(Selection(m_startPoint, event.GetPosition()));
    CMouseCoordinatesMouseControl::OnMouseMove(event);
    return true;
}

// Every release that follows a begun drag ends the gesture, also on a pad too small to zoom,
// so the host never sees an endless touch.
void CGUIXYZoomSelectorMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    if (m_dragging) {
        m_dragging = false;
        const Core::C2DSize size = GetSizeSource().GetSize();
        if (size.width > 1 && size.height > 1)
            ZoomTo(event.GetPosition());
        EndZoomGesture();
        const Core::C2DPoint point = event.GetPosition();
        m_widget.GetSelectorGraphics().SetSelectionRect(Core::C2DRectangle(point.x, point.y, 0, 0));
    }
    CMouseCoordinatesMouseControl::OnLeftButtonUp(event);
}

void CGUIXYZoomSelectorMouseControl::ZoomTo(Core::C2DPoint point)
{
    const Core::C2DSize size = GetSizeSource().GetSize();
    const double w = size.width - 1;
    const double h = size.height - 1;
    const double zx = m_widget.GetXControl().GetZoom();
    const double ax = m_widget.GetXControl().GetOffset();
    const double zy = m_widget.GetYControl().GetZoom();
    const double ay = m_widget.GetYControl().GetOffset();
    // The pixels at which the ends of the full range are shown: the selection stays on the data.
    point.x = std::max(point.x, static_cast<int>(0.5 - w * (zx - 1.0) * ax));
    point.x = std::min(point.x, static_cast<int>((zx - (zx - 1.0) * ax) * w + 0.5));
    const double ky = (1.0 - ay) * (zy - 1.0);
    point.y = std::max(point.y, static_cast<int>(0.5 - h * ky));
    point.y = std::min(point.y, static_cast<int>((zy - ky) * h + 0.5));
    const Core::C2DRectangle selection = Selection(m_startPoint, point);
    m_widget.GetSelectorGraphics().SetSelectionRect(selection);
    // The selection's centre in positions of the whole range, y growing upward.
    const double cx = ((selection.x + (selection.x + selection.width)) * 0.5 / w + (zx - 1.0) * ax) / zx;
    const double cy = (1.0 - (selection.y + (selection.y + selection.height)) * 0.5 / h + (zy - 1.0) * ay) / zy;
    const double fx = selection.width > 1 ? size.width / static_cast<double>(selection.width) : 1.0;
    const double fy = selection.height > 1 ? size.height / static_cast<double>(selection.height) : 1.0;
    WriteZoomAndOffset(m_widget.GetXZoomControl(), m_widget.GetXOffsetControl(), zx * fx, cx);
    WriteZoomAndOffset(m_widget.GetYZoomControl(), m_widget.GetYOffsetControl(), zy * fy, cy);
}

// The right press and release make one reset gesture; neither goes further.
void CGUIXYZoomSelectorMouseControl::OnRightButtonDown(const GUI::IMouseEvent&)
{
    BeginZoomGesture();
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonUp(const GUI::IMouseEvent&)
{
    ResetZoom();
    EndZoomGesture();
}

} // namespace Zorvik::DataModel::GUIWidgets
