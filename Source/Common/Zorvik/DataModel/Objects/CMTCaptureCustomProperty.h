#pragma once

#include "Zorvik/DataModel/Objects/CCustomPropertyInfo.h"
#include "Zorvik/DataModel/TCaptureObject.h"
#include "Zorvik/System/CMTEventProvider.h"

namespace Zorvik::DataModel::Objects {

// A custom property value that any thread may write. SetValue and the edit gestures run under
// the given lock (not owned, possibly shared by many objects, or null), listeners included, and
// notify on the writing thread. Readers take no lock: a reader on another thread holds the lock
// while it uses the value, or reads through a proxy whose target invoker holds it. The creator
// fills the description through GetWritableInfo, then sets the value.
class CMTCaptureCustomProperty
    : public TCaptureObject<IConstCustomPropertyInfo, CCustomPropertyInfo, System::CMTEventProvider> {
public:
    explicit CMTCaptureCustomProperty(Core::ILock* lock = nullptr) : TCaptureObject(lock) {}
};

} // namespace Zorvik::DataModel::Objects
