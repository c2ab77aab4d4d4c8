/*
 * Turns a curve's positions over time into pixels of a circular bitmap. Tick fits the bitmap to
 * the area, then RenderNewLines works out from the watch how many lines are due, samples the curve
 * once and blends the lines before it from the two history slots. Draw only copies the bitmap in
 * two pieces. Both rely on m_usedSize and m_currentLine, so UpdateSize runs first in each. Reset
 * restarts picture, history and watch together, because m_accountedTime has meaning only against
 * the watch's start.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUICurveOverTimeColorMapDrawer.h"

#include "Zorvik/DataModel/Controls/ICurveViewer.h"
#include "Zorvik/DataModel/GUIWidgets/ColorMapPixels.h"
#include "Zorvik/Graphics/DrawBitmaps.h"
#include "Zorvik/Graphics/DrawEnums.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <algorithm>
#include <cmath>

namespace Zorvik::DataModel::GUIWidgets {

CGUICurveOverTimeColorMapDrawer::CGUICurveOverTimeColorMapDrawer(Controls::ICurveViewer& viewer,
                                                                 const System::IPerformanceCounter* counter)
    : CColorMapDrawerBase(viewer.GetXConfig(), viewer.GetYConfig(), *viewer.GetZoomChangedEvent()),
      m_viewer(viewer),
      m_watch(counter),
      m_bitmap(std::make_unique<Graphics::CDIBBitmap>(Core::C2DSize(), 32))
{
    Reset();
}

CGUICurveOverTimeColorMapDrawer::~CGUICurveOverTimeColorMapDrawer() = default;

void CGUICurveOverTimeColorMapDrawer::SetDuration(int milliseconds)
{
    if (milliseconds == m_duration)
        return;
    // The lines already drawn stand for another time per line, so they cannot be kept beside new
    // ones.
    m_duration = milliseconds;
    Reset();
    Invalidate();
}

void CGUICurveOverTimeColorMapDrawer::SetOrientation(int orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    // The bitmap and the history are laid out along the old axes, even where the bitmap's size
    // would stay: they are made anew for the new ones now, so that the time runs from here.
    m_bitmap = std::make_unique<Graphics::CDIBBitmap>(Core::C2DSize(), 32);
    m_history.clear();
    Reset();
    UpdateSize();
    Invalidate();
}

void CGUICurveOverTimeColorMapDrawer::SetPaused(bool paused)
{
    // m_running is the opposite of paused, so unequal values mean that nothing changes: pausing
    // while m_running is false returns here.
    if (paused != m_running)
        return;
    m_running = !paused;
    // The watch runs on through a pause; without the reset the whole pause would come due as new
    // lines.
    if (m_running)
        Reset();
}

void CGUICurveOverTimeColorMapDrawer::Reset()
{
    if (ColorMapPixels::PixelRows(*m_bitmap) != nullptr)
        m_bitmap->Clear();
    std::fill(m_history.begin(), m_history.end(), std::array<double, 2>{});
    m_newestSlot = 0;
    m_accountedTime = 0.0;
    // Makes Draw paint nothing until a tick has set a line.
    m_currentLine = -1;
    m_watch.Start();
}

void CGUICurveOverTimeColorMapDrawer::Tick()
{
    if (!m_running)
        return;
    UpdateSize();
    // RenderNewLines divides by the samples less one and by the duration, so a single sample or a
    // zero duration must not reach it.
    if (m_usedSize.width > 1 && m_usedSize.height > 1 && m_duration > 0) {
        RenderNewLines();
        Invalidate();
    }
}

void CGUICurveOverTimeColorMapDrawer::UpdateSize()
{
    const Core::C2DSize size = GetSize();
    Core::C2DSize need(ColorMapPixels::SamplesOfPixels(size.width, GetSampleRate()),
                       ColorMapPixels::SamplesOfPixels(size.height, GetSampleRate()));
    // need is the part to be drawn and target the size of the bitmap; they can differ only where
    // the x axis has a positions count, -1.0 meaning none.
    Core::C2DSize target = need;
    // The samples run along the height, or along the width when vertical.
    const double positions = m_viewer.GetXConfig().GetVisiblePositionsCount();
    if (positions != -1.0) {
        (IsVertical() ? need.width : need.height) = ColorMapPixels::SamplesOfPositions(positions);
        (IsVertical() ? target.width : target.height) =
            ColorMapPixels::SamplesOfPositions(m_viewer.GetXConfig().GetZoomedPositionsCount());
    }
    if (m_bitmap->GetSize() != target)
        ReplaceBitmap(target);
    // A fractional positions zoom can show more positions than the bitmap holds.
    const Core::C2DSize held = m_bitmap->GetSize();
    m_usedSize = Core::C2DSize(std::min(need.width, held.width), std::min(need.height, held.height));
    // RenderNewLines indexes the history by sample. If it is too short, an empty used size makes
    // Tick skip the rendering and Draw return.
    if (static_cast<int>(m_history.size()) < (IsVertical() ? m_usedSize.width : m_usedSize.height))
        m_usedSize = Core::C2DSize();
}

void CGUICurveOverTimeColorMapDrawer::ReplaceBitmap(const Core::C2DSize& size)
{
    auto bitmap = std::make_unique<Graphics::CDIBBitmap>(size, 32);
    const Core::C2DSize old = m_bitmap->GetSize();
    if (ColorMapPixels::PixelRows(*bitmap) != nullptr && ColorMapPixels::PixelRows(*m_bitmap) != nullptr) {
        // The picture stays, rescaled.
        bitmap->Clear();
        std::unique_ptr<Graphics::IDrawSurface> surface(bitmap->CreateDrawSurface());
        if (surface != nullptr)
            Graphics::DrawScaledBitmap(*surface, *m_bitmap, Core::C2DRectangle(0, 0, old.width, old.height),
                                       Core::C2DRectangle(0, 0, size.width, size.height), Graphics::kFilterBilinear,
                                       1.0);
    }
    const int oldLines = IsVertical() ? old.height : old.width;
    // Nothing rendered since a reset stays so: -1 rescaled would name a line never drawn.
    if (oldLines > 0 && m_currentLine >= 0)
        m_currentLine = m_currentLine * (IsVertical() ? size.height : size.width) / oldLines;
    m_bitmap = std::move(bitmap);
    const bool hadHistory = !m_history.empty();
    ResampleHistory(IsVertical() ? size.width : size.height);
    // With no history before, there was no picture to carry over: the time starts now, and what
    // passed earlier is not owed as lines.
    if (!hadHistory)
        Reset();
}

void CGUICurveOverTimeColorMapDrawer::ResampleHistory(int samples)
{
    const std::vector<std::array<double, 2>> old = std::move(m_history);
    m_history.assign(static_cast<std::size_t>(std::max(samples, 0)), std::array<double, 2>{});
    const auto g = static_cast<int>(old.size());
    if (g == 0)
        return;
    // Interpolates linearly between old samples. From 4 samples to 8, k = 3 gives p = 1.5, halfway
    // between old samples 1 and 2; k = 7 gives p = 3.5, where both ends are sample 3. Only the
    // newest slot is filled, because the next rendering reads it as the previous one and
    // overwrites the other.
    for (int k = 0; k < samples; ++k) {
        const double p = static_cast<double>(k) * g / samples;
        const int i = std::min(static_cast<int>(p), g - 1);
        const double from = old[i][m_newestSlot];
        const double to = old[std::min(i + 1, g - 1)][m_newestSlot];
        m_history[k][m_newestSlot] = from + (to - from) * (p - i);
    }
}

std::uint32_t& CGUICurveOverTimeColorMapDrawer::PixelAt(std::uint32_t* pixels, int line, int sample) const
{
    // The row length is the whole bitmap's, as the used part may be narrower.
    const auto stride = static_cast<std::size_t>(m_bitmap->GetSize().width);
    // Low x at the bottom, or at the left when vertical.
    if (IsVertical())
        return pixels[static_cast<std::size_t>(line) * stride + sample];
    return pixels[static_cast<std::size_t>(m_usedSize.height - 1 - sample) * stride + line];
}

void CGUICurveOverTimeColorMapDrawer::RenderNewLines()
{
    std::uint32_t* pixels = ColorMapPixels::PixelRows(*m_bitmap);
    if (pixels == nullptr)
        return;
    const int lines = IsVertical() ? m_usedSize.height : m_usedSize.width;
    const int samples = IsVertical() ? m_usedSize.width : m_usedSize.height;
    // After a reset -1 becomes 0, and a line beyond a shrunken used part becomes its last one, so
    // the wrapping below starts inside the picture.
    m_currentLine = std::clamp(m_currentLine, 0, lines - 1);
    const double elapsed = m_watch.GetElapsedMilliseconds();
    const double lineTime = static_cast<double>(m_duration) / lines;
    // Rounds to the nearest line. With 5000 ms over 500 lines a line lasts 10 ms: 56 ms gives 6
    // lines and accounts 60 ms, then at 106 ms the remaining 46 ms give 5. The rounding error is
    // carried to the next tick and does not add up.
    const double newLines = std::trunc((elapsed - m_accountedTime) / m_duration * lines + 0.5);
    if (!(newLines >= 1.0))
        return;
    m_accountedTime += newLines * lineTime;
    // After a stall (a hidden editor, a suspended machine) hours of lines are due: one turn
    // renders the whole picture, and the rest of the time is accounted all the same.
    const int count = newLines < lines ? static_cast<int>(newLines) : lines;
    const int end = m_currentLine + count;
    const int newest = end % lines;
    // Swapping the slots turns the last samples into the previous ones without a copy. After a
    // reset both slots hold 0, so the first blended lines shade up from position 0.
    m_newestSlot = 1 - m_newestSlot;
    const int previousSlot = 1 - m_newestSlot;
    const double step = 1.0 / (samples - 1);
    double x = 0.0;
    for (int i = 0; i < samples; ++i) {
        const double position = m_viewer.GetCurvePosition(x, true);
        m_history[i][m_newestSlot] = position;
        PixelAt(pixels, newest, i) = ColorMapPixels::PixelWord(GetGradient().GetColor(position), 255);
        x += step;
    }
    for (int j = m_currentLine + 1; j < end; ++j) {
        const double u = static_cast<double>(j - m_currentLine) / count;
        for (int k = 0; k < samples; ++k) {
            const double from = m_history[k][previousSlot];
            const double position = from + (m_history[k][m_newestSlot] - from) * u;
            PixelAt(pixels, j % lines, k) = ColorMapPixels::PixelWord(GetGradient().GetColor(position), 255);
        }
    }
    m_currentLine = newest;
}

void CGUICurveOverTimeColorMapDrawer::Draw(Graphics::IDrawSurface& surface)
{
    // A paused drawer gets no size update from Tick, so a resize is picked up here.
    UpdateSize();
    const int lines = IsVertical() ? m_usedSize.height : m_usedSize.width;
    if (m_currentLine < 0 || m_currentLine >= lines || ColorMapPixels::PixelRows(*m_bitmap) == nullptr)
        return;
    const Core::C2DSize size = GetSize();
    const int length = IsVertical() ? size.height : size.width;
    // The lines 0 .. current take the far end of the area, the older ones the rest before it.
    const int newer = m_currentLine + 1;
    const int older = lines - newer;
    const auto d = static_cast<int>(static_cast<double>(length) / lines * newer + 0.5);
    const auto part = [&](int firstLine, int lineCount, int start, int extent) {
        // When the current line is the last one, there is no older part.
        if (lineCount <= 0)
            return;
        const Core::C2DRectangle source = IsVertical()
                                              ? Core::C2DRectangle(0, firstLine, m_usedSize.width, lineCount)
                                              : Core::C2DRectangle(firstLine, 0, lineCount, m_usedSize.height);
        const Core::C2DRectangle destination = IsVertical() ? Core::C2DRectangle(0, start, size.width, extent)
                                                            : Core::C2DRectangle(start, 0, extent, size.height);
        Graphics::DrawScaledBitmap(surface, *m_bitmap, source, destination, Graphics::kFilterBilinear, GetOpacity());
    };
    part(0, newer, length - d, d);
    part(newer, older, 0, length - d);
}

} // namespace Zorvik::DataModel::GUIWidgets
