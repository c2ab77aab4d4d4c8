#pragma once

#include "Zorvik/DataModel/Objects/CSurfaceInfo.h"
#include "Zorvik/DataModel/TCaptureObject.h"
#include "Zorvik/System/CMTEventProvider.h"

namespace Zorvik::DataModel::Objects {

// The surface value shared between threads; it starts as its description's default. A
// reader on another thread holds the lock while it uses the function.
class CMTCaptureSurface : public virtual TCaptureObject<IConstSurfaceInfo, CSurfaceInfo, System::CMTEventProvider> {
public:
    // The lock is not owned and may be null; it must be re-entrant.
    explicit CMTCaptureSurface(Core::ILock* lock = nullptr) : TCaptureObject(lock) {}
};

} // namespace Zorvik::DataModel::Objects
