#pragma once

#include "Zorvik/Core/C2DRectangle.h"
#include "Zorvik/Core/IEventProvider.h"
#include "Zorvik/Graphics/I2DDrawer.h"
#include "Zorvik/Graphics/I2DSize.h"

namespace Zorvik::Graphics {

// A sized drawable picture; destroyed through this interface.
class I2DGraphics : public virtual I2DDrawer, public virtual I2DSize, public virtual IConst2DSize {
public:
    // Announces rectangles, in the graphics' coordinates, that must be redrawn.
    virtual Core::TIArgEventProvider<const Core::C2DRectangle&>& GetInvalidateRectEvent() = 0;
    // Whether anything behind it can show through.
    virtual bool IsTransparent() const = 0;
    ~I2DGraphics() override = default;
};

} // namespace Zorvik::Graphics
