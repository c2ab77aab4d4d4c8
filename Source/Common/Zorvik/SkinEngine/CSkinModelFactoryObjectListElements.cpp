/*
 * Creates groups and property selectors, and gathers the ids that a skin lists as persistent or
 * exposed. CreateGroup and CreatePropertySelector skip an id that nothing uses, publish the new
 * object in the model, and only then queue one command per listed member. The commands look the
 * members up by id when they run, so a member may be written after the group that lists it. The
 * two list handlers create nothing and only add ids to a set.
 */
#include "Zorvik/SkinEngine/CSkinModelFactory.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Containers/IIterator.h"
#include "Zorvik/Core/CCharStringTokenizer.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/CObjectsGroup.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/TConstCaptureObjectSelector.h"
#include "Zorvik/Runtime/InterfaceOf.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/ModelSettings.h"
#include "Zorvik/SkinEngine/ObjectDescriptionAttributes.h"
#include "Zorvik/SkinEngine/TBaseConnectCommand.h"
#include "Zorvik/SkinEngine/TConnectCommand.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorvik::AppEngine {

namespace {

// Whether the group holds the other one, itself or through the groups among its members.
bool HoldsGroup(const DataModel::IConstObjectsGroup& group, const DataModel::IConstObjectsGroup& other, int depth = 0)
{
    // Groups are the same when they are the same object in memory. This also catches a group that
    // is to be added to itself, before any member is looked at.
    if (&group == &other)
        return true;
    // Groups are checked as members join, so a chain this long cannot close on itself.
    if (depth > 256)
        return false;
    const std::unique_ptr<Containers::IConstIterator<Runtime::IDynamicObject>> members(group.GetObjects().BuildConstIterator());
    for (members->MoveToBegin(); !members->IsAtEnd(); members->MoveNext()) {
        const Runtime::IDynamicObject* item = members->GetItem();
        // Members that are null or are not groups cannot hold anything and are passed over.
        const auto* member = item != nullptr ? Runtime::InterfaceOf<DataModel::IConstObjectsGroup>(*item) : nullptr;
        if (member != nullptr && HoldsGroup(*member, other, depth + 1))
            return true;
    }
    return false;
}

// Adds the object of the id to the group under the alias, or under the id without one. A group
// never holds itself, directly or through another group: each member's change would tell the
// group of its own change without end.
class CAddGroupMember : public TBaseConnectCommand<DataModel::IObjectsGroup, Runtime::IDynamicObject> {
public:
    // The alias is copied, because CreateGroup passes a pointer into a local list that is gone by
    // the time the command runs. A null alias is stored as empty text, which Execute takes to mean
    // that there is none.
    CAddGroupMember(const IConstAppObjectsDictionary* dictionary, DataModel::IObjectsGroup* group, const char* id,
                    const char* alias, Core::IMessageLog* log)
        : TBaseConnectCommand(dictionary, group, id), m_alias(alias != nullptr ? alias : ""), m_log(log)
    {
    }
    // Fails without a message of its own when the id cannot be resolved. Only a refused cycle is
    // logged here.
    bool Execute() override
    {
        Runtime::IDynamicObject* object = Resolve();
        if (object == nullptr)
            return false;
        const auto* member = Runtime::InterfaceOf<DataModel::IConstObjectsGroup>(object);
        // The question is whether the new member already holds the target. Say group B is a member
        // of A, and A is now to join B: the search starts at A, finds B among its members, and A
        // is refused.
        if (member != nullptr && HoldsGroup(*member, *GetTarget())) {
            if (m_log != nullptr) {
                const std::string message = std::string("Cannot add group '") + GetId() + "' to a group it holds.";
                m_log->LogMessage(Core::kMessageError, message.c_str(), 0);
            }
            return false;
        }
        // The name under which the object is added belongs to this group alone, so an alias leaves
        // the object's own id as it was.
        GetTarget()->AddObject(m_alias.empty() ? GetId() : m_alias.c_str(), object);
        return true;
    }

private:
    std::string m_alias;
    Core::IMessageLog* m_log;
};

// The ';'-separated pieces, empty ones kept; none for a null text.
std::vector<std::string> SplitList(const char* list)
{
    std::vector<std::string> pieces;
    if (list == nullptr)
        return pieces;
    const Core::CCharString source(list);
    Core::CCharStringTokenizer piece(source, ';');
    // Keeping empty pieces keeps the positions: in "x;;z" the third piece is still at index 2,
    // which CreateGroup relies on to pair aliases with ids.
    for (piece.First(); !piece.IsAtEnd(); piece.Next())
        pieces.emplace_back(piece.GetString());
    return pieces;
}

bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

} // namespace

void CSkinModelFactory::RegisterObjectListHandlers()
{
    RegisterStartHandler("GROUP", &CSkinModelFactory::CreateGroup);
    RegisterStartHandler("CONST_PROPERTY_SELECTOR", &CSkinModelFactory::CreatePropertySelector);
    // Both persistent elements share one handler, which accepts either attribute name for the
    // list.
    RegisterStartHandler("PERSISTENT_PARAMS", &CSkinModelFactory::AddPersistentObjects);
    RegisterStartHandler("PERSISTENT_OBJECTS", &CSkinModelFactory::AddPersistentObjects);
    RegisterStartHandler("EXPOSED_OBJECTS", &CSkinModelFactory::AddExposedObjects);
    RegisterStartHandler("SCRIPT", &CSkinModelFactory::LoadScript);
    RegisterStartHandler("SCRIPT_OBJECT_CLASS", &CSkinModelFactory::DeclareScriptObjectClass);
}

bool CSkinModelFactory::CreateGroup(const Attributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    if (IsEmpty(id)) {
        LogMessage(Core::kMessageError, "Cannot create group, id field is empty.");
        return false;
    }
    // A group that nothing names is left out and counts as success.
    if (m_usedObjects == nullptr || !m_usedObjects->HasName(id))
        return true;
    auto* group = new DataModel::CObjectsGroup;
    const bool described = ParseObjectInfoAttributes(group->GetWritableInfo(), attributes, nullptr, m_log);
    const std::vector<std::string> ids = SplitList(attributes.GetAttribute("object_ids"));
    const std::vector<std::string> aliases = SplitList(attributes.GetAttribute("object_aliases"));
    // A group refused (its id taken, by a member or another group) gets no members: no skin can
    // reach it, and its links would only hook it to objects it does not show.
    if (!m_model->AddConnectedObjectsGroup(id, group, m_usedObjects, true))
        return false;
    bool aliased = true;
    // Aliases are matched to ids by position. With the ids "a;b;c" and the aliases "x;y", a is
    // added as x, b as y, and c under its own id. Aliases beyond the last id are ignored.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const char* alias = nullptr;
        if (i < aliases.size()) {
            if (aliases[i].empty()) {
                LogMessage(Core::kMessageError, "Cannot create group with empty alias.");
                // An empty alias makes the element fail in the end, but the member is still
                // queued, under its own id, and so are those after it.
                aliased = false;
            } else {
                alias = aliases[i].c_str();
            }
        }
        // The order of the commands is the order of the list, and it is therefore also the order
        // in which members join.
        AddLinkCommand(new CAddGroupMember(m_objects, group, ids[i].c_str(), alias, m_log));
    }
    ApplyPersistenceFlags(id, attributes);
    return described && aliased;
}

bool CSkinModelFactory::CreatePropertySelector(const Attributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    if (IsEmpty(id)) {
        LogMessage(Core::kMessageError, "Cannot create property selector, id field is empty.");
        return false;
    }
    if (m_usedObjects == nullptr || !m_usedObjects->HasName(id))
        return true;
    auto* selector = new DataModel::CConstPropertySelector;
    // When the model refuses the selector, no choice is queued and no index setting is made.
    if (!m_model->AddConstCustomProperty(id, selector, m_usedObjects, true))
        return false;
    m_model->AddDisconnectable(selector, false);
    const char* list = attributes.GetAttribute("object_ids");
    // The selector is already in the model here. An empty list makes the element fail but does not
    // take the selector out again.
    if (IsEmpty(list)) {
        LogMessage(Core::kMessageError, "Cannot create property selector, custom_prop_ids field is empty.");
        return false;
    }
    const std::vector<std::string> ids = SplitList(list);
    using AddChoice = TConnectCommand<DataModel::CConstPropertySelector, DataModel::Objects::IConstCaptureCustomProperty>;
    for (const std::string& choice : ids)
        AddLinkCommand(new AddChoice(m_objects, selector, &DataModel::CConstPropertySelector::AddObject, choice.c_str()));
    // A selector with the id "theme" gets its index parameter under "theme.selected_index". That
    // name has to be in use by itself. If it is not, the selector is complete without the
    // parameter.
    const std::string indexName = std::string(id) + ".selected_index";
    if (!m_usedObjects->HasName(indexName.c_str()))
        return true;
    // The setting is given the number of listed ids, with empty pieces counted: "a;b;c" gives 3.
    return m_model->AddParam(indexName.c_str(),
                             CreateSelectedIndexSetting(*selector, indexName.c_str(), static_cast<int>(ids.size())),
                             m_usedObjects, true);
}

bool CSkinModelFactory::AddPersistentObjects(const Attributes& attributes)
{
    // "param_ids" wins when both attributes are present, and "object_ids" is then not read.
    const char* list = attributes.GetAttribute("param_ids");
    AddIdsToSet(list != nullptr ? list : attributes.GetAttribute("object_ids"), &m_persistentNames);
    return true;
}

bool CSkinModelFactory::AddExposedObjects(const Attributes& attributes)
{
    // Without a set to fill, the element is ignored and still counts as handled.
    if (m_exposedObjects != nullptr)
        AddIdsToSet(attributes.GetAttribute("object_ids"), m_exposedObjects);
    return true;
}

} // namespace Zorvik::AppEngine
