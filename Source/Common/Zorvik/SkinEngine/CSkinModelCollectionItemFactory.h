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
// that recorded it did.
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
    ISkinModel& m_parent;
    std::unique_ptr<IParsedTemplate> m_content;
    Serialization::CMemDataObject m_parserState;
};

} // namespace Zorvik::AppEngine
