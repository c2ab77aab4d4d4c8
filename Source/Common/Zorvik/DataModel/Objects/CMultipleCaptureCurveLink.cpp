/*
 * Keeps one function aggregate for reuse: each update fills it with clones of the source curves,
 * sets it as the value of the targets and empties it again.
 */
#include "Zorvik/DataModel/Objects/CMultipleCaptureCurveLink.h"

#include "Zorvik/Math/FunctionsLibrary.h"
#include "Zorvik/Math/TFunctionsOperation.h"

namespace Zorvik::DataModel::Objects {

CMultipleCaptureCurveLink::CMultipleCaptureCurveLink()
    : m_operation(std::make_unique<Math::TFunctionsOperation<&Math::FunctionsLibrary::Sum>>(0, 1))
{
}

CMultipleCaptureCurveLink::~CMultipleCaptureCurveLink() = default;

void CMultipleCaptureCurveLink::SetMuxFunction(const Math::TNFunctionsAggregate<Math::IFunction>& operation)
{
    std::unique_ptr<Math::TNFunctionsAggregate<Math::IFunction>> copy(operation.Clone());
    // Entries that came with the clone are dropped first, so that Update alone decides what the
    // operation combines.
    copy->SetCount(0);
    copy->SetOwned(1);
    m_operation = std::move(copy);
    Reevaluate();
}

void CMultipleCaptureCurveLink::Update(IConstCaptureCurve* changed)
{
    m_operation->SetCount(static_cast<int>(GetSources().size()));
    int index = 0;
    for (const CItem& item : GetSources())
        m_operation->SetFunction(index++, item.GetSource()->GetValue().Clone());
    for (ICaptureCurve* target : GetTargets()) {
        if (!IsSameObject(target, changed))
            target->SetValue(*m_operation);
    }
    // Emptied only after the loop, since every target is given this same operation.
    m_operation->SetCount(0);
}

} // namespace Zorvik::DataModel::Objects
