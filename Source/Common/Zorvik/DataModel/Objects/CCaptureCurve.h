#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/DataModel/Objects/CCurveInfo.h"
#include "Zorvik/DataModel/TCaptureObject.h"

namespace Zorvik::DataModel::Objects {

// The curve value of one thread. Without a function it holds the identity.
class CCaptureCurve : public virtual TCaptureObject<IConstCurveInfo, CCurveInfo, Core::CEventProvider> {
public:
    // The function is kept as it is, not cloned; owned 1 makes this object destroy it.
    explicit CCaptureCurve(const Math::IFunction* function = nullptr, int owned = 1);
};

} // namespace Zorvik::DataModel::Objects
