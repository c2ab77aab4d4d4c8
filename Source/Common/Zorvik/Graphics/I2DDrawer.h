#pragma once

namespace Zorvik::Graphics {

// Something that draws itself onto a drawing surface.
class I2DDrawer {
public:
    virtual ~I2DDrawer() = default;
};

} // namespace Zorvik::Graphics
