#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/DataModel/Objects/CSurfaceInfo.h"
#include "Zorvik/DataModel/TCaptureObject.h"

namespace Zorvik::DataModel::Objects {

// The surface value of one thread. Without a function it holds its description's default.
class CCaptureSurface : public virtual TCaptureObject<IConstSurfaceInfo, CSurfaceInfo, Core::CEventProvider> {
public:
    // The function is kept as it is, not cloned; owned 1 makes this object destroy it.
    explicit CCaptureSurface(const Math::IBinaryFunction* function = nullptr, int owned = 1)
    {
        if (function != nullptr)
            m_value.AssignValue(function, owned);
    }
};

} // namespace Zorvik::DataModel::Objects
