/*
 * Fills numbered slots with child models, each built by playing the recorded content through a
 * fresh parser that is set to the saved parser state. BeginResize adds empty slots at the end,
 * creating an item fills a slot, DeleteItem empties one, and EndResize cuts slots off the end. A
 * slot may therefore be null at any time between these calls, and GetItem then returns null.
 */
#include "Zorvik/SkinEngine/CSkinModelCollectionItemFactory.h"

#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/SkinEngine/CSkinModelCollectionItem.h"
#include "Zorvik/SkinEngine/CSkinModelFactory.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/CSkinParserPublicState.h"
#include "Zorvik/SkinEngine/IParsedTemplate.h"
#include "Zorvik/SkinEngine/IParsedTemplateInstance.h"

namespace Zorvik::AppEngine {

CSkinModelCollectionItemFactory::CSkinModelCollectionItemFactory(ISkinModel& parent, IParsedTemplate* content,
                                                                 CSkinParser& parser)
    : m_parent(parent), m_content(content)
{
    // The parser is only borrowed for this call, so what later items need from it is written into
    // m_parserState now.
    const std::unique_ptr<Serialization::ISerializable> state(
        parser.CreatePublicState(CSkinParser::CPublicState::RootAndCurrentFile));
    state->SerializeTo(m_parserState);
}

CSkinModelCollectionItemFactory::~CSkinModelCollectionItemFactory()
{
    // Every item leaves the parent before any of them is destroyed; the removed ones already did.
    for (const auto& item : m_items) {
        if (item != nullptr)
            item->Disconnect();
    }
    // Cleared by hand because members are destroyed in reverse order of declaration, which would
    // free m_content and m_parserState before the items.
    m_items.clear();
    m_removed.clear();
}

void CSkinModelCollectionItemFactory::BeginResize(int delta)
{
    if (delta >= 1)
        m_items.resize(m_items.size() + static_cast<std::size_t>(delta));
}

void CSkinModelCollectionItemFactory::EndResize(int delta)
{
    // Negated as long long because the negative of the smallest int does not fit an int. With 5
    // slots, -2 leaves 3 and -6 changes nothing. A cut slot's item is destroyed outright, so it
    // must pass through DeleteItem first to be kept in m_removed.
    if (delta < 0 && -static_cast<long long>(delta) <= static_cast<long long>(m_items.size()))
        m_items.resize(m_items.size() - static_cast<std::size_t>(-static_cast<long long>(delta)));
}

bool CSkinModelCollectionItemFactory::CreateItem(int index, const Containers::IConstNamedAttributes& defines)
{
    return BuildItem(index, defines, false);
}

bool CSkinModelCollectionItemFactory::CreateItemReporting(int index, const Containers::IConstNamedAttributes& defines)
{
    return BuildItem(index, defines, true);
}

bool CSkinModelCollectionItemFactory::BuildItem(int index, const Containers::IConstNamedAttributes& defines, bool report)
{
    if (!IsSlot(index))
        return false;
    // A slot still holding an item gives it up first, so its names leave the parent.
    DeleteItem(index);
    auto item = std::make_unique<CSkinModelCollectionItem>(m_parent);
    CoreUtilities::CMemMessageLog log;
    bool result = false;
    {
        CSkinParser parser(&log);
        const std::unique_ptr<Serialization::ISerializable> state(
            parser.CreatePublicState(CSkinParser::CPublicState::RootAndCurrentFile));
        state->DeSerializeFrom(m_parserState);
        CSkinModelFactory factory(&log, &parser, &item->GetModel(), &m_parent);
        const Containers::CNamedAttributes none;
        result = factory.BeginModel(none, report);
        if (m_content != nullptr) {
            const std::unique_ptr<IParsedTemplateInstance> instance(m_content->CreateInstance(defines, &parser));
            if (instance != nullptr)
                instance->Play();
        }
        // BuildModel stands before && so that it runs even when BeginModel failed.
        result = factory.BuildModel() && result;
    }
    if (report)
        m_reportingItem = item.get();
    // The item takes its slot even after a failed build; only the false return tells the caller.
    m_items[static_cast<std::size_t>(index)] = std::move(item);
    return result && log.GetMessageCount(Core::kMessageError) == 0;
}

void CSkinModelCollectionItemFactory::DeleteItem(int index)
{
    if (!IsSlot(index))
        return;
    // Moving out empties the slot but keeps it, so a second delete returns early. A reporting item
    // dies with this local variable.
    std::unique_ptr<CSkinModelCollectionItem> item = std::move(m_items[static_cast<std::size_t>(index)]);
    if (item == nullptr)
        return;
    item->Disconnect();
    if (item.get() == m_reportingItem)
        m_reportingItem = nullptr;
    else
        m_removed.push_back(std::move(item));
}

ISkinCollectionItem* CSkinModelCollectionItemFactory::GetItem(int index)
{
    return IsSlot(index) ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

} // namespace Zorvik::AppEngine
