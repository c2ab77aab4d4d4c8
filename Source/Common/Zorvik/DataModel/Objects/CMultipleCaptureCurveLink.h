#pragma once

#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/TMultipleCaptureObjectLink.h"
#include "Zorvik/Math/TNFunctionsAggregate.h"

#include <memory>

namespace Zorvik::DataModel::Objects {

// Writes the combination of its source curves (their sum unless told otherwise) into every
// target other than the source that changed.
class CMultipleCaptureCurveLink : public TMultipleCaptureObjectLink<IConstCaptureCurve, ICaptureCurve> {
public:
    CMultipleCaptureCurveLink();
    ~CMultipleCaptureCurveLink() override;

    // Combines the sources with a copy of this operation from now on (the caller keeps its own),
    // and writes the targets again at once when enabled and not only on modification.
    void SetMuxFunction(const Math::TNFunctionsAggregate<Math::IFunction>& operation);

protected:
    void Update(IConstCaptureCurve* changed) override;

private:
    // Holds clones of the sources' functions only while an update runs.
    std::unique_ptr<Math::TNFunctionsAggregate<Math::IFunction>> m_operation;
};

} // namespace Zorvik::DataModel::Objects
