#pragma once

#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/ISkinCollectionItem.h"
#include "Zorvik/SkinEngine/UI/CGUISkinData.h"
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::Layout {
class IGroupLayoutCell;
}

namespace Zorvik::Serialization {
class CMemDataObject;
}

namespace Zorvik::AppEngine {

class IParsedTemplate;

// An item of a user-interface collection: a sub-skin of the skin around it, built by a handler
// of its own from the recorded content. Its widgets go into the enclosing container and cell;
// its model's objects are listed in the enclosing model under their own names, and its gestures
// count as the enclosing skin's. The item keeps its log, parser and handler: collections inside
// it build their items with that handler.
class CSkinUICollectionItem : public virtual ISkinCollectionItem {
public:
    // The owner is the handler that built the collection; the skin it builds outlives the item.
    explicit CSkinUICollectionItem(CSkinUIElementsHandler& owner);
    CSkinUICollectionItem(const CSkinUICollectionItem&) = delete;
    CSkinUICollectionItem& operator=(const CSkinUICollectionItem&) = delete;
    // Leaves the enclosing skin, then takes its widgets out and destroys them.
    ~CSkinUICollectionItem() override;

    // Replays the content with the defines from the state (a report build queues no creation
    // and lays nothing out); the state at its end goes to endState when given. False when the
    // build failed or logged an error; the log keeps what it logged.
    bool Build(const CSkinUIElementsHandler::CHandlerState& state, IParsedTemplate& content,
               const Serialization::CMemDataObject& parserState, const Containers::IConstNamedAttributes& defines,
               bool report, CSkinUIElementsHandler::CHandlerState* endState);
    CoreUtilities::CMemMessageLog& GetLog() { return m_log; }

    // Leaves the enclosing skin's captures and model, and disconnects the sub-skin.
    void Disconnect() override;

private:
    ISkinUI& m_owner;
    CoreUtilities::CMemMessageLog m_log;
    CSkinParser m_parser{&m_log};
    CGUISkinData m_skinData;
    CSkinUIElementsHandler m_handler;
    // The cell the item's cells stand in; not owned.
    Layout::IGroupLayoutCell* m_parentCell = nullptr;
    bool m_connected = true;
};

} // namespace Zorvik::AppEngine
