#pragma once

#include "Zorvik/DataModel/Objects/TCaptureParam.h"
#include "Zorvik/System/CMTEventProvider.h"

namespace Zorvik::DataModel::Objects {

// The parameter value shared between threads: with a lock, setting the value and the
// gesture run under it, listeners included; reading never locks.
class CMTCaptureParam : public TCaptureParam<System::CMTEventProvider> {
public:
    // The lock is not owned and may be null; it must be re-entrant.
    explicit CMTCaptureParam(Core::ILock* lock = nullptr) : TCaptureParam(lock) {}
};

} // namespace Zorvik::DataModel::Objects
