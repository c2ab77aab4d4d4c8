/*
 * Adds a picture to an object description's name and comment, held so that it can be either
 * borrowed or owned.
 */
#pragma once

#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/DataModel/CObjectInfo.h"
#include "Zorvik/DataModel/Objects/IActionInfo.h"

namespace Zorvik::DataModel::Objects {

class CActionInfo : public CObjectInfo, public virtual IActionInfo {
public:
    // A picture passed without a flag stays the caller's, so it must live as long as this object
    // uses it.
    explicit CActionInfo(const char* name = nullptr, const char* comment = nullptr,
                         const Graphics::I2DGraphics* graphics = nullptr, int owned = 0);
    CActionInfo(const CActionInfo&) = delete;
    CActionInfo& operator=(const CActionInfo&) = delete;
    ~CActionInfo() override;

    const Graphics::I2DGraphics* GetGraphics() const override { return m_graphics.Get(); }
    void SetGraphics(const Graphics::I2DGraphics* graphics, int owned) override;

private:
    Core::TOwnership<const Graphics::I2DGraphics> m_graphics;
};

} // namespace Zorvik::DataModel::Objects
