#pragma once

#include "Zorvik/Runtime/IDynamicObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/IConstAppObjectsDictionary.h"

namespace Zorvik::AppEngine {

// The skin's objects by id, writable: adding a taken id is reported to the log.
class IAppObjectsDictionary : public virtual IConstAppObjectsDictionary, public virtual Runtime::IDynamicObjectsDictionary {
};

} // namespace Zorvik::AppEngine
