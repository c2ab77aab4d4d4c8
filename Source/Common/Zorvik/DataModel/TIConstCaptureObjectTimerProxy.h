#pragma once

#include "Zorvik/Core/IRefreshTime.h"
#include "Zorvik/DataModel/TIConstCaptureObjectProxy.h"

namespace Zorvik::DataModel {

// A proxy refreshed by a periodic timer, whose period can be set (IConstObject is the
// read-only capture interface of its kind).
template <class IConstObject>
class TIConstCaptureObjectTimerProxy : public virtual TIConstCaptureObjectProxy<IConstObject>,
                                       public virtual Core::IRefreshTime {
};

// The writable form: IObject is the writable capture interface of the same kind.
template <class IConstObject, class IObject>
class TICaptureObjectTimerProxy : public virtual TIConstCaptureObjectTimerProxy<IConstObject>,
                                  public virtual TICaptureObjectProxy<IConstObject, IObject> {
};

} // namespace Zorvik::DataModel
