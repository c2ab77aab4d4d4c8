/*
 * Draws a frame of nine pieces, each a small image graphics with its own area. SetSize is the step
 * that turns picture sizes into areas; painting and hit testing then work from those stored areas,
 * so pictures set later keep the old layout until the next SetSize. Empty pieces are allowed and
 * take no room, which lets the neighbouring areas grow over their place. Whether the whole frame
 * counts as transparent is decided from the pictures alone, not from the areas.
 */
#include "Zorvik/DataModel/GUIWidgets/CImageGroupBoxGraphics.h"

#include "Zorvik/Graphics/DrawShapes.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <algorithm>

namespace Zorvik::DataModel::GUIWidgets {

namespace {

// The edges and the centre: top, bottom, left, right, centre.
constexpr int kFilledPieces[] = {1, 7, 3, 5, 4};

// The right and bottom borders are outside: an area at x 10 with width 5 holds columns 10 to 14.
// Neighbouring pieces therefore never share a border pixel, and an area of zero width or height
// holds no point.
bool Contains(const Core::C2DRectangle& area, const Core::C2DPoint& point)
{
    return point.x >= area.x && point.y >= area.y && point.x < area.x + area.width && point.y < area.y + area.height;
}

} // namespace

CImageGroupBoxGraphics::CImageGroupBoxGraphics()
{
    SetFillMode(kTiled);
}

void CImageGroupBoxGraphics::SetPieceImage(int index, const Graphics::ISharedBitmap& image,
                                           const Graphics::ISharedBitmap* mask)
{
    if (!IsPiece(index))
        return;
    m_pieces[static_cast<std::size_t>(index)].SetImage(image, mask);
    Invalidate();
}

void CImageGroupBoxGraphics::SetPieceAlphaImage(int index, const Graphics::ISharedBitmap& image,
                                                const Graphics::ISharedBitmap* mask, std::uint8_t alpha)
{
    if (!IsPiece(index))
        return;
    m_pieces[static_cast<std::size_t>(index)].SetAlphaImage(image, mask, alpha);
    Invalidate();
}

void CImageGroupBoxGraphics::SetFillMode(int mode)
{
    const bool changed = mode != m_fillMode;
    m_fillMode = mode;
    // The mode goes to the pieces even when it is unchanged; only the redraw depends on a change.
    // The corners are left out because their areas have exactly their pictures' size.
    for (int index : kFilledPieces)
        m_pieces[static_cast<std::size_t>(index)].SetDrawMode(mode);
    if (changed)
        Invalidate();
}

Core::C2DRectangle CImageGroupBoxGraphics::GetPieceRectangle(int index) const
{
    return IsPiece(index) ? m_areas[static_cast<std::size_t>(index)] : Core::C2DRectangle();
}

void CImageGroupBoxGraphics::SetSize(const Core::C2DSize& size)
{
    C2DGraphicsBase::SetSize(size);
    // Must follow the base call, since the layout reads the new size back through GetSize.
    LayOutPieces();
}

void CImageGroupBoxGraphics::LayOutPieces()
{
    std::array<Core::C2DSize, kPieceCount> image;
    for (int i = 0; i < kPieceCount; ++i)
        image[static_cast<std::size_t>(i)] = m_pieces[static_cast<std::size_t>(i)].GetImageSize();
    const auto w = [&](int i) { return image[static_cast<std::size_t>(i)].width; };
    const auto h = [&](int i) { return image[static_cast<std::size_t>(i)].height; };
    const int width = GetSize().width;
    const int height = GetSize().height;
    const auto rest = [](int length) { return std::max(0, length); };
    // Corners keep their size and edges take the rest: with width 100 and top corners 10 and 15
    // wide, the top edge starts at x 10 and is 75 wide. The centre is bounded by the edges'
    // thickness, not by the corners. With width 20 the same edge would be -5 wide, so it becomes
    // 0, while the right corner starts at x 5 and overlaps the left one.
    m_areas = {
        Core::C2DRectangle(0, 0, w(0), h(0)),
        Core::C2DRectangle(w(0), 0, rest(width - w(0) - w(2)), h(1)),
        Core::C2DRectangle(width - w(2), 0, w(2), h(2)),
        Core::C2DRectangle(0, h(0), w(3), rest(height - h(0) - h(6))),
        Core::C2DRectangle(w(3), h(1), rest(width - w(3) - w(5)), rest(height - h(1) - h(7))),
        Core::C2DRectangle(width - w(5), h(2), w(5), rest(height - h(2) - h(8))),
        Core::C2DRectangle(0, height - h(6), w(6), h(6)),
        Core::C2DRectangle(w(6), height - h(7), rest(width - w(6) - w(8)), h(7)),
        Core::C2DRectangle(width - w(8), height - h(8), w(8), h(8)),
    };
    for (int i = 0; i < kPieceCount; ++i) {
        const Core::C2DRectangle& area = m_areas[static_cast<std::size_t>(i)];
        m_pieces[static_cast<std::size_t>(i)].SetSize(Core::C2DSize(area.width, area.height));
    }
}

void CImageGroupBoxGraphics::Draw(Graphics::IDrawSurface& surface)
{
    for (int i = 0; i < kPieceCount; ++i) {
        const Core::C2DRectangle& area = m_areas[static_cast<std::size_t>(i)];
        surface.SaveState();
        // The clip is set before the translation because the area is in the frame's coordinates,
        // while the piece draws from its own origin. Saving and restoring around each piece keeps
        // one piece's clip and offset from reaching the next.
        Graphics::ClipToRectangle(surface, area);
        if (!Graphics::IsClipEmpty(surface)) {
            surface.GetTransform().Translate(area.x, area.y);
            m_pieces[static_cast<std::size_t>(i)].Draw(surface);
        }
        surface.RestoreState();
    }
}

// A piece is hit only inside the area it is drawn in.
bool CImageGroupBoxGraphics::HitTest(const Core::C2DPoint& point)
{
    for (int i = 0; i < kPieceCount; ++i) {
        const Core::C2DRectangle& area = m_areas[static_cast<std::size_t>(i)];
        if (Contains(area, point) &&
            m_pieces[static_cast<std::size_t>(i)].HitTest(Core::C2DPoint(point.x - area.x, point.y - area.y)))
            return true;
    }
    return false;
}

bool CImageGroupBoxGraphics::SetOpacity(double opacity)
{
    bool accepted = true;
    // The call stands before the && so that each piece receives the opacity even after an earlier
    // one has refused it.
    for (Graphics::CImageGraphics& piece : m_pieces)
        accepted = piece.SetOpacity(opacity) && accepted;
    return accepted;
}

bool CImageGroupBoxGraphics::IsEmpty(int index) const
{
    // No range check here: the index must be 0 to 8.
    const Core::C2DSize size = m_pieces[static_cast<std::size_t>(index)].GetImageSize();
    return size.width == 0 || size.height == 0;
}

// Opaque when the pictures leave no hole: each row and each column of pieces is either all
// present or all missing, or the centre stands alone. A piece without a picture draws nothing
// and so makes nothing transparent by itself.
bool CImageGroupBoxGraphics::IsTransparent() const
{
    int empty = 0;
    for (int i = 0; i < kPieceCount; ++i) {
        if (IsEmpty(i))
            ++empty;
        else if (m_pieces[static_cast<std::size_t>(i)].IsTransparent())
            return true;
    }
    if (empty == kPieceCount)
        return true;
    // With the other eight missing, the edges have no thickness and the centre's area is the whole
    // frame.
    if (empty == kPieceCount - 1 && !IsEmpty(kCenter))
        return false;
    // The counts of missing pieces must be 0 or 3 in each line. Without the middle column each row
    // counts 1, so the frame is transparent; without the top row the rows count 3, 0, 0 but each
    // column counts 1, with the same result.
    for (int k = 0; k < 3; ++k) {
        const int row = IsEmpty(3 * k) + IsEmpty(3 * k + 1) + IsEmpty(3 * k + 2);
        const int column = IsEmpty(k) + IsEmpty(k + 3) + IsEmpty(k + 6);
        if (row % 3 != 0 || column % 3 != 0)
            return true;
    }
    return false;
}

} // namespace Zorvik::DataModel::GUIWidgets
