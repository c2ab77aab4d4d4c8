/*
 * Keeps a collection's count inside a settable range before the base class stores it and brings
 * the items into line.
 */
#include "Zorvik/SkinEngine/CSkinCollection.h"

#include <algorithm>

namespace Zorvik::AppEngine {

void CSkinCollection::SetCountRange(int minCount, int maxCount)
{
    // Settling the minimum first keeps the bounds ordered, as std::clamp requires: (5, 2) becomes
    // 5 to 5.
    m_minCount = std::max(minCount, 0);
    m_maxCount = std::max(maxCount, m_minCount);
}

int CSkinCollection::ClampCount(int count) const { return std::clamp(count, m_minCount, m_maxCount); }

void CSkinCollection::SetCount(int count)
{
    StoreCount(ClampCount(count));
    UpdateItems();
}

} // namespace Zorvik::AppEngine
