// The timer proxies of the kinds the editor publishes, compiled once here so that every
// kind's copy rule is checked where the templates live.

#include "Zorvik/DataModel/CaptureKinds.h"
#include "Zorvik/DataModel/TCaptureObjectTimerProxy.h"
#include "Zorvik/DataModel/Objects/IDynamicPropertyValue.h"
#include "Zorvik/Math/IBinaryFunction.h"
#include "Zorvik/Math/IFunction.h"

namespace Zorvik::DataModel {

template class TConstCaptureObjectTimerProxy<Objects::IConstStringInfo>;
template class TCaptureObjectTimerProxy<Objects::IConstStringInfo>;
template class TConstCaptureObjectTimerProxy<Objects::IConstCurveInfo>;
template class TCaptureObjectTimerProxy<Objects::IConstCurveInfo>;
template class TConstCaptureObjectTimerProxy<Objects::IConstSurfaceInfo>;
template class TCaptureObjectTimerProxy<Objects::IConstSurfaceInfo>;
template class TConstCaptureObjectTimerProxy<Objects::IConstCustomPropertyInfo>;
template class TCaptureObjectTimerProxy<Objects::IConstCustomPropertyInfo>;

} // namespace Zorvik::DataModel
