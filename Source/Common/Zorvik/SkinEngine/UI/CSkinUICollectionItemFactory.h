#pragma once

#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/SkinEngine/CSkinCollectionBase.h"
#include "Zorvik/SkinEngine/ISkinCollectionItemFactory.h"
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include <memory>
#include <vector>

namespace Zorvik::AppEngine {

class CSkinParser;
class CSkinUICollectionItem;
class IParsedTemplate;

// Builds the items of a collection of the user-interface section, each a sub-skin replaying the
// recorded content from where the previous item ended (the first from where the collection
// stood), so that the items follow one another in the enclosing cell. A resize switches the
// enclosing cell's layout off until it ends: a change of count lays out once.
class CSkinUICollectionItemFactory : public virtual ISkinCollectionItemFactory {
public:
    // Never more items than this in one collection: the bound every skin collection keeps.
    static constexpr int kMaxItems = CSkinCollectionBase::kLargestCount;

    // The owner builds the collection and outlives the factory; the content is owned. The
    // parser's root file path and current file are kept for the items' parsers.
    CSkinUICollectionItemFactory(CSkinUIElementsHandler& owner, IParsedTemplate* content,
                                 const CSkinUIElementsHandler::CHandlerState& state, CSkinParser& parser);
    CSkinUICollectionItemFactory(const CSkinUICollectionItemFactory&) = delete;
    CSkinUICollectionItemFactory& operator=(const CSkinUICollectionItemFactory&) = delete;
    ~CSkinUICollectionItemFactory() override;

    int GetCount() const override { return static_cast<int>(m_items.size()); }
    void BeginResize(int delta) override;
    bool CreateItem(int index, const Containers::IConstNamedAttributes& defines) override;
    bool CreateItemReporting(int index, const Containers::IConstNamedAttributes& defines) override;
    void DeleteItem(int index) override;
    ISkinCollectionItem* GetItem(int index) override;
    void EndResize(int delta) override;

private:
    bool BuildItem(int index, const Containers::IConstNamedAttributes& defines, bool report);
    bool IsSlot(int index) const { return index >= 0 && index < GetCount(); }

    CSkinUIElementsHandler& m_owner;
    std::unique_ptr<IParsedTemplate> m_content;
    Serialization::CMemDataObject m_parserState;
    bool m_savedLayout = true;
    // Entry i is where item i starts; one more than the items.
    std::vector<CSkinUIElementsHandler::CHandlerState> m_states;
    std::vector<std::unique_ptr<CSkinUICollectionItem>> m_items;
};

} // namespace Zorvik::AppEngine
