#pragma once

#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/TCaptureObjectLink.h"

// The copying links of the kinds whose values are passed on unchanged.
namespace Zorvik::DataModel::Objects {

using CCaptureCurveLink = TCaptureObjectLink<IConstCaptureCurve, ICaptureCurve>;
using CCaptureSurfaceLink = TCaptureObjectLink<IConstCaptureSurface, ICaptureSurface>;
using CCaptureStringLink = TCaptureObjectLink<IConstCaptureString, ICaptureString>;
using CCaptureCustomPropertyLink = TCaptureObjectLink<IConstCaptureCustomProperty, ICaptureCustomProperty>;

} // namespace Zorvik::DataModel::Objects
