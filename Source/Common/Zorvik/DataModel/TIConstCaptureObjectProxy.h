#pragma once

#include "Zorvik/DataModel/IProxyValueUpdate.h"

namespace Zorvik::DataModel {

// A proxy used exactly like the capture object it stands for (IConstObject, a
// TIConstCaptureObject), with the proxy's update entry.
template <class IConstObject>
class TIConstCaptureObjectProxy : public virtual IConstObject, public virtual IProxyValueUpdate {
};

// The writable form: IObject is the writable capture interface of the same kind.
template <class IConstObject, class IObject>
class TICaptureObjectProxy : public virtual TIConstCaptureObjectProxy<IConstObject>, public virtual IObject {
};

} // namespace Zorvik::DataModel
