#include "Zorvik/DataModel/GUIWidgets/GridAxisLines.h"

#include "Zorvik/DataModel/GUIWidgets/CAxisWalk.h"

#include <algorithm>
#include <cmath>

namespace Zorvik::DataModel::GUIWidgets {

namespace {

// The offsets of subdivisions i = 1 .. count from their main line, i x step / (count + 1) x
// scale + 0.5 truncated, that lie between low and high, each once, in the order of i.
template <class F>
void ForEachSubdivOffset(double step, double scale, int count, double low, double high, const F& use)
{
    if (count < 1)
        return;
    const double parts = count + 1.0;
    const auto offset = [&](double i) { return std::trunc(i * step / parts * scale + 0.5); };
    const double spacing = step / parts * scale;
    if (spacing < 1) {
        // Closer than a pixel: every pixel between the first and the last offset is one.
        const double last = std::min(high, offset(count));
        for (double value = std::max(low, offset(1)); value <= last; value += 1)
            use(value);
        return;
    }
    double previous = -1;
    for (double i = std::max(1.0, std::floor((low - 0.5) / spacing) - 1); i <= count; i += 1) {
        const double value = offset(i);
        if (value > high)
            break;
        if (value >= low && value != previous)
            use(value);
        previous = value;
    }
}

} // namespace

void DrawGridAxisLines(double origin, double step, int length, int subdivCount, const TGridLineDrawer& draw)
{
    const double last = length - 1.0;
    const bool subdivided = step * last >= 1;
    const auto inside = [&](double pixel) { return pixel >= 0 && pixel <= last; };
    // The subdivision lines of a main line, on the side the walk came from.
    const auto drawSubdivisions = [&](double main, double direction) {
        if (!subdivided)
            return;
        const double low = direction > 0 ? main - last : -main;
        const double high = direction > 0 ? main : last - main;
        ForEachSubdivOffset(step, last, subdivCount, low, high, [&](double offset) {
            draw(kGridSubdivLine, static_cast<int>(main - direction * offset));
        });
    };
    // Without subdivisions the origin's pixel is left to the origin line.
    const double originPixel = std::trunc(origin * last + 0.5);
    for (const double direction : {1.0, -1.0}) {
        CAxisWalk walk(origin, direction * step, last);
        if (direction > 0)
            walk.MoveTo(subdivided ? 0 : std::max(0.0, originPixel + 1));
        else
            walk.MoveTo(subdivided ? last : std::min(last, originPixel - 1));
        for (; walk.IsValid() && inside(walk.GetPixel()); walk.MoveTo(walk.GetPixel() + direction)) {
            drawSubdivisions(walk.GetPixel(), direction);
            draw(kGridMainLine, static_cast<int>(walk.GetPixel()));
        }
        // Between the outermost main line and the edge.
        if (walk.IsValid())
            drawSubdivisions(walk.GetPixel(), direction);
    }
}

} // namespace Zorvik::DataModel::GUIWidgets
