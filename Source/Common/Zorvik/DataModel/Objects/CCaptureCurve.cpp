/*
 * Starts the curve with the given function or with a clone of the shared identity; the clone is
 * owned because nobody else would destroy it.
 */
#include "Zorvik/DataModel/Objects/CCaptureCurve.h"

#include "Zorvik/Math/TFunction.h"

namespace Zorvik::DataModel::Objects {

CCaptureCurve::CCaptureCurve(const Math::IFunction* function, int owned)
{
    if (function != nullptr)
        m_value.AssignValue(function, owned);
    else
        m_value.AssignValue(Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance()->Clone(), 1);
}

} // namespace Zorvik::DataModel::Objects
