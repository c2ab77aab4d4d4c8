/*
 * Keeps the items held by a factory in step with a stored count. StoreCount only limits and
 * remembers the number; UpdateItems compares it with the factory's own count, creates or removes
 * the difference and raises the two events around the change. Without a factory the count is
 * merely kept, and the items appear once SetItemFactory supplies one. PreCompile builds a single
 * trial item outside the count, which is disconnected and removed by its own pair of calls.
 */
#include "Zorvik/SkinEngine/CSkinCollectionBase.h"

#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/SkinEngine/ISkinCollectionItem.h"
#include "Zorvik/SkinEngine/ISkinCollectionItemFactory.h"

#include <algorithm>

namespace Zorvik::AppEngine {

CSkinCollectionBase::CSkinCollectionBase(const char* id) : m_id(id != nullptr ? id : "") {}

CSkinCollectionBase::~CSkinCollectionBase()
{
    // With the count at zero UpdateItems removes all items while the factory that holds them still
    // exists.
    m_count = 0;
    UpdateItems();
}

void CSkinCollectionBase::SetCountLimit(int limit, Core::IMessageLog* log)
{
    m_countLimit = std::clamp(limit, 0, kLargestCount);
    m_limitLog = log;
}

void CSkinCollectionBase::StoreCount(int count)
{
    if (count > m_countLimit) {
        count = m_countLimit;
        if (!m_limitWarned && m_limitLog != nullptr) {
            const std::string text = "Collection \"" + m_id + "\" cannot hold more than " +
                                     std::to_string(m_countLimit) + " items: its count is held there.";
            m_limitLog->LogMessage(Core::kMessageWarning, text.c_str(), 0);
        }
        m_limitWarned = true;
    }
    m_count = count > 0 ? count : 0;
}

void CSkinCollectionBase::SetItemName(const char* name) { m_itemName = name != nullptr ? name : ""; }

void CSkinCollectionBase::SetItemFactory(ISkinCollectionItemFactory* factory)
{
    if (m_factory != nullptr && factory != m_factory.get()) {
        // The old factory must give up its items before it is replaced, so the count is zero for a
        // moment. A count of 3 is then put back, and the update below makes three items with the
        // new factory.
        const int count = m_count;
        m_count = 0;
        UpdateItems();
        m_count = count;
    }
    m_factory.reset(factory);
    m_hasPreCompiledItem = false;
    UpdateItems();
}

std::string CSkinCollectionBase::ItemId(const std::string& id, int index)
{
    return id + "[" + (index >= 0 ? std::to_string(index) : std::string()) + "]";
}

void CSkinCollectionBase::FillItemDefines(Containers::CNamedAttributes& defines, int index)
{
    defines.SetAttribute((m_itemName + "_id").c_str(), ItemId(m_id, index).c_str());
    defines.SetAttribute((m_itemName + "_index").c_str(), std::to_string(index).c_str());
    AddItemDefines(defines, index);
}

void CSkinCollectionBase::AddItemDefines(Containers::CNamedAttributes&, int) {}

void CSkinCollectionBase::UpdateItems()
{
    if (m_factory == nullptr)
        return;
    // The factory's count is what exists and m_count is what is wanted. Going from 5 to 3 gives a
    // delta of -2: items 3 and 4 are disconnected, then deleted, and the creating loop does not
    // run.
    const int old = m_factory->GetCount();
    const int count = m_count;
    if (old == count)
        return;
    // Listeners hear the new count before any item is touched; the changed event follows after the
    // resize has ended.
    m_countChanging.Notify(count);
    const int delta = count - old;
    m_factory->BeginResize(delta);
    for (int index = old; index < count; ++index) {
        Containers::CNamedAttributes defines;
        FillItemDefines(defines, index);
        m_factory->CreateItem(index, defines);
    }
    // Every leaving item is disconnected before the first one goes.
    for (int index = count; index < old; ++index) {
        if (ISkinCollectionItem* item = m_factory->GetItem(index))
            item->Disconnect();
    }
    for (int index = count; index < old; ++index)
        m_factory->DeleteItem(index);
    m_factory->EndResize(delta);
    m_changed.Notify();
}

bool CSkinCollectionBase::PreCompile()
{
    if (m_preCompiled)
        return true;
    // Set before the work, so a further call returns true at once and the content's errors are not
    // reported twice.
    m_preCompiled = true;
    const bool sources = PreCompileSources();
    if (m_factory == nullptr || m_factory->GetCount() > 0)
        return sources; // no content to check, or items built from it already
    Containers::CNamedAttributes defines;
    FillItemDefines(defines, -1);
    m_factory->BeginResize(1);
    const bool built = m_factory->CreateItemReporting(0, defines);
    m_factory->EndResize(1);
    m_hasPreCompiledItem = true;
    return sources && built;
}

void CSkinCollectionBase::DisconnectPreCompiledItem()
{
    // The flag tells the trial item from a real one in slot 0, which has to stay connected.
    if (!m_hasPreCompiledItem || m_factory == nullptr || m_factory->GetCount() < 1)
        return;
    if (ISkinCollectionItem* item = m_factory->GetItem(0))
        item->Disconnect();
}

void CSkinCollectionBase::RemovePreCompiledItem()
{
    if (m_hasPreCompiledItem && m_factory != nullptr && m_factory->GetCount() >= 1) {
        m_factory->BeginResize(-1);
        m_factory->DeleteItem(0);
        m_factory->EndResize(-1);
    }
    // Both flags are reset even when there was nothing to remove, so a later PreCompile checks the
    // content again.
    m_hasPreCompiledItem = false;
    m_preCompiled = false;
}

void CSkinCollectionBase::Disconnect()
{
    if (m_factory == nullptr)
        return;
    // The items stay in the factory; they are only cut off here and are deleted by a later update
    // or the destructor.
    for (int index = 0; index < m_factory->GetCount(); ++index) {
        if (ISkinCollectionItem* item = m_factory->GetItem(index))
            item->Disconnect();
    }
}

} // namespace Zorvik::AppEngine
