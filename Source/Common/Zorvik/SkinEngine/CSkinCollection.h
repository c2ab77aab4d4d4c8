#pragma once

#include "Zorvik/DataModel/ICollection.h"
#include "Zorvik/SkinEngine/CSkinCollectionBase.h"

#include <climits>

namespace Zorvik::AppEngine {

// The collection of a COLLECTION element: its count is set from outside (the "count"
// parameter, a link, a script, a restored state) and always held within the element's range.
class CSkinCollection : public CSkinCollectionBase, public virtual DataModel::ICollection {
public:
    explicit CSkinCollection(const char* id) : CSkinCollectionBase(id) {}

    int GetCount() const override { return CSkinCollectionBase::GetCount(); }
    // Clamped into the range, then the items follow.
    void SetCount(int count) override;
    // The counts SetCount keeps to; a negative minimum counts as 0, a maximum below the minimum
    // as the minimum. The current count is not changed.
    void SetCountRange(int minCount, int maxCount);
    int ClampCount(int count) const;

private:
    int m_minCount = 0;
    int m_maxCount = INT_MAX;
};

} // namespace Zorvik::AppEngine
