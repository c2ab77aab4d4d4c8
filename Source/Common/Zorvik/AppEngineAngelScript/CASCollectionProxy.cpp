/*
 * Keeps an array of element trees in step with a model collection through two of its events. The
 * count event runs the begin command and trims the surplus, and the changed event runs the end
 * command; growth comes from outside, through SetElementCount.
 */
#include "Zorvik/AppEngineAngelScript/CASCollectionProxy.h"

#include "Zorvik/AppEngineAngelScript/CASProxyTree.h"
#include "Zorvik/AppEngineAngelScript/ProxyKinds.h"
#include "Zorvik/DataModel/IConstCollection.h"

namespace Zorvik::AppEngineAngelScript {

CASCollectionProxy::CASCollectionProxy(CASProxyTree* tree, DataModel::IConstCollection* collection, int elementReserve,
                                       Core::ICommand* beginUpdateCommand, Core::ICommand* endUpdateCommand)
    : CASProxyBase(tree),
      m_collection(collection),
      m_elementReserve(elementReserve),
      m_endUpdateCommand(endUpdateCommand),
      m_beginUpdateCommand(beginUpdateCommand),
      m_countListener(this, &CASCollectionProxy::OnCountChanged),
      m_changedListener(this, &CASCollectionProxy::OnCollectionChanged)
{
    // Set before the early return, so a proxy without a collection still reports the kind its
    // block was laid out for.
    m_kind = kCollectionProxy;
    if (m_collection == nullptr)
        return;
    if (Core::TIArgEventProvider<int>* countEvent = m_collection->GetCountChangingEvent())
        countEvent->Connect(&m_countListener);
    if (Core::IEventProvider* changedEvent = m_collection->GetChangedEvent())
        changedEvent->Connect(&m_changedListener);
}

CASCollectionProxy::~CASCollectionProxy()
{
    // The listeners are members of this object, so the events must drop them before they are
    // destroyed.
    Disconnect();
}

void CASCollectionProxy::Disconnect()
{
    if (m_collection != nullptr)
    {
        if (Core::TIArgEventProvider<int>* countEvent = m_collection->GetCountChangingEvent())
            countEvent->RemoveListener(&m_countListener);
        if (Core::IEventProvider* changedEvent = m_collection->GetChangedEvent())
            changedEvent->RemoveListener(&m_changedListener);
        m_collection = nullptr;
    }
    // Outside the check, so elements go even without a collection; a repeated call finds nothing
    // left to drop.
    SetElementCount(0);
}

void CASCollectionProxy::SetElementCount(int count)
{
    // A negative count is treated as 0.
    const std::size_t newCount = count > 0 ? static_cast<std::size_t>(count) : 0;
    const std::size_t oldCount = m_elements.size();
    if (newCount < oldCount)
    {
        // Out of the array before they are released: a dropped tree may hold collections of its
        // own, whose teardown must not meet this array half changed.
        std::vector<CASProxyTree*> dropped(m_elements.begin() + static_cast<std::ptrdiff_t>(newCount), m_elements.end());
        m_elements.resize(newCount);
        for (CASProxyTree* element : dropped)
        {
            // Disconnected first because Release may not free the tree: a script can still hold a
            // reference, and its proxies must no longer reach the model.
            element->DisconnectAll();
            element->Release();
        }
        return;
    }
    m_elements.reserve(newCount);
    for (std::size_t i = oldCount; i < newCount; ++i)
        m_elements.push_back(new CASProxyTree(m_elementReserve));
}

void CASCollectionProxy::OnCountChanged(int count)
{
    if (m_beginUpdateCommand != nullptr)
        m_beginUpdateCommand->Execute();
    // Only shrinking happens here: with 3 elements, a count of 2 drops the last one, while a count
    // of 5 changes nothing until the engine resynchronises.
    if (count < GetElementCount())
        SetElementCount(count);
}

void CASCollectionProxy::OnCollectionChanged()
{
    if (m_endUpdateCommand != nullptr)
        m_endUpdateCommand->Execute();
}

} // namespace Zorvik::AppEngineAngelScript
