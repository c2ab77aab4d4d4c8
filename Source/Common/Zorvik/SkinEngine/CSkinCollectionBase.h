#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TArgEventProvider.h"
#include "Zorvik/SkinEngine/IPreCompiledCollection.h"

#include <memory>
#include <string>

namespace Zorvik::Containers {
class CNamedAttributes;
}

namespace Zorvik::Core {
class IMessageLog;
}

namespace Zorvik::AppEngine {

class ISkinCollectionItemFactory;

// What COLLECTION and FOREACH share: a count of items, each built by the item factory from the
// recorded content with defines naming its index and id ("item_index", "item_id" for the
// default item name). The items follow the count as soon as a factory is set.
class CSkinCollectionBase : public virtual IPreCompiledCollection {
public:
    explicit CSkinCollectionBase(const char* id);
    CSkinCollectionBase(const CSkinCollectionBase&) = delete;
    CSkinCollectionBase& operator=(const CSkinCollectionBase&) = delete;
    // Every item is disconnected and deleted, then the factory.
    ~CSkinCollectionBase() override;

    const char* GetId() const { return m_id.c_str(); }
    void SetItemName(const char* name);
    const char* GetItemName() const { return m_itemName.c_str(); }
    // Owned from now on (a previous factory and its items are deleted); makes the items the
    // count asks for.
    void SetItemFactory(ISkinCollectionItemFactory* factory);
    ISkinCollectionItemFactory* GetItemFactory() const { return m_factory.get(); }
    // No more items than that are ever made: a larger count (a link, a script, a stored state)
    // is held at the limit, with one warning naming the collection in the log (not owned, may
    // be null). The limit is never above kLargestCount.
    void SetCountLimit(int limit, Core::IMessageLog* log);
    // Each item is a model of its own: a count taken from a parameter or a link of a million
    // would otherwise build a million of them while the host waits.
    static constexpr int kLargestCount = 1024;

    int GetCount() const override { return m_count; }
    Core::TIArgEventProvider<int>* GetCountChangingEvent() override { return &m_countChanging; }
    Core::IEventProvider* GetChangedEvent() override { return &m_changed; }
    // Builds one item with the index -1 to report the content's errors, once; the count stays.
    bool PreCompile() override;
    void DisconnectPreCompiledItem() override;
    void RemovePreCompiledItem() override;
    void Disconnect() override;

protected:
    // Further defines of an item (index -1 while pre-compiling).
    virtual void AddItemDefines(Containers::CNamedAttributes& defines, int index);
    virtual bool PreCompileSources() { return true; }
    // Never below 0, nor above the limit.
    void StoreCount(int count);
    // Creates or removes items until the factory holds as many as the count.
    void UpdateItems();
    // "X[i]", or "X[]" for a negative index.
    static std::string ItemId(const std::string& id, int index);

private:
    void FillItemDefines(Containers::CNamedAttributes& defines, int index);

    int m_count = 0;
    std::string m_id;
    std::string m_itemName = "item";
    std::unique_ptr<ISkinCollectionItemFactory> m_factory;
    int m_countLimit = kLargestCount;
    Core::IMessageLog* m_limitLog = nullptr;
    bool m_limitWarned = false;
    bool m_preCompiled = false;
    // Set only when the pre-compile made slot 0 itself (the factory had no slot before), so
    // that removing it never takes a real item.
    bool m_hasPreCompiledItem = false;
    Core::TArgEventProvider<int> m_countChanging;
    Core::CEventProvider m_changed;
};

} // namespace Zorvik::AppEngine
