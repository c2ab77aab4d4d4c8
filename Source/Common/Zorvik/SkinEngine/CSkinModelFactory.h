#pragma once

#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/SkinEngine/CBuildCommandList.h"
#include "Zorvik/SkinEngine/CCustomActionFactoryMap.h"
#include "Zorvik/SkinEngine/CSkinCollectionBase.h"
#include "Zorvik/SkinEngine/CSkinModelExposure.h"
#include "Zorvik/SkinEngine/CTextSource.h"
#include "Zorvik/SkinEngine/IAppScriptEngine.h"
#include "Zorvik/SkinEngine/ICustomAppModel.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zorvik::Core {
class ICapture;
class IMessageLog;
} // namespace Zorvik::Core

namespace Zorvik::Math {
template <class T> class TIParametrizedFunction;
}

namespace Zorvik::Runtime {
class IConstDynamicObjectsDictionary;
}

namespace Zorvik::AppEngine {

class CForEachSkinCollection;
class CSkinCollection;
class CSkinParser;
class IAppObjectsDictionary;
class IAppScriptEngine;
class IAppScriptEngineFactory;
class IParsedTemplate;
class IPreCompiledCollection;
class ISkinCollectionItemFactory;
class ISkinModel;
class ISkinModelExposure;

// Turns the MODEL section of a skin into the objects of a skin model. It owns neither the
// parser nor the model: it registers its element handlers in the parser, keeps what they
// share while the text is read (queued build steps, persistent names, defines, custom action
// types) and builds the model when the MODEL element closes. A sub-model's factory (a
// collection item) publishes into the parent's dictionary and shares its script engine.
// Element handlers never stop a parse: a failing one answers false and logs why.
class CSkinModelFactory : public virtual ICustomAppModel, private IScriptObjectPlaces {
public:
    using Attributes = Containers::IConstNamedAttributes;
    using StartHandler = bool (CSkinModelFactory::*)(const Attributes&);
    using EndHandler = bool (CSkinModelFactory::*)();
    using IBuildCommand = CBuildCommandList::ICommand;

    // None of the four is owned; the parent model is null for a root model. The parser must
    // outlive the factory, which registers its element commands there at once and clears them
    // when it goes.
    CSkinModelFactory(Core::IMessageLog* log, CSkinParser* parser, ISkinModel* model, ISkinModel* parentModel);
    CSkinModelFactory(const CSkinModelFactory&) = delete;
    CSkinModelFactory& operator=(const CSkinModelFactory&) = delete;
    virtual ~CSkinModelFactory();

    // Set on the parent model when there is one, else on the model; returns the previous one.
    virtual IAppScriptEngineFactory* SetScriptEngineFactory(IAppScriptEngineFactory* factory);

    // Action types of the host; the log of this factory is handed to the action factory.
    bool AddCustomActionFactory(const char* name, ICustomActionFactory* factory, bool owned) override;
    void SetDefine(const char* name, const char* value) override;
    // Action types of the skin builder, looked up after the host's.
    bool AddBuilderActionFactory(const char* name, ICustomActionFactory* factory, bool owned);
    // Only the host's types; an owned factory is deleted. False when there is none.
    bool RemoveCustomActionFactory(const char* name);
    // The host's type of that name, else the builder's; null for neither.
    const CCustomActionFactoryEntry* FindActionFactory(const char* type) const;

    // Pre-parses first when asked and not pre-parsed yet; otherwise every object counts as used.
    bool LoadModel(const char* path, bool preParse);
    // Only records the ids the file refers to in the used names.
    bool PreParseModel(const char* path);
    // Runs the queued build steps, each pass announced in the log; every pass runs whatever
    // failed before. The end handler of MODEL.
    bool BuildModel();
    // Forgets the persistent names and every queued step without running any.
    void Reset();

    // The handler tables, registered in the parser (replacing commands of the same names).
    void RegisterModelHandlers();
    // After RegisterModelHandlers, for a parse whose root began the model and builds it when it
    // closes (a skin): a MODEL element is then a section of that model, which applies its
    // attributes but neither publishes "alive" again nor builds the model at its end.
    void RegisterModelSectionHandlers();
    void RegisterPreParseHandlers();
    // The defines become parser variables; called before every pass.
    void ExportDefinesToParser();
    // The pre-parse step of the model's root element: the model is named after "id".
    bool PreParseModelElement(const Attributes& attributes);
    // What the loader hands to the builders for the duration of a load; not owned.
    void SetUserData(void* userData) { m_userData = userData; }
    void* GetUserData() const { return m_userData; }
    bool RegisterStartHandler(const char* element, StartHandler handler);
    bool RegisterEndHandler(const char* element, EndHandler handler);

    // The MODEL element: reportBuild is set only for a collection's item built to report the
    // content's errors (it is then neither stored, compiled nor enabled).
    bool BeginModel(const Attributes& attributes, bool reportBuild);
    // COLLECTION and FOREACH while pre-parsing: their content is recorded, then pre-parsed
    // with item ids that match every item.
    bool PreParseCollectionStart(const Attributes& attributes);

    // The element handlers of the MODEL section. An element without its id or a reference it
    // needs logs its error and answers false; one whose id nothing in the skin names builds
    // nothing. References to other objects are queued and resolved when the model is built.
    // Values, and values computed from other objects.
    bool CreateParam(const Attributes& attributes);
    bool CreateCurve(const Attributes& attributes);
    bool CreateSurface(const Attributes& attributes);
    bool CreateString(const Attributes& attributes);
    bool CreateProperty(const Attributes& attributes);
    bool CreateFormulaParam(const Attributes& attributes);
    bool CreateFormulaCurve(const Attributes& attributes);
    bool CreateFormulaSurface(const Attributes& attributes);
    bool CreateCurveValueParam(const Attributes& attributes);
    bool CreateSurfaceValueParam(const Attributes& attributes);
    // Objects on the model's timers.
    bool CreateTimer(const Attributes& attributes);
    bool CreateCurveFromParamOverTime(const Attributes& attributes);
    bool CreateSurfaceFromCurveOverTime(const Attributes& attributes);
    bool CreateParamAnimator(const Attributes& attributes);
    // Links and connections.
    bool CreateParamLink(const Attributes& attributes);
    bool CreateParamToStringLink(const Attributes& attributes);
    bool CreateParamMultiLink(const Attributes& attributes);
    bool CreateParamConnection(const Attributes& attributes);
    bool CreateCurveLink(const Attributes& attributes);
    bool CreateSurfaceLink(const Attributes& attributes);
    bool CreateCurveMultiLink(const Attributes& attributes);
    bool CreateStringLink(const Attributes& attributes);
    bool CreateStringMultiLink(const Attributes& attributes);
    bool CreateParamAnimatedLink(const Attributes& attributes);
    bool CreatePropertyLink(const Attributes& attributes);
    // Actions and their triggers.
    bool CreateFunctionInvokeAction(const Attributes& attributes);
    bool CreateAction(const Attributes& attributes);
    bool CreateActionTrigger(const Attributes& attributes);
    // Collections: the start records the content, the end hands it to the collection as the
    // factory of its items.
    bool BeginCollection(const Attributes& attributes);
    bool BeginForEach(const Attributes& attributes);
    bool EndCollection();
    bool EndForEach();
    // The end's second half, for a builder recording the content itself: the pending
    // collection takes the item factory (owned), which is deleted when none is pending. The
    // collection never makes more items than the limit; holding a count there is warned
    // about in this factory's log.
    bool AttachCollectionContent(ISkinCollectionItemFactory* items, int countLimit = CSkinCollectionBase::kLargestCount);
    bool AttachForEachContent(ISkinCollectionItemFactory* items, int countLimit = CSkinCollectionBase::kLargestCount);
    // Object lists, groups and selectors.
    bool CreateGroup(const Attributes& attributes);
    bool CreatePropertySelector(const Attributes& attributes);
    bool AddPersistentObjects(const Attributes& attributes);
    bool AddExposedObjects(const Attributes& attributes);
    // Scripts for the script engine of the model (a collection item's model has none of its own).
    bool LoadScript(const Attributes& attributes);
    bool DeclareScriptObjectClass(const Attributes& attributes);

    // Queued steps, owned from now on; false for null.
    bool AddPreLinkCommand(IBuildCommand* command) { return m_preLinkCommands.Append(command); }
    bool AddCollectionCountCommand(IBuildCommand* command) { return m_collectionCountCommands.Append(command); }
    bool AddLinkCommand(IBuildCommand* command) { return m_linkCommands.Append(command); }
    bool AddPostBuildCommand(IBuildCommand* command) { return m_postBuildCommands.Append(command); }
    // Not owned: the collection belongs to the model.
    void AddCollectionToPreCompile(IPreCompiledCollection* collection);

    // Helpers of the element handlers.
    // Each ';'-separated piece into the set (the used names when null); null text: nothing.
    void AddIdsToSet(const char* list, ISkinModelExposure* set);
    // The element's "requires" into the script-visible names (the used names when there are
    // none), each id kept with its place: one that names no object is told once the objects
    // are known.
    void AddRequiredIds(const Attributes& attributes);
    void RegisterUsedObjectId(const Attributes& attributes, const char* name);
    void AddPersistentName(const char* name);
    // "persistent" and "exposed" written "true" put the id among the persistent, respectively
    // the script-visible names.
    void ApplyPersistenceFlags(const char* id, const Attributes& attributes);
    // "from" and "to" (or "id1" and "id2"), both not empty; else the element's error and false.
    bool ReadLinkEnds(const Attributes& attributes, const char*& from, const char*& to);
    bool ReadConnectionEnds(const Attributes& attributes, const char*& id1, const char*& id2);
    // Sources and targets of a multiple link, queued as connect commands ("from" and "to" are
    // ';' lists), "trigger_condition" and "enabled" applied.
    template <class Link> bool ConnectMultipleLink(const Attributes& attributes, Link& link);
    // The whole file unchanged, in a new array (delete[]) the caller owns; an empty file gives
    // true and no text. Only a regular file of at most a skin document's bytes is read.
    static bool LoadTextFile(const char* path, char*& text, Core::IMessageLog* log);
    // At least two characters, a "'" at both ends.
    static bool IsQuotedLiteral(const char* text);
    // The engine of the parent model, else of the model: made on first use, or only found.
    IAppScriptEngine* GetScriptEngine();
    IAppScriptEngine* FindScriptEngine();
    // Every input a formula names counts as used; the formula is deleted.
    template <class T> void MarkFormulaInputsUsed(Math::TIParametrizedFunction<T>* formula);

    Core::IMessageLog* GetMessageLog() const { return m_log; }
    void LogMessage(int severity, const char* text) const;
    CSkinParser* GetParser() const { return m_parser; }
    ISkinModel* GetModel() const { return m_model; }
    ISkinModel* GetParentModel() const { return m_parentModel; }
    // The parent model when there is one, else the model.
    ISkinModel* GetTargetModel() const { return m_parentModel != nullptr ? m_parentModel : m_model; }
    IAppObjectsDictionary* GetObjectsDictionary() const { return m_objects; }
    ISkinModelExposure* GetUsedObjects() const { return m_usedObjects; }
    ISkinModelExposure* GetExposedObjects() const { return m_exposedObjects; }
    // The ids declared persistent so far; emptied by each build.
    CSkinModelExposure& GetPersistentNames() { return m_persistentNames; }
    const Containers::CNamedAttributes& GetDefines() const { return m_defines; }
    bool IsPreParsed() const { return m_preParsed; }
    bool IsReportBuild() const { return m_reportBuild; }
    // The skin's capture that action triggers hand on; not owned.
    void SetActionScope(Core::ICapture* scope) { m_actionScope = scope; }
    Core::ICapture* GetActionScope() const { return m_actionScope; }

private:
    void SetParentModel(ISkinModel* parentModel);
    // The element handlers above, in the order of the MODEL section's table.
    void RegisterElementHandlers();
    void RegisterCollectionHandlers();
    void RegisterObjectListHandlers();
    // The path, "#" and the number of the path's next script section, counted from 1.
    std::string NextScriptSection(const char* path);
    // The recorded content as the item factory of a MODEL collection; null when nothing was
    // recorded.
    ISkinCollectionItemFactory* StopRecordingItems();
    void ImportParserDefines();
    void SetParamMaxDefine();
    bool ReadEnds(const Attributes& attributes, const char* first, const char* second, const char* what,
                  const char*& firstValue, const char*& secondValue);

    // Build passes.
    bool MergeIntoParentDictionary();
    bool PreCompileCollections();
    bool PreCompileScriptModel(IAppScriptEngine& engine);
    // A warning for each required id that no object of the model has or continues.
    void WarnOfUnknownRequiredIds(const Runtime::IConstDynamicObjectsDictionary& visible);
    // The place of the required id that names the object or an object it belongs to.
    Core::CCharString DescribeObjectPlace(const char* path) const override;
    void StoreObjectsInformation();

    // The pre-parse table.
    bool PreParseLink(const Attributes& attributes);
    bool PreParseMultiLink(const Attributes& attributes);
    bool PreParseConnection(const Attributes& attributes);
    bool PreParseObject(const Attributes& attributes);
    bool PreParseFunctionInvokeAction(const Attributes& attributes);
    bool PreParseAction(const Attributes& attributes);
    bool PreParseActionTrigger(const Attributes& attributes);
    bool PreParseObjectLists(const Attributes& attributes);
    bool PreParseParamSource(const Attributes& attributes);
    bool PreParseCurveValueParam(const Attributes& attributes);
    bool PreParseSurfaceFromCurve(const Attributes& attributes);
    bool PreParseSurfaceValueParam(const Attributes& attributes);
    bool PreParseFormulaParam(const Attributes& attributes);
    bool PreParseFormulaCurve(const Attributes& attributes);
    bool PreParseFormulaSurface(const Attributes& attributes);
    bool PreParseGroup(const Attributes& attributes);
    bool PreParseScript(const Attributes& attributes);
    bool PreParseCollectionEnd();
    bool PreParseForEachEnd();
    void MarkAttribute(const Attributes& attributes, const char* name) { RegisterUsedObjectId(attributes, name); }
    void MarkList(const Attributes& attributes, const char* name) { AddIdsToSet(attributes.GetAttribute(name), nullptr); }
    // The formula's inputs marked, or the invalid-formula error under the subject and false.
    template <class T> bool MarkFormula(Math::TIParametrizedFunction<T>* formula, const char* subject);
    // "item_id", or the element's "item_name" followed by "_id".
    static std::string ItemIdDefineName(const Attributes& element);
    // The id followed by "[*]": a pattern matching the ids of every item.
    static std::string MatchEveryItem(const char* id);
    // The recorded content played once into the parser with the defines as its parameters.
    void PlayRecordedContent(IParsedTemplate& content, const Containers::IConstNamedAttributes& defines);

    // The MODEL element of the main table.
    bool StartModelElement(const Attributes& attributes) { return BeginModel(attributes, false); }
    // The MODEL element as a section of a model begun by the root (RegisterModelSectionHandlers).
    bool StartModelSection(const Attributes& attributes);
    bool EndModelSection() { return true; }

    CBuildCommandList m_preLinkCommands;
    std::vector<IPreCompiledCollection*> m_collectionsToPreCompile;
    CBuildCommandList m_collectionCountCommands;
    CBuildCommandList m_linkCommands;
    CBuildCommandList m_postBuildCommands;
    CSkinModelExposure m_persistentNames;
    Core::IMessageLog* m_log;
    CSkinParser* m_parser;
    ISkinModel* m_model;
    ISkinModel* m_parentModel = nullptr;
    IAppObjectsDictionary* m_objects = nullptr;
    ISkinModelExposure* m_usedObjects = nullptr;
    ISkinModelExposure* m_exposedObjects = nullptr;
    bool m_preParsed = false;
    Containers::CNamedAttributes m_defines;
    CCustomActionFactoryMap m_hostActionFactories;
    CCustomActionFactoryMap m_builderActionFactories;
    Core::ICapture* m_actionScope = nullptr;
    void* m_userData = nullptr;
    bool m_reportBuild = false;
    // The attributes of the COLLECTION or FOREACH whose content is being recorded in the
    // pre-parse, for its end handler.
    std::unique_ptr<Containers::CNamedAttributes> m_recordedElement;
    // The COLLECTION or FOREACH whose content is being recorded in the main parse (owned by
    // the model); at most one is set.
    CSkinCollection* m_currentCollection = nullptr;
    CForEachSkinCollection* m_currentForEach = nullptr;
    // The last section number given to each script path.
    std::map<std::string, int> m_scriptSections;
    // An id of a "requires", where it starts in the value of its source.
    struct CRequiredId {
        std::string id;
        std::size_t offset;
        std::size_t source;
    };
    std::vector<CTextSource> m_requiresSources;
    std::vector<CRequiredId> m_requiredIds;
};

} // namespace Zorvik::AppEngine
