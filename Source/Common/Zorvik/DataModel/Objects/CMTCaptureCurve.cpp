/*
 * Starts each curve item with its own clone of the identity function instead of the shared
 * instance.
 */
#include "Zorvik/DataModel/Objects/CMTCaptureCurve.h"

#include "Zorvik/Math/TFunction.h"

namespace Zorvik::DataModel::Objects {

CMTCaptureCurve::CMTCaptureCurve(Core::ILock* lock) : TCaptureObject(lock)
{
    m_value.AssignValue(Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance()->Clone(), 1);
}

} // namespace Zorvik::DataModel::Objects
