#include "Zorvik/SkinEngine/UI/CSkinUICollectionItemFactory.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/Layout/IGroupLayoutCell.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/CSkinParserPublicState.h"
#include "Zorvik/SkinEngine/IParsedTemplate.h"
#include "Zorvik/SkinEngine/ReportSkinLoadingMessages.h"
#include "Zorvik/SkinEngine/UI/CSkinUICollectionItem.h"

namespace Zorvik::AppEngine {

CSkinUICollectionItemFactory::CSkinUICollectionItemFactory(CSkinUIElementsHandler& owner, IParsedTemplate* content,
                                                           const CSkinUIElementsHandler::CHandlerState& state,
                                                           CSkinParser& parser)
    : m_owner(owner), m_content(content), m_states{state}
{
    const std::unique_ptr<Serialization::ISerializable> parserState(
        parser.CreatePublicState(CSkinParser::CPublicState::RootAndCurrentFile));
    parserState->SerializeTo(m_parserState);
}

CSkinUICollectionItemFactory::~CSkinUICollectionItemFactory()
{
    // Every item leaves the enclosing skin before any of them is destroyed.
    for (const auto& item : m_items) {
        if (item != nullptr)
            item->Disconnect();
    }
    while (!m_items.empty())
        m_items.pop_back();
}

void CSkinUICollectionItemFactory::BeginResize(int delta)
{
    if (Layout::IGroupLayoutCell* cell = m_states.front().cell) {
        m_savedLayout = cell->IsLayoutEnabled();
        cell->EnableLayout(false, false);
    }
    if (delta >= 1) {
        m_states.resize(m_states.size() + static_cast<std::size_t>(delta));
        m_items.resize(m_items.size() + static_cast<std::size_t>(delta));
    }
}

void CSkinUICollectionItemFactory::EndResize(int delta)
{
    if (Layout::IGroupLayoutCell* cell = m_states.front().cell)
        cell->EnableLayout(m_savedLayout, true);
    if (delta >= 0)
        return;
    const auto shrink = static_cast<std::size_t>(-static_cast<long long>(delta));
    if (shrink < m_states.size())
        m_states.resize(m_states.size() - shrink);
    if (shrink <= m_items.size())
        m_items.resize(m_items.size() - shrink);
}

bool CSkinUICollectionItemFactory::CreateItem(int index, const Containers::IConstNamedAttributes& defines)
{
    return BuildItem(index, defines, false);
}

bool CSkinUICollectionItemFactory::CreateItemReporting(int index, const Containers::IConstNamedAttributes& defines)
{
    return BuildItem(index, defines, true);
}

bool CSkinUICollectionItemFactory::BuildItem(int index, const Containers::IConstNamedAttributes& defines, bool report)
{
    if (!IsSlot(index) || index >= kMaxItems || m_content == nullptr)
        return false;
    DeleteItem(index);
    const auto slot = static_cast<std::size_t>(index);
    auto item = std::make_unique<CSkinUICollectionItem>(m_owner);
    CSkinUIElementsHandler::CHandlerState end;
    const bool next = slot + 1 < m_states.size();
    const bool result = item->Build(m_states[slot], *m_content, m_parserState, defines, report, next ? &end : nullptr);
    if (next)
        m_states[slot + 1] = end;
    CoreUtilities::CMemMessageLog& log = item->GetLog();
    if (log.GetMessageCount(Core::kMessageError) > 0 || (report && log.GetMessageCount(Core::kMessageWarning) > 0))
        ReportSkinLoadingMessages(log, nullptr, true, false, nullptr);
    m_items[slot] = std::move(item);
    return result;
}

void CSkinUICollectionItemFactory::DeleteItem(int index)
{
    if (!IsSlot(index))
        return;
    std::unique_ptr<CSkinUICollectionItem> item = std::move(m_items[static_cast<std::size_t>(index)]);
    if (item != nullptr)
        item->Disconnect();
}

ISkinCollectionItem* CSkinUICollectionItemFactory::GetItem(int index)
{
    return IsSlot(index) ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

} // namespace Zorvik::AppEngine
