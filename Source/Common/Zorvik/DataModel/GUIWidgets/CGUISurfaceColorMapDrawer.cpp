/*
 * Turns a surface into a bitmap of coloured samples and stretches it over the drawing area. Draw
 * settles the number of columns and rows, makes the bitmap large enough, has ComputeSamples fill
 * it, and then scales the sampled part to the area's size. ComputeSamples maps the axes into two
 * value arrays first, then combines them for the pixels. A change reported by the viewer
 * invalidates the drawing, and every paint with at least two columns and two rows evaluates the
 * surface again.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUISurfaceColorMapDrawer.h"

#include "Zorvik/DataModel/Controls/ISurfaceViewer.h"
#include "Zorvik/Math/IBinaryFunction.h"
#include "Zorvik/DataModel/GUIWidgets/ColorMapPixels.h"
#include "Zorvik/Graphics/DrawBitmaps.h"
#include "Zorvik/Graphics/DrawEnums.h"

#include <algorithm>

namespace Zorvik::DataModel::GUIWidgets {

CGUISurfaceColorMapDrawer::CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& viewer)
    : CColorMapDrawerBase(viewer.GetXConfig(), viewer.GetYConfig(), *viewer.GetZoomChangedEvent()), m_viewer(viewer)
{
    m_viewer.GetChangedEvent()->AddListener(&m_redraw);
}

CGUISurfaceColorMapDrawer::~CGUISurfaceColorMapDrawer()
{
    m_viewer.GetChangedEvent()->RemoveListener(&m_redraw);
}

void CGUISurfaceColorMapDrawer::SetOrientation(int orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    Invalidate();
}

void CGUISurfaceColorMapDrawer::ComputeSamples(int columns, int rows)
{
    // The axes map each column and each row once; a sample only evaluates the surface and maps
    // its value. a runs from the left column, b from the bottom row, both accumulated.
    const bool vertical = m_orientation == 1;
    // Orientation 1 swaps the axes here, so the loops below can work in columns and rows alone.
    const Controls::IParamViewerConfig& across = vertical ? m_viewer.GetYConfig() : m_viewer.GetXConfig();
    const Controls::IParamViewerConfig& upward = vertical ? m_viewer.GetXConfig() : m_viewer.GetYConfig();
    m_columnValues.resize(static_cast<std::size_t>(columns));
    m_rowValues.resize(static_cast<std::size_t>(rows));
    double a = 0.0;
    for (double& value : m_columnValues) {
        value = across.PositionToValue(a);
        // Five columns give positions 0, 0.25, 0.5, 0.75 and 1. The division needs more than one
        // column, which Draw checks before calling; the same holds for the rows.
        a += 1.0 / (columns - 1);
    }
    double b = 0.0;
    // Row 0 is the top of the picture, so filling starts at the last row: with three rows, row 2
    // gets position 0 and row 0 gets position 1.
    for (int row = rows - 1; row >= 0; --row) {
        m_rowValues[static_cast<std::size_t>(row)] = upward.PositionToValue(b);
        b += 1.0 / (rows - 1);
    }
    const Objects::IConstCaptureSurface* object = m_viewer.GetCaptureObject();
    const Math::IBinaryFunction* surface = object != nullptr ? &object->GetValue() : nullptr;
    const Controls::IParamViewerConfig& z = m_viewer.GetZConfig();
    std::uint32_t* pixels = ColorMapPixels::PixelRows(m_bitmap);
    const auto stride = static_cast<std::size_t>(m_bitmap.GetSize().width);
    // The opacity enters the pixels here, so a change of it shows once the samples are computed
    // again.
    const int alpha = ColorMapPixels::AlphaOfOpacity(GetOpacity());
    for (int row = 0; row < rows; ++row) {
        // Rows are stepped by the bitmap's width, not by the number of columns, because the bitmap
        // may be wider: at width 300 row 2 starts at pixel 600 even with 200 columns.
        std::uint32_t* line = pixels + static_cast<std::size_t>(row) * stride;
        const double rowValue = m_rowValues[static_cast<std::size_t>(row)];
        for (int column = 0; column < columns; ++column) {
            const double columnValue = m_columnValues[static_cast<std::size_t>(column)];
            // Without a surface every sample is at position 0.
            double position = 0.0;
            // The surface takes x first. With orientation 1 the rows carry x, so the row value
            // becomes the first argument.
            if (surface != nullptr)
                position = z.ValueToPosition(vertical ? surface->Evaluate(rowValue, columnValue)
                                                      : surface->Evaluate(columnValue, rowValue),
                                             true);
            line[column] = ColorMapPixels::PixelWord(GetGradient().GetColor(position), alpha);
        }
    }
}

void CGUISurfaceColorMapDrawer::Draw(Graphics::IDrawSurface& surface)
{
    const Core::C2DSize size = GetSize();
    // The sample rate counts along the area's own width and height; a positions count belongs
    // to its axis, which orientation 1 lays along the other side.
    int columns = ColorMapPixels::SamplesOfPixels(size.width, GetSampleRate());
    int rows = ColorMapPixels::SamplesOfPixels(size.height, GetSampleRate());
    const bool vertical = m_orientation == 1;
    // A count of -1 means that the axis sets none and the sample rate stands. Any other count
    // replaces the columns for x, or the rows with orientation 1.
    const double xPositions = m_viewer.GetXConfig().GetVisiblePositionsCount();
    if (xPositions != -1.0)
        (vertical ? rows : columns) = ColorMapPixels::SamplesOfPositions(xPositions);
    const double yPositions = m_viewer.GetYConfig().GetVisiblePositionsCount();
    if (yPositions != -1.0)
        (vertical ? columns : rows) = ColorMapPixels::SamplesOfPositions(yPositions);
    // Asks for room for the samples and for the area, whichever is larger on each side; if that
    // fails, nothing is drawn.
    if (!ColorMapPixels::FitBitmap(m_bitmap,
                                   Core::C2DSize(std::max(columns, size.width), std::max(rows, size.height))))
        return;
    // Fewer samples draw what the bitmap holds.
    if (columns > 1 && rows > 1)
        ComputeSamples(columns, rows);
    // The bitmap can extend past the samples, so this has to come before the bilinear stretch,
    // which blends neighbouring pixels.
    ColorMapPixels::RepeatLastSamples(m_bitmap, columns, rows);
    Graphics::DrawScaledBitmap(surface, m_bitmap, Core::C2DRectangle(0, 0, columns, rows),
                               Core::C2DRectangle(0, 0, size.width, size.height), Graphics::kFilterBilinear, 1.0);
}

} // namespace Zorvik::DataModel::GUIWidgets
