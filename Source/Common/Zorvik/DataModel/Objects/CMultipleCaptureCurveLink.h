#pragma once

#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/TMultipleCaptureObjectLink.h"
#include "Zorvik/Math/FunctionsLibrary.h"
#include "Zorvik/Math/TFunctionsOperation.h"

namespace Zorvik::DataModel::Objects {

// Writes the sum of its source curves into every target other than the source that changed.
class CMultipleCaptureCurveLink : public TMultipleCaptureObjectLink<IConstCaptureCurve, ICaptureCurve> {
protected:
    void Update(IConstCaptureCurve* changed) override;

private:
    // Holds clones of the sources' functions only while an update runs.
    Math::TFunctionsOperation<&Math::FunctionsLibrary::Sum> m_sum{0, 1};
};

} // namespace Zorvik::DataModel::Objects
