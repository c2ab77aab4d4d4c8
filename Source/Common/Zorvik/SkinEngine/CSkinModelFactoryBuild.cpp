/*
 * Carries a skin model from the start of its MODEL element to the finished, enabled model. While
 * elements are parsed, commands are queued and collections listed; BuildModel then works through
 * them in a fixed order, from pre-linking and pre-compiling through scripts and counts to linking
 * and post-build work. A root model and the model of a collection item, which has a parent, take
 * the same path, but the script model is left to the root. A report build runs the checks and the
 * links, but stores no objects, compiles no scripts, sets no counts and enables nothing. A failure
 * is kept in the result while later steps mostly go on, so one build can report many errors.
 */
#include "Zorvik/SkinEngine/CSkinModelFactory.h"

#include "Zorvik/Containers/IConstValueIterator.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/CoreUtilities/CMessageLocation.h"
#include "Zorvik/SkinEngine/CAttributeValuePlaces.h"
#include "Zorvik/SkinEngine/CAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/IAppScriptEngine.h"
#include "Zorvik/SkinEngine/IPreCompiledCollection.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/ModelSettingSteps.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Zorvik::AppEngine {

namespace {

using NamesIterator = std::unique_ptr<Containers::IConstValueIterator<const char*>>;

// Calls visit(name, object) for every object of the dictionary.
template <class F> void ForEachObject(const Runtime::IConstDynamicObjectsDictionary* dictionary, F visit)
{
    // The iterator belongs to this function and is freed on return. A null dictionary ends up as a
    // null iterator, so callers may pass one and get no visits.
    const NamesIterator names(dictionary != nullptr ? dictionary->BuildNamesIterator() : nullptr);
    if (names == nullptr)
        return;
    for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext())
        visit(names->GetValue(), dictionary->GetObject(names->GetValue()));
}

// The exposure holds a name or a pattern.
bool HoldsAnyName(const ISkinModelExposure& names)
{
    // A local visitor that remembers being called at all; the name itself does not matter, which
    // is why the parameter is unnamed.
    class CFound : public ISkinModelExposure::IVisitor {
    public:
        bool Execute(const char*) override
        {
            found = true;
            return true;
        }
        bool found = false;
    } visitor;
    names.EnumerateNames(visitor, nullptr, nullptr);
    return visitor.found;
}

} // namespace

// The last argument is true just for a model without a parent, so a collection item does not
// publish what belongs to the root. The report flag is stored even when there is no model to
// begin.
bool CSkinModelFactory::BeginModel(const Attributes& attributes, bool reportBuild)
{
    m_reportBuild = reportBuild;
    if (m_model != nullptr && m_usedObjects != nullptr)
        BeginModelAttributes(*m_model, attributes, *m_usedObjects, m_parentModel == nullptr);
    return true;
}

// The report flag stays the root's, and the root published "alive" when it is used.
bool CSkinModelFactory::StartModelSection(const Attributes& attributes)
{
    if (m_model != nullptr && m_usedObjects != nullptr)
        BeginModelAttributes(*m_model, attributes, *m_usedObjects, false);
    return true;
}

// The order of the steps matters: pre-link commands give collections their sources before any item
// is made, exposed objects are stored before the script model is built from them, and counts make
// items before the link commands run.
bool CSkinModelFactory::BuildModel()
{
    bool result = true;
    // The step stands to the left of && here and below, so it runs even when an earlier one
    // failed; with the operands swapped, the first failure would silence all later steps.
    if (m_parentModel != nullptr)
        result = MergeIntoParentDictionary() && result;

    LogMessage(Core::kMessageInformation, "Pre-Linking objects (managing dynamic collections)...");
    result = m_preLinkCommands.ExecuteAll() && result;

    // A collection item's own collections are checked only when the item itself is built to
    // report; otherwise they stay listed and go with the factory.
    if (m_parentModel == nullptr || m_reportBuild)
        result = PreCompileCollections() && result;

    ISkinModel* target = GetTargetModel();
    // A report build leaves the target's state and script objects alone, so it has no script model
    // to build or compile against.
    if (!m_reportBuild) {
        LogMessage(Core::kMessageInformation, "Storing objects information...");
        StoreObjectsInformation();
        if (IAppScriptEngine* engine = FindScriptEngine()) {
            if (m_parentModel == nullptr) {
                LogMessage(Core::kMessageInformation, "Building Script Model...");
                const IConstAppObjectsDictionary* scriptObjects = target->GetScriptObjects();
                // A missing script dictionary counts as a failure. Otherwise Build is called even
                // if result is already false.
                result = (scriptObjects != nullptr && engine->Build(*scriptObjects, 0)) && result;
            }
            LogMessage(Core::kMessageInformation, "Compiling Scripts...");
            result = engine->CompileScripts(m_log) && result;
        }
    }

    LogMessage(Core::kMessageInformation, "Setting up collections count...");
    // Counts make items, whose content needs a model that built cleanly so far.
    if (!m_reportBuild && result)
        m_collectionCountCommands.ExecuteAll();
    // Commands held back by a report build or an earlier failure are dropped here without running.
    m_collectionCountCommands.DeleteAll();

    LogMessage(Core::kMessageInformation, "Linking objects...");
    result = m_linkCommands.ExecuteAll() && result;

    LogMessage(Core::kMessageInformation, "Executing Post Build Commands");
    result = m_postBuildCommands.ExecuteAll() && result;

    LogMessage(Core::kMessageInformation, "Cleaning...");
    // StoreObjectsInformation reads these names, so they may go only after it has run.
    m_persistentNames.Clear();
    m_preParsed = false;
    m_preLinkCommands.DeleteAll();
    m_collectionCountCommands.DeleteAll();
    m_linkCommands.DeleteAll();

    // The result is not consulted: a model built with errors is enabled too, and the caller learns
    // of them from the return value.
    if (!m_reportBuild && m_model != nullptr)
        m_model->Enable(true);
    return result;
}

// Enters the objects of an item's model in its parent's dictionary under the same names. It runs
// first in BuildModel, so the later steps can find them there.
bool CSkinModelFactory::MergeIntoParentDictionary()
{
    IAppObjectsDictionary* parentObjects = m_parentModel->GetObjects();
    if (parentObjects == nullptr || m_model == nullptr)
        return false;
    bool result = true;
    ForEachObject(m_model->GetObjects(), [&](const char* name, Runtime::IDynamicObject* object) {
        // A name the parent refuses makes the result false, but the remaining objects are still
        // added.
        result = parentObjects->AddObject(name, object, false) && result;
    });
    return result;
}

// Builds a trial item for each listed collection, lets a root model's script engine check the
// scripts, and then takes the trial items away again. The engine has to come in between, while the
// items' objects still exist.
bool CSkinModelFactory::PreCompileCollections()
{
    bool result = true;
    LogMessage(Core::kMessageInformation, "Pre-Compiling Collections...");
    // By index: pre-compiling builds an item whose own collections are listed by its own factory.
    for (std::size_t i = 0; i < m_collectionsToPreCompile.size(); ++i)
        result = m_collectionsToPreCompile[i]->PreCompile() && result;

    IAppScriptEngine* engine = FindScriptEngine();
    if (engine != nullptr && m_parentModel == nullptr) {
        LogMessage(Core::kMessageInformation, "Pre-Compiling Script Model...");
        result = PreCompileScriptModel(*engine) && result;
    }

    if (!m_reportBuild) {
        // Two separate passes: all items are disconnected before the first one is removed, so none
        // disappears while another may still be connected to it.
        for (IPreCompiledCollection* collection : m_collectionsToPreCompile)
            collection->DisconnectPreCompiledItem();
        for (IPreCompiledCollection* collection : m_collectionsToPreCompile)
            collection->RemovePreCompiledItem();
    }
    m_collectionsToPreCompile.clear();
    return result;
}

// Collects the visible objects in a dictionary that lives only for this call, warns of required
// ids that match nothing, and has the engine check the scripts against it.
bool CSkinModelFactory::PreCompileScriptModel(IAppScriptEngine& engine)
{
    // The objects scripts may see: those declared exposed, then the script objects. A name
    // met twice keeps its first object.
    CAppObjectsDictionary visible(nullptr);
    ISkinModel* target = GetTargetModel();
    ForEachObject(target->GetObjects(), [&](const char* name, Runtime::IDynamicObject* object) {
        if (m_exposedObjects != nullptr && m_exposedObjects->HasName(name))
            visible.AddObject(name, object, false);
    });
    ForEachObject(target->GetScriptObjects(),
                  [&](const char* name, Runtime::IDynamicObject* object) { visible.AddObject(name, object, false); });
    WarnOfUnknownRequiredIds(visible);
    // DescribeObjectPlace reads the two lists cleared below, so the engine may hold this pointer
    // only during PreCompile; it has to be reset before the lists go.
    engine.SetObjectPlaces(this);
    const bool result = engine.PreCompile(visible, m_log);
    engine.SetObjectPlaces(nullptr);
    m_requiresSources.clear();
    m_requiredIds.clear();
    return result;
}

// Tells where in the skin text an object path was required, or gives an empty string when no
// required id covers it. It has answers only until PreCompileScriptModel clears the lists.
Core::CCharString CSkinModelFactory::DescribeObjectPlace(const char* path) const
{
    const std::size_t pathLength = std::strlen(path);
    for (const CRequiredId& required : m_requiredIds) {
        const std::size_t length = required.id.size();
        // The id must match a whole leading part of the path: "eq" covers "eq", "eq.low" and
        // "eq[1]", but not "equal", where the character after the match is 'u'. The length test
        // comes first and keeps path[length] within the string.
        if (length <= pathLength && std::strncmp(path, required.id.c_str(), length) == 0 &&
            (path[length] == '\0' || path[length] == '.' || path[length] == '[')) {
            const CAttributeValuePlaces places(m_requiresSources[required.source]);
            return places.DescribeByte(required.offset);
        }
    }
    return Core::CCharString();
}

void CSkinModelFactory::WarnOfUnknownRequiredIds(const Runtime::IConstDynamicObjectsDictionary& visible)
{
    // Points into m_requiredIds, which must not change while this list is in use.
    std::vector<const CRequiredId*> unknown;
    for (const CRequiredId& required : m_requiredIds) {
        // A pattern names what it finds.
        if (required.id.find_first_of("*?") == std::string::npos && visible.GetObject(required.id.c_str()) == nullptr)
            unknown.push_back(&required);
    }
    // "eq" stands for the object whose members are "eq.low" and "eq.high", "voices" for the
    // collection whose elements are "voices[1]".
    if (!unknown.empty()) {
        // The walk over all objects is made only for ids that the direct lookup missed. Each
        // object strikes out the ids it is a member or element of, and what remains is truly
        // unknown.
        ForEachObject(GetTargetModel()->GetObjects(), [&](const char* name, Runtime::IDynamicObject*) {
            std::erase_if(unknown, [name](const CRequiredId* required) {
                const std::size_t length = required->id.size();
                return std::strncmp(name, required->id.c_str(), length) == 0 &&
                       (name[length] == '.' || name[length] == '[');
            });
        });
    }
    for (const CRequiredId* required : unknown) {
        const CAttributeValuePlaces places(m_requiresSources[required->source]);
        // Kept in a local of its own, so the text handed to location stays valid while the warning
        // is logged.
        const Core::CCharString place = places.DescribeByte(required->offset);
        const CoreUtilities::CMessageLocation location(place.GetString());
        LogMessage(Core::kMessageWarning, ("requires: '" + required->id + "' names no object").c_str());
    }
}

// Looks through the objects of m_model but enters them in the target model, as state objects,
// script objects or both, depending on which name lists hold them.
void CSkinModelFactory::StoreObjectsInformation()
{
    ISkinModel* target = GetTargetModel();
    // Most skins name no persistent or script object: their objects, many, are then not walked.
    if (target == nullptr || m_model == nullptr ||
        (!HoldsAnyName(m_persistentNames) && (m_exposedObjects == nullptr || !HoldsAnyName(*m_exposedObjects))))
        return;
    ForEachObject(m_model->GetObjects(), [&](const char* name, Runtime::IDynamicObject* object) {
        if (m_persistentNames.HasName(name))
            target->AddStateObject(name, object, true);
        if (m_exposedObjects != nullptr && m_exposedObjects->HasName(name))
            target->AddScriptObject(name, object);
    });
}

} // namespace Zorvik::AppEngine
