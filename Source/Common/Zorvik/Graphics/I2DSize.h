#pragma once

#include "Zorvik/Graphics/IConst2DSize.h"

namespace Zorvik::Graphics {

// A size that can be set.
class I2DSize : public virtual IConst2DSize {
public:
    virtual void SetSize(const Core::C2DSize& size) = 0;
    ~I2DSize() override = default;
};

} // namespace Zorvik::Graphics
