/*
 * Turns COLLECTION and FOREACH elements into collections whose items are built later from recorded
 * content. The start handler begins a recording, creates the collection and remembers it as the
 * current one; the end handler stops the recording, wraps the content in an item factory and
 * attaches it to that collection. At most one of the two current pointers is set at a time, and
 * attaching clears it. Initial counts and FOREACH sources are not applied while parsing but queued
 * for BuildModel, which adds the sources first and sets the counts after pre-compiling.
 */
#include "Zorvik/SkinEngine/CSkinModelFactory.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/CCharStringTokenizer.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/SkinEngine/CForEachSkinCollection.h"
#include "Zorvik/SkinEngine/CSkinCollection.h"
#include "Zorvik/SkinEngine/CSkinModelCollectionItemFactory.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/IParsedTemplate.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/ModelSettings.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/TConnectByRefWithIdCommand.h"

#include <climits>
#include <string>

namespace Zorvik::AppEngine {

namespace {

// Gives a collection its initial count once the model is linked.
class CSetCollectionCount : public CBuildCommandList::ICommand {
public:
    // Only a reference is kept, so the collection has to exist until BuildModel has run or dropped
    // the command.
    CSetCollectionCount(CSkinCollection& collection, int count) : m_collection(collection), m_count(count) {}
    bool Execute() override
    {
        // Setting the count makes the items, so the item factory must be attached by then;
        // EndCollection has done that before the model is built.
        m_collection.SetCount(m_count);
        return true;
    }

private:
    CSkinCollection& m_collection;
    int m_count;
};

} // namespace

// Both handlers of an element belong together, since the end handler stops the recording that the
// start handler began.
void CSkinModelFactory::RegisterCollectionHandlers()
{
    RegisterStartHandler("COLLECTION", &CSkinModelFactory::BeginCollection);
    RegisterEndHandler("COLLECTION", &CSkinModelFactory::EndCollection);
    RegisterStartHandler("FOREACH", &CSkinModelFactory::BeginForEach);
    RegisterEndHandler("FOREACH", &CSkinModelFactory::EndForEach);
}

bool CSkinModelFactory::BeginCollection(const Attributes& attributes)
{
    // Comes before the id check, so a refused element has started a recording as well, and
    // EndCollection has one to stop.
    m_parser->StartRecording(nullptr);
    const char* id = attributes.GetAttribute("id");
    if (id == nullptr || *id == '\0') {
        LogMessage(Core::kMessageError, "Cannot create collection, id field is empty.");
        return false;
    }
    auto* collection = new CSkinCollection(id);
    m_currentCollection = collection;
    // Clearing the other pointer keeps content from being attached to a FOREACH that was current
    // before.
    m_currentForEach = nullptr;
    if (const char* itemName = attributes.GetAttribute("item_name"))
        collection->SetItemName(itemName);
    m_model->AddConnectedCollection(id, collection, nullptr, true);
    ApplyPersistenceFlags(id, attributes);
    // The count is an object of its own: a collection "bands" has its count under "bands.count",
    // the name used for exposing it and for the parameter below.
    const std::string countName = std::string(id) + ".count";
    if (IsAttributeEqual(attributes, "exposed", "true") && m_exposedObjects != nullptr)
        m_exposedObjects->AddName(countName.c_str());

    const int minCount = ReadIntAttribute(attributes, "min_count", 0);
    const int maxCount = ReadIntAttribute(attributes, "max_count", INT_MAX);
    int count = ReadIntAttribute(attributes, "count", 0);
    // With min_count 2 and max_count 8, a count of 0 becomes 2 and a count of 20 becomes 8.
    // Without the attributes the range runs from 0 to INT_MAX.
    if (count < minCount)
        count = minCount;
    if (count > maxCount)
        count = maxCount;
    // Whatever sets the count later (the "count" parameter, a link, a script, a stored
    // state) is held in the same range.
    collection->SetCountRange(minCount, maxCount);
    count = collection->ClampCount(count);

    bool result = true;
    // The count parameter is created only if something in the skin refers to it. It gets the same
    // range and the already limited start value.
    if (m_usedObjects != nullptr && m_usedObjects->HasName(countName.c_str())) {
        result = m_model->AddParam(countName.c_str(),
                                   CreateCountSetting(*collection, collection->GetChangedEvent(), countName.c_str(),
                                                      minCount, maxCount, count),
                                   m_usedObjects, true);
    }
    AddCollectionToPreCompile(collection);
    // Queued rather than set here, because the content that items are made from has not been
    // recorded yet.
    AddCollectionCountCommand(new CSetCollectionCount(*collection, count));
    return result;
}

// Creates a collection that follows the collections named in collection_id. Its size comes from
// them, so it has no range and no initial count, and its count is offered as a constant parameter.
bool CSkinModelFactory::BeginForEach(const Attributes& attributes)
{
    m_parser->StartRecording(nullptr);
    const char* sources = attributes.GetAttribute("collection_id");
    if (sources == nullptr) {
        LogMessage(Core::kMessageError, "Cannot create \"foreach\" collection, collection_id field is empty.");
        return false;
    }
    const char* id = attributes.GetAttribute("id");
    // An id is optional here. The empty string stands in for a missing one, so the code below can
    // read and join it without a null test.
    if (id == nullptr)
        id = "";
    auto* collection = new CForEachSkinCollection(id);
    m_currentForEach = collection;
    m_currentCollection = nullptr;
    if (const char* itemName = attributes.GetAttribute("item_name"))
        collection->SetItemName(itemName);
    // Without an id there is no name to register, so the model only takes the collection in and
    // disconnects it at the end.
    if (*id == '\0')
        m_model->AddDisconnectable(collection, true);
    else if (!m_model->AddConnectedConstCollection(id, collection, nullptr, true))
        // Owned all the same (a name already taken): it lets go of its sources when the model
        // disconnects, before the model destroys what it owns, its sources among them.
        m_model->AddDisconnectable(collection, false);
    const std::string countName = std::string(id) + ".count";
    if (IsAttributeEqual(attributes, "exposed", "true") && m_exposedObjects != nullptr)
        m_exposedObjects->AddName(countName.c_str());

    bool result = true;
    if (m_usedObjects != nullptr && m_usedObjects->HasName(countName.c_str())) {
        result = m_model->AddConstParam(
            countName.c_str(), CreateConstCountSetting(*collection, collection->GetChangedEvent(), countName.c_str()),
            m_usedObjects, true);
    }
    // Sources are known before any other step runs, so that items are made knowing them all.
    using AddSource = TConnectByRefWithIdCommand<CForEachSkinCollection, DataModel::IConstCollection>;
    const Core::CCharString list(sources);
    Core::CCharStringTokenizer source(list, ';');
    // A collection_id of "a;b" queues two commands, one for each source. BuildModel runs them
    // before it pre-compiles the collections.
    for (source.First(); !source.IsAtEnd(); source.Next())
        AddPreLinkCommand(new AddSource(m_objects, collection, &CForEachSkinCollection::AddSourceCollection,
                                        source.GetString()));
    AddCollectionToPreCompile(collection);
    return result;
}

// Returns a new item factory that the caller must pass on or delete, or null if nothing was
// recorded. The factory works on the target model.
ISkinCollectionItemFactory* CSkinModelFactory::StopRecordingItems()
{
    void* user = nullptr;
    IParsedTemplate* content = m_parser->StopRecording(&user);
    if (content == nullptr)
        return nullptr;
    return new CSkinModelCollectionItemFactory(*GetTargetModel(), content, *m_parser);
}

bool CSkinModelFactory::EndCollection()
{
    ISkinCollectionItemFactory* items = StopRecordingItems();
    // An element without content is no error: no factory is attached and the result is true.
    return items == nullptr || AttachCollectionContent(items);
}

bool CSkinModelFactory::EndForEach()
{
    ISkinCollectionItemFactory* items = StopRecordingItems();
    return items == nullptr || AttachForEachContent(items);
}

// Takes over items in either case: the current collection receives them, or they are deleted when
// the element was refused and there is no collection.
bool CSkinModelFactory::AttachCollectionContent(ISkinCollectionItemFactory* items, int countLimit)
{
    CSkinCollection* collection = m_currentCollection;
    // Cleared before anything else, so the same collection cannot be given a second content by a
    // later end element.
    m_currentCollection = nullptr;
    if (collection != nullptr) {
        collection->SetCountLimit(countLimit, m_log);
        collection->SetItemFactory(items);
    } else {
        delete items;
    }
    return true;
}

// The FOREACH counterpart of AttachCollectionContent, with the same rule that items must not be
// used by the caller afterwards.
bool CSkinModelFactory::AttachForEachContent(ISkinCollectionItemFactory* items, int countLimit)
{
    CForEachSkinCollection* collection = m_currentForEach;
    m_currentForEach = nullptr;
    if (collection != nullptr) {
        // The limit is in place before the collection has a factory to make items with.
        collection->SetCountLimit(countLimit, m_log);
        collection->SetItemFactory(items);
    } else {
        delete items;
    }
    return true;
}

} // namespace Zorvik::AppEngine
