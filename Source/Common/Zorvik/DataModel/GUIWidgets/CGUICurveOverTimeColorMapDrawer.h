#pragma once

#include "Zorvik/DataModel/GUIWidgets/CColorMapDrawerBase.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/System/CPreciseCPUWatch.h"

#include <array>
#include <memory>
#include <vector>

namespace Zorvik::DataModel::Controls {
class ICurveViewer;
}

namespace Zorvik::DataModel::GUIWidgets {

// A curve's history scrolling across the area: each tick samples the curve along its x axis
// into one new line of colours, newest at the right edge (at the bottom when vertical), so that
// the area shows the last duration. The number of new lines follows the time measured on the
// performance counter, not the ticks; the lines between two ticks shade in time from the
// previous samples to the new ones. The lines go round a circular bitmap, drawn in two
// stretched parts, so nothing moves when the picture scrolls.
class CGUICurveOverTimeColorMapDrawer : public CColorMapDrawerBase {
public:
    // The binding is not owned. The counter is the time base (the system's when null).
    explicit CGUICurveOverTimeColorMapDrawer(Controls::ICurveViewer& viewer,
                                             const System::IPerformanceCounter* counter = nullptr);
    ~CGUICurveOverTimeColorMapDrawer() override;

    // Changed colours apply to the lines still to come; the sample rate gives the lines as well
    // as the samples of a line where the x axis has no positions count.
    // Each change starts an empty picture. 0: time along the width; 1: along the height.
    void SetDuration(int milliseconds);
    int GetDuration() const { return m_duration; }
    void SetOrientation(int orientation);
    int GetOrientation() const { return m_orientation; }
    // A pause keeps the picture; a resume starts an empty one.
    void SetPaused(bool paused);
    bool IsPaused() const { return !m_running; }

    // An empty picture, the time restarting now.
    void Reset();
    // The timer's work: the lines that the time since the last tick brings.
    void Tick();

    void Draw(Graphics::IDrawSurface& surface) override;

private:
    bool IsVertical() const { return m_orientation == 1; }
    // The bitmap and the samples follow the size, the sample rate and the positions count.
    void UpdateSize();
    void ReplaceBitmap(const Core::C2DSize& size);
    void ResampleHistory(int samples);
    void RenderNewLines();
    // The pixel of a sample of a line of the time axis.
    std::uint32_t& PixelAt(std::uint32_t* pixels, int line, int sample) const;

    Controls::ICurveViewer& m_viewer;
    int m_orientation = 0;
    int m_duration = 5000;
    bool m_running = true;
    System::CPreciseCPUWatch m_watch;
    // The part of the elapsed time already turned into lines.
    double m_accountedTime = 0.0;
    // The newest line along the time axis of the bitmap; -1 after a reset.
    int m_currentLine = -1;
    std::unique_ptr<Graphics::CDIBBitmap> m_bitmap;
    // The part of the bitmap in use: lines along the time axis, samples along the other.
    Core::C2DSize m_usedSize;
    int m_newestSlot = 0;
    // The previous and the newest curve position of each sample.
    std::vector<std::array<double, 2>> m_history;
};

} // namespace Zorvik::DataModel::GUIWidgets
