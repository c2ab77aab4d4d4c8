#pragma once

#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/SkinEngine/ISkinCollectionItemFactory.h"

#include <memory>
#include <vector>

namespace Zorvik::AppEngine {

class CSkinModelCollectionItem;
class CSkinParser;
class IParsedTemplate;
class ISkinModel;

// Builds the items of a collection of the MODEL section: each item is a child model built by
// its own parser and model factory from the recorded content, resolving paths as the parser
// that recorded it did. The parent's objects, and other collections' items, may have bound to
// an item's objects by name while it was listed in the parent; nothing tells them when it goes.
// A deleted item therefore leaves the parent and disconnects at once, but its objects live on,
// unreachable, until the factory goes with the parent's clearing, after the parent disconnected
// everything bound to them.
class CSkinModelCollectionItemFactory : public virtual ISkinCollectionItemFactory {
public:
    // The parent is not owned and outlives the factory; the content is owned. The parser's
    // root file path and current file are kept for the items' parsers.
    CSkinModelCollectionItemFactory(ISkinModel& parent, IParsedTemplate* content, CSkinParser& parser);
    CSkinModelCollectionItemFactory(const CSkinModelCollectionItemFactory&) = delete;
    CSkinModelCollectionItemFactory& operator=(const CSkinModelCollectionItemFactory&) = delete;
    ~CSkinModelCollectionItemFactory() override;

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

    std::vector<std::unique_ptr<CSkinModelCollectionItem>> m_items;
    // Deleted items whose objects the parent may still be bound to.
    std::vector<std::unique_ptr<CSkinModelCollectionItem>> m_removed;
    // The item built only to report errors: never listed in the parent, so deleted at once.
    const CSkinModelCollectionItem* m_reportingItem = nullptr;
    ISkinModel& m_parent;
    std::unique_ptr<IParsedTemplate> m_content;
    Serialization::CMemDataObject m_parserState;
};

} // namespace Zorvik::AppEngine
