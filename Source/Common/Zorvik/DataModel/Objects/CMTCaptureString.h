#pragma once

#include "Zorvik/DataModel/Objects/TCaptureString.h"
#include "Zorvik/System/CMTEventProvider.h"

namespace Zorvik::DataModel::Objects {

// The text value shared between threads. A reader on another thread holds the lock while it
// uses the text, which a concurrent SetValue replaces and frees.
class CMTCaptureString : public TCaptureString<System::CMTEventProvider> {
public:
    // The lock is not owned and may be null; it must be re-entrant.
    explicit CMTCaptureString(Core::ILock* lock = nullptr)
        : TCaptureObject<IConstStringInfo, CStringInfo, System::CMTEventProvider>(lock)
    {
    }
};

} // namespace Zorvik::DataModel::Objects
