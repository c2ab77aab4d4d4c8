/*
 * Passes the name and comment on to the base description and keeps the picture with its ownership
 * flag; SetGraphics replaces the picture without sending a notification itself.
 */
#include "Zorvik/DataModel/Objects/CActionInfo.h"

#include "Zorvik/Graphics/I2DGraphics.h"

namespace Zorvik::DataModel::Objects {

CActionInfo::CActionInfo(const char* name, const char* comment, const Graphics::I2DGraphics* graphics, int owned)
    : CObjectInfo(name, comment), m_graphics(graphics, owned)
{
}

CActionInfo::~CActionInfo() = default;

void CActionInfo::SetGraphics(const Graphics::I2DGraphics* graphics, int owned)
{
    m_graphics.Set(graphics, owned);
}

} // namespace Zorvik::DataModel::Objects
