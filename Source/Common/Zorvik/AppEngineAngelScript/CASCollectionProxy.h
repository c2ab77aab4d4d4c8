#pragma once

#include "Zorvik/AppEngineAngelScript/CASProxyBase.h"
#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/Core/TCommand.h"

#include <vector>

namespace Zorvik::Core {
class ICommand;
}

namespace Zorvik::DataModel {
class IConstCollection;
}

namespace Zorvik::AppEngineAngelScript {

// The proxy of a model collection: one proxy tree per element, each holding one reference of
// this proxy, so an element lives as long as a script holds a handle into it. Before the
// collection changes its count, the engine is told an update begins and the elements beyond
// the new count are disconnected and dropped at once, before their model objects go; once
// the change is done the engine is told it ended, and fills the new elements when the last
// pending update ends.
class CASCollectionProxy : public CASProxyBase {
public:
    // Neither the collection nor the commands are owned; each new element tree reserves
    // elementReserve blocks.
    CASCollectionProxy(CASProxyTree* tree, DataModel::IConstCollection* collection, int elementReserve,
                       Core::ICommand* beginUpdateCommand, Core::ICommand* endUpdateCommand);
    ~CASCollectionProxy() override;

    // Stops listening, forgets the collection and drops every element.
    void Disconnect() override;

    DataModel::IConstCollection* GetCollection() const { return m_collection; }
    int GetElementCount() const { return static_cast<int>(m_elements.size()); }
    // The caller checks the index.
    CASProxyTree* GetElement(int index) const { return m_elements[static_cast<std::size_t>(index)]; }
    // Dropped elements are disconnected and released; new ones are empty trees, not valid.
    void SetElementCount(int count);

private:
    void OnCountChanged(int count);
    void OnCollectionChanged();

    DataModel::IConstCollection* m_collection;
    int m_elementReserve;
    std::vector<CASProxyTree*> m_elements;
    Core::ICommand* m_endUpdateCommand;
    Core::ICommand* m_beginUpdateCommand;
    Core::TArgCommand<CASCollectionProxy, int, void> m_countListener;
    Core::TCommand<CASCollectionProxy, void> m_changedListener;
};

} // namespace Zorvik::AppEngineAngelScript
