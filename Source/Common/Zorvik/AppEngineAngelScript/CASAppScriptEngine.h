#pragma once

#include "Zorvik/AngelScriptEngine/CASEngine.h"
#include "Zorvik/AppEngineAngelScript/CASAppScriptCommand.h"
#include "Zorvik/AppEngineAngelScript/CASScriptWatchdog.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/SkinEngine/IAppScriptEngine.h"

#include <angelscript/scripthandle.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Zorvik::AppEngineAngelScript {

class CASObjectNode;
class CASProxyBase;
class CASProxyTree;
struct CASScriptMember;

// The script engine of one skin model: the sections of the skin's SCRIPT elements in one
// module, the commands of inline scripts compiled in that module's scope, and the script view
// of the model objects (each object a global variable or a member of one, by the segments of
// its id). It runs on an engine of the pool, its own until the reset gives it back; what it
// registers there (the view's classes and globals) is in groups of its own, which go with it.
// Everything runs on the thread that builds and drives the skin model; a script that runs
// longer than the time limit is aborted from the watchdog's thread.
class CASAppScriptEngine : public virtual AppEngine::IAppScriptEngine, private AngelScriptEngine::IASSourcePlaces {
public:
    CASAppScriptEngine();
    CASAppScriptEngine(const CASAppScriptEngine&) = delete;
    CASAppScriptEngine& operator=(const CASAppScriptEngine&) = delete;
    ~CASAppScriptEngine() override;

    // Sets the host up and registers the base proxy types and "getObjectById"; false when the
    // host cannot be set up or a base type does not register. The time limit applies to every
    // script run from then on.
    bool Init(std::chrono::milliseconds timeLimit = kDefaultTimeLimit);

    bool LoadScriptFile(const char* path, Core::IMessageLog* log) override;
    bool LoadScriptText(const char* section, const char* script, Core::IMessageLog* log,
                        const AppEngine::CTextSource& source) override;
    bool EnableExtension(const char* name) override;
    Core::ICommand* CreateScriptCommand(const char* code, const char* substitution,
                                        const AppEngine::CTextSource& source) override;
    bool CompileScripts(Core::IMessageLog* log) override;

    bool PreCompile(const Runtime::IConstDynamicObjectsDictionary& objects, Core::IMessageLog* log) override;
    void SetObjectPlaces(const AppEngine::IScriptObjectPlaces* places) override { m_objectPlaces = places; }
    // Once per engine: a second view is refused (its globals would clash with the first's).
    bool Build(const Runtime::IConstDynamicObjectsDictionary& objects, int flags) override;
    bool DeclareObjectClass(const char* objectPath, const char* className) override;

    // Resets the engine; commands handed out stay and do nothing from then on.
    void Disconnect() override;

    // What stopped scripts at run time: one error per command stopped by the time limit, and the
    // messages of each command's first failed run. Each is also written to standard error, where
    // a skin's author sees it when nothing else shows it.
    const CoreUtilities::CMemMessageLog& GetRunLog() const { return m_runLog; }
    AngelScriptEngine::CASEngine& GetHost() { return *m_host; }
    // True when the first compilation loaded the code kept from an earlier one of the same
    // texts, in place of compiling them.
    bool WasCodeLoaded() const { return m_codeLoaded; }
    int GetBlockEstimate() const { return m_blockEstimate; }

    // The script function "ref@ getObjectById(const string &in)".
    AngelScript::CScriptHandle GetObjectById(const std::string& id);

    static constexpr std::chrono::milliseconds kDefaultTimeLimit{2000};
    // The arrays of a skin's scripts together.
    static constexpr std::size_t kMemoryLimit = 64u << 20;

private:
    friend class CASAppScriptCommand;
    // What the declaration decided for one path of the view: the proxy kind and the names of
    // the member handles, in the order of the registered class. Blocks are laid out by it, so
    // an object of another kind, or a child the class does not declare, is never put where a
    // script expects something else.
    struct CNodeLayout {
        int kind;
        std::vector<std::string> members;
    };
    struct CDeclaration {
        std::string typeText;
        int estimate = 0;
    };

    void Reset();
    // Builds the module, or initialises the globals of code loaded into it, under the watchdog;
    // a run stopped there is logged.
    bool InitialiseModule(bool (AngelScriptEngine::CASEngine::*step)(Core::IMessageLog*), Core::IMessageLog* log);
    // Compiles the commands that have no script yet; as functions of the module, which are
    // saved with it, when asked.
    bool CompileCommands(Core::IMessageLog* log, bool intoModule);
    // Gives the commands the functions of the code loaded.
    bool AttachLoadedCommands(Core::IMessageLog* log);
    // Everything the first compilation depends on: what the skin registered, its sections and
    // its commands. Empty when that is not all known (a script file, or a file included).
    std::string MakeCodeKey() const;
    // Runs one script under the watchdog; false when it did not finish.
    bool RunWatched(const std::function<bool()>& run, bool* aborted);
    void LogRunError(const char* what, const CASAppScriptCommand::CRecord& record);
    // Into the run log and onto standard error, at the place given (may be empty), of a script
    // the record ran; the line names the file of the place for the product's records.
    void TellRunMessage(int severity, const char* text, const char* place, const CASAppScriptCommand::CRecord& record);
    // The file a place names ("look.xml(12:7)": the file shown as "look.xml"), the record's text's
    // or a SCRIPT section's; null for a place in no file.
    const char* FindPlacedFile(const char* place, const CASAppScriptCommand::CRecord& record) const;
    // The places of the skin's texts: a SCRIPT's section by its name, a command's while it is
    // compiled or runs (the commands of a file share its name).
    bool DescribePlace(const char* section, int row, int column, Core::CCharString& place,
                       Core::CCharString& detail) override;
    // The record whose messages are being made, until the scope ends.
    class CPlacedRecordScope;
    // The text's rows are reported from the source's element's line on, as the messages of
    // a text without a place in a file say.
    static CASAppScriptCommand::CPlacing MakePlacing(const char* text, const AppEngine::CTextSource& source,
                                                     const char* substitution);
    // row counts from the placing's line offset plus 1; false when the source is not known.
    static bool DescribePlacing(const CASAppScriptCommand::CPlacing& placing, int row, int column,
                                Core::CCharString& place, Core::CCharString& detail);

    // The view.
    Core::CCharString DescribeObjectPlace(const std::string& path) const;
    std::unique_ptr<CASObjectNode> BuildTree(const Runtime::IConstDynamicObjectsDictionary& objects);
    CDeclaration DeclareNode(CASObjectNode& node, Core::IMessageLog* log);
    int RegisterNodeClass(int kind, const std::string& className, const char* nameSpace,
                          const std::vector<CASScriptMember>& members, const std::string& elementType);
    void* BuildNodeProxies(CASObjectNode& node, CASProxyTree& tree);
    CASProxyBase* ConstructProxy(int kind, void* block, CASProxyTree& tree, CASObjectNode& node);
    void ResyncNodeProxies(CASObjectNode& node, CASProxyTree& tree, void* block);
    void BuildElements(CASObjectNode& node, CASProxyBase* proxy, int oldCount);
    int GetElementReserve(const std::string& path) const;
    void BeginCollectionUpdate() { ++m_updateDepth; }
    void EndCollectionUpdate();

    int m_classCounter = 0;
    std::unordered_map<std::string, std::string> m_globalTypes;
    std::unordered_map<std::string, int> m_elementReserves;
    std::unordered_map<std::string, std::string> m_objectClasses;
    std::unordered_map<std::string, std::string> m_classByDeclaration;
    std::unordered_map<std::string, std::string> m_declarationByClass;
    std::unordered_map<std::string, CNodeLayout> m_layouts;
    std::vector<std::string> m_rootMembers;
    std::set<std::string> m_segmentNames;
    // Taken from the pool of configured engines by Init and given back by the reset; never null.
    std::unique_ptr<AngelScriptEngine::CASEngine> m_host = std::make_unique<AngelScriptEngine::CASEngine>();
    CASProxyTree* m_proxyTree = nullptr;
    // The handles of the top-level objects, in the order of m_rootMembers.
    void* m_rootBlock = nullptr;
    int m_blockEstimate = 0;
    const Runtime::IConstDynamicObjectsDictionary* m_objects = nullptr;
    Core::TCommand<CASAppScriptEngine, void> m_beginUpdateCommand{this, &CASAppScriptEngine::BeginCollectionUpdate};
    Core::TCommand<CASAppScriptEngine, void> m_endUpdateCommand{this, &CASAppScriptEngine::EndCollectionUpdate};
    int m_updateDepth = 0;
    std::vector<std::shared_ptr<CASAppScriptCommand::CRecord>> m_pendingCommands;
    // Where the texts of the SCRIPT sections come from, by section name.
    std::unordered_map<std::string, CASAppScriptCommand::CPlacing> m_sectionPlacings;
    const CASAppScriptCommand::CRecord* m_placedRecord = nullptr;
    const AppEngine::IScriptObjectPlaces* m_objectPlaces = nullptr;
    bool m_moduleBuilt = false;
    // What the skin registered and the sections it loaded, in order, for the key of its code.
    std::string m_registrations;
    std::string m_sectionTexts;
    bool m_codeKnown = true;
    bool m_codeLoaded = false;
    std::unique_ptr<CASScriptWatchdog> m_watchdog;
    std::chrono::milliseconds m_timeLimit = kDefaultTimeLimit;
    CoreUtilities::CMemMessageLog m_runLog;
};

class CASAppScriptEngine::CPlacedRecordScope {
public:
    CPlacedRecordScope(CASAppScriptEngine& engine, const CASAppScriptCommand::CRecord* record)
        : m_engine(engine), m_previous(engine.m_placedRecord)
    {
        engine.m_placedRecord = record;
    }
    ~CPlacedRecordScope() { m_engine.m_placedRecord = m_previous; }
    CPlacedRecordScope(const CPlacedRecordScope&) = delete;
    CPlacedRecordScope& operator=(const CPlacedRecordScope&) = delete;

private:
    CASAppScriptEngine& m_engine;
    const CASAppScriptCommand::CRecord* const m_previous;
};

} // namespace Zorvik::AppEngineAngelScript
