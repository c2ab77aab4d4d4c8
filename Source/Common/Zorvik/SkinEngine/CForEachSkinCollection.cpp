/*
 * Derives a collection's length from several source collections and keeps it current through two
 * listeners shared by all of them. A source first announces its coming count, which disconnects
 * the items beyond it, and then reports the change, which stores the new smallest count and
 * updates the items. Disconnect ends this by releasing the items and then the listeners.
 */
#include "Zorvik/SkinEngine/CForEachSkinCollection.h"

#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/SkinEngine/ISkinCollectionItem.h"
#include "Zorvik/SkinEngine/ISkinCollectionItemFactory.h"

#include <algorithm>

namespace Zorvik::AppEngine {

CForEachSkinCollection::CForEachSkinCollection(const char* id)
    : CSkinCollectionBase(id), m_countListener(this, &CForEachSkinCollection::OnSourceCountChanging),
      m_changedListener(this, &CForEachSkinCollection::OnSourceChanged)
{
}

CForEachSkinCollection::~CForEachSkinCollection() { Disconnect(); }

void CForEachSkinCollection::AddSource(const char* id, DataModel::IConstCollection* collection)
{
    if (collection == nullptr)
        return;
    m_sources.push_back({id != nullptr ? id : "", collection});
    collection->GetChangedEvent()->AddListener(&m_changedListener);
    collection->GetCountChangingEvent()->AddListener(&m_countListener);
    StoreCount(SmallestSourceCount());
    UpdateItems();
}

int CForEachSkinCollection::SmallestSourceCount() const
{
    if (m_sources.empty())
        return 0;
    // Counts of 5, 3 and 4 give 3. A negative count is treated as 0 at the end.
    int smallest = m_sources.front().collection->GetCount();
    for (const CSource& source : m_sources)
        smallest = std::min(smallest, source.collection->GetCount());
    return std::max(smallest, 0);
}

void CForEachSkinCollection::OnSourceCountChanging(int count)
{
    // The items past the source's new end lose their objects now; they go at its changed
    // notification.
    ISkinCollectionItemFactory* factory = GetItemFactory();
    if (factory == nullptr)
        return;
    // With five items and a source going to three, items 3 and 4 are disconnected. The factory's
    // own count also bounds the loop, as it can hold fewer items than the stored count.
    for (int index = std::max(count, 0); index < GetCount() && index < factory->GetCount(); ++index) {
        if (ISkinCollectionItem* item = factory->GetItem(index))
            item->Disconnect();
    }
}

void CForEachSkinCollection::OnSourceChanged()
{
    StoreCount(SmallestSourceCount());
    UpdateItems();
}

void CForEachSkinCollection::AddItemDefines(Containers::CNamedAttributes& defines, int index)
{
    // For source "a" and item name "row" the define is "a_row_id".
    const std::string suffix = std::string("_") + GetItemName() + "_id";
    for (const CSource& source : m_sources)
        defines.SetAttribute((source.id + suffix).c_str(), ItemId(source.id, index).c_str());
}

bool CForEachSkinCollection::PreCompileSources()
{
    bool result = true;
    // PreCompile stands before the && so that the remaining sources are still compiled after one
    // has failed.
    for (const CSource& source : m_sources)
        result = source.collection->PreCompile() && result;
    return result;
}

void CForEachSkinCollection::Disconnect()
{
    // The base class goes first, while the sources are still attached and listed.
    CSkinCollectionBase::Disconnect();
    for (const CSource& source : m_sources) {
        source.collection->GetChangedEvent()->RemoveListener(&m_changedListener);
        source.collection->GetCountChangingEvent()->RemoveListener(&m_countListener);
    }
    m_sources.clear();
}

} // namespace Zorvik::AppEngine
