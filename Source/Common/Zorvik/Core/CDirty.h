#pragma once

#include "Zorvik/Core/IDirty.h"

namespace Zorvik::Core {

// A dirty flag, clear when constructed.
class CDirty : public virtual IDirty {
public:
    bool IsDirty() const override { return m_dirty; }
    void ClearDirty() override { m_dirty = false; }
    void SetDirty() override { m_dirty = true; }

private:
    bool m_dirty = false;
};

} // namespace Zorvik::Core
