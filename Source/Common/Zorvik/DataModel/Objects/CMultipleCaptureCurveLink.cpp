#include "Zorvik/DataModel/Objects/CMultipleCaptureCurveLink.h"

namespace Zorvik::DataModel::Objects {

void CMultipleCaptureCurveLink::Update(IConstCaptureCurve* changed)
{
    m_sum.SetCount(static_cast<int>(GetSources().size()));
    int index = 0;
    for (const CItem& item : GetSources())
        m_sum.SetFunction(index++, item.GetSource()->GetValue().Clone());
    for (ICaptureCurve* target : GetTargets()) {
        if (!IsSameObject(target, changed))
            target->SetValue(m_sum);
    }
    m_sum.SetCount(0);
}

} // namespace Zorvik::DataModel::Objects
