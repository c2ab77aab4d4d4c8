#pragma once

#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/SkinEngine/ISkinCollectionItem.h"
#include "Zorvik/System/CClosableTimerProvider.h"

#include <memory>

namespace Zorvik::AppEngine {

// An item of a MODEL collection: a child model whose objects are also listed in the parent's
// dictionary under their own names.
class CSkinModelCollectionItem : public virtual ISkinCollectionItem {
public:
    // The parent is not owned and outlives the item.
    explicit CSkinModelCollectionItem(ISkinModel& parent);
    // Leaves the parent before the own model goes.
    ~CSkinModelCollectionItem() override;

    // The parent forgets the item's names, then the item's model disconnects and its timers
    // stop for good: the objects of a removed item may be kept a while (see the factory).
    void Disconnect() override;
    CSkinModel& GetModel() { return m_model; }

private:
    ISkinModel& m_parent;
    // Between the item's objects and the parent's timers; none when the parent has none.
    std::unique_ptr<System::CClosableTimerProvider> m_timers;
    CSkinModel m_model;
};

} // namespace Zorvik::AppEngine
