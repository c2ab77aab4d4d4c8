/*
 * Passes x through the member functions in list order, each result overwriting x as the next one's
 * argument.
 */
#include "Zorvik/Math/CFunctionsComposition.h"

namespace Zorvik::Math {

double CFunctionsComposition::Evaluate(double x) const
{
    for (int i = 0; i < m_Functions.GetCount(); ++i)
        if (m_Functions[i] != nullptr)
            x = m_Functions[i]->Evaluate(x);
    return x;
}

CFunctionsComposition* CFunctionsComposition::Clone() const
{
    return new CFunctionsComposition(*this);
}

} // namespace Zorvik::Math
