/*
 * Registers itself on the invalidate event of a graphics object when built, takes itself off when
 * destroyed, and in between copies each reported rectangle into a public vector that a test can
 * compare in order.
 */
#pragma once

#include "Zorvik/Core/C2DRectangle.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Graphics/I2DGraphics.h"

#include <vector>

// The rectangles that graphics invalidate, in order, while the log lives.
class CRectangleLog : public Zorvik::Core::TIArgCommand<const Zorvik::Core::C2DRectangle&> {
public:
    explicit CRectangleLog(Zorvik::Graphics::I2DGraphics& graphics) : m_graphics(graphics)
    {
        m_graphics.GetInvalidateRectEvent().AddListener(this);
    }
    ~CRectangleLog() override { m_graphics.GetInvalidateRectEvent().RemoveListener(this); }
    CRectangleLog(const CRectangleLog&) = delete;
    CRectangleLog& operator=(const CRectangleLog&) = delete;

    bool Execute(const Zorvik::Core::C2DRectangle& rectangle) override
    {
        rectangles.push_back(rectangle);
        return true;
    }

    std::vector<Zorvik::Core::C2DRectangle> rectangles;

private:
    // The graphics must outlive the log, whose destructor still removes the listener through this
    // reference.
    Zorvik::Graphics::I2DGraphics& m_graphics;
};
