#pragma once

#include "Zorvik/DataModel/Objects/CCurveInfo.h"
#include "Zorvik/DataModel/TCaptureObject.h"
#include "Zorvik/System/CMTEventProvider.h"

namespace Zorvik::DataModel::Objects {

// The curve value shared between threads; it starts as the identity. A reader on another
// thread holds the lock while it uses the function, which a concurrent SetValue replaces.
class CMTCaptureCurve : public virtual TCaptureObject<IConstCurveInfo, CCurveInfo, System::CMTEventProvider> {
public:
    // The lock is not owned and may be null; it must be re-entrant.
    explicit CMTCaptureCurve(Core::ILock* lock = nullptr);
};

} // namespace Zorvik::DataModel::Objects
