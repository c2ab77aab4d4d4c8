#pragma once

#include "Zorvik/Graphics/I2DDrawer.h"
#include "Zorvik/Graphics/I2DSize.h"

namespace Zorvik::Graphics {

// A sized drawable picture; destroyed through this interface.
class I2DGraphics : public virtual I2DDrawer, public virtual I2DSize, public virtual IConst2DSize {
public:
    ~I2DGraphics() override = default;
};

} // namespace Zorvik::Graphics
