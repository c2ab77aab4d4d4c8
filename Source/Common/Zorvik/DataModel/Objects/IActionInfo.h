#pragma once

#include "Zorvik/DataModel/IObjectInfo.h"
#include "Zorvik/DataModel/Objects/IConstActionInfo.h"

namespace Zorvik::DataModel::Objects {

class IActionInfo : public virtual IConstActionInfo, public virtual IObjectInfo {
public:
    // owned 1 makes the description destroy the picture when it lets it go. Not notified.
    virtual void SetGraphics(const Graphics::I2DGraphics* graphics, int owned) = 0;
};

} // namespace Zorvik::DataModel::Objects
