#pragma once

#include "Zorvik/DataModel/IConstObjectInfo.h"

namespace Zorvik::Graphics {
class I2DGraphics;
}

namespace Zorvik::DataModel::Objects {

// The description of an action: texts and an optional picture to draw it with.
class IConstActionInfo : public virtual IConstObjectInfo {
public:
    // May be null.
    virtual const Graphics::I2DGraphics* GetGraphics() const = 0;
};

} // namespace Zorvik::DataModel::Objects
