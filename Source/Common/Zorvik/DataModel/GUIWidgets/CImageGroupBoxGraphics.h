#pragma once

#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Graphics/CImageGraphics.h"

#include <array>
#include <cstdint>

namespace Zorvik::DataModel::GUIWidgets {

// A frame of any size drawn from nine pictures: the four corners at their own size, the four
// edges and the centre tiled or stretched over what the corners leave. Pieces are numbered
// row by row from the top left (0) to the bottom right (8), the centre being 4.
class CImageGroupBoxGraphics : public Graphics::C2DGraphicsBase {
public:
    static constexpr int kPieceCount = 9;
    static constexpr int kCenter = 4;
    enum EFillMode { kTiled = 1, kStretched = 2 };

    CImageGroupBoxGraphics();

    // An index outside the pieces is ignored. Takes effect at the next SetSize.
    void SetPieceImage(int index, const Graphics::ISharedBitmap& image, const Graphics::ISharedBitmap* mask = nullptr);
    void SetPieceAlphaImage(int index, const Graphics::ISharedBitmap& image, const Graphics::ISharedBitmap* mask,
                            std::uint8_t alpha);
    // How the edges and the centre fill their areas.
    void SetFillMode(int mode);
    int GetFillMode() const { return m_fillMode; }
    // The area given to a piece.
    Core::C2DRectangle GetPieceRectangle(int index) const;

    // Lays the pieces out, also for an unchanged size.
    void SetSize(const Core::C2DSize& size) override;
    void Draw(Graphics::IDrawSurface& surface) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override;

private:
    static bool IsPiece(int index) { return index >= 0 && index < kPieceCount; }
    bool IsEmpty(int index) const;
    void LayOutPieces();

    std::array<Graphics::CImageGraphics, kPieceCount> m_pieces;
    std::array<Core::C2DRectangle, kPieceCount> m_areas;
    int m_fillMode = 0;
};

} // namespace Zorvik::DataModel::GUIWidgets
