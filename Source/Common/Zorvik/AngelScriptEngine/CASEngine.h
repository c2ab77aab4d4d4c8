#pragma once

#include "Zorvik/AngelScriptEngine/IASScript.h"
#include "Zorvik/AngelScriptEngine/IASSourcePlaces.h"

#include <angelscript.h>

#include <atomic>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace AngelScript {
class CScriptBuilder;
}

namespace Zorvik::AngelScriptEngine {

class CASMemoryBudget;

// One configured AngelScript engine with the framework's script API ("print", "rand", "exec",
// "eval", "compile", "compileEval" and the type "bytecode"), the sections of one module at a
// time (discarding it makes room for the next on the same registrations), and code snippets
// compiled against it. Engine messages, script exceptions and "print" go to the current
// message log: the one given to the running operation, else the last one set. Everything runs
// on its caller's thread; one thread at a time uses an engine.
//
// A compilation (a build, a snippet, code loaded) that the script library stops at a failed
// check of its own fails as a compile error does, with the check in the log, and leaves this
// object without an engine, as if never initialised: Init makes a new one.
class CASEngine {
public:
    class CASScript;
    class CRegistrationGroup;

    CASEngine();
    CASEngine(const CASEngine&) = delete;
    CASEngine& operator=(const CASEngine&) = delete;
    virtual ~CASEngine();
    virtual void GarbageCollectStep();
    virtual void GarbageCollectFull();

    bool Init(Core::IMessageLog* log);
    void Shutdown();
    // Readies a configured engine for another user, as if it were new: the modules and the
    // snippets compiled go, and so do the registration groups, the builder's sections, the log
    // and the memory budget; what was registered outside a group stays. False when something
    // of the last use could not be removed: the engine must not be used again.
    bool StartOver();
    // Starts the library's per-process state: statics made after this call go before it does.
    static void PrepareLibrary();
    // Frees what the library keeps for the calling thread (made at the thread's first script
    // call); a thread that ends without this leaks it. A later call makes it again.
    static void ReleaseCallingThreadData();
    // The same, done for the calling thread once it ended: when records are next put aside for
    // new threads, or at the module's unload.
    static void ReleaseCallingThreadDataAtItsEnd();
    // Bounds the array memory this engine's scripts may hold; past it, an array that would grow
    // raises "Out of memory" in the script. Unbounded until set.
    void SetMemoryLimit(std::size_t bytes);
    // Messages and exceptions at a place these know are logged at that place (CMessageLocation),
    // without the section's own position; null (and StartOver) ends it. Not owned.
    void SetSourcePlaces(IASSourcePlaces* places) { m_places = places; }
    AngelScript::asIScriptEngine* GetEngine() const { return m_engine; }
    // The module that sections are added to; null until the first section or build.
    AngelScript::asIScriptModule* GetModule() const { return m_module; }
    // Discards the module and its sections, keeps the engine with everything registered on it:
    // the next section starts a module of its own, which sees nothing of this one's globals,
    // functions or types. Call it when nothing runs the module any more; the library frees the
    // module once the last of its functions and objects is released, which a full garbage
    // collection here hastens.
    void DiscardModule();
    // Stops, from any thread, the script code the library runs by itself for this engine: the
    // destructors of script objects released outside a script call, the garbage collection's
    // among them. The run in progress is aborted and later ones are skipped until the module is
    // discarded, for a script that was stopped and must run nothing more.
    void StopLibraryCalls();
    // Undoes StopLibraryCalls, for a script whose call succeeded although it was stopped as it
    // ended: its objects' destructors run again.
    void ResumeLibraryCalls();
    // The host's context, which runs snippets; another thread may abort the run in progress.
    AngelScript::asIScriptContext* GetContext() const { return m_context; }

    // "OpenGL" and "Zv::Graphics": registers that binding into this engine once, in a
    // registration group of its own; true when it is registered.
    bool RegisterOptionalAPI(const char* name);
    bool RegisterGlobalProperty(const char* declaration, void* address, Core::IMessageLog* log);

    // Script files are read here, and the paths their "#include" directives name resolved here,
    // never by the script builder: relative to the including file's folder, refused when they go
    // above the root. Only regular files are read (a FIFO could wait for ever), of at most
    // kMaxScriptFileBytes; each refusal is logged at the directive that named the file.
    static constexpr std::size_t kMaxScriptFileBytes = std::size_t{16} << 20;
    bool AddScriptFile(const char* path, Core::IMessageLog* log);
    // A section whose name was added before is not added again, and that succeeds.
    bool AddScriptSection(const char* sectionName, const char* code, Core::IMessageLog* log, int lineOffset);
    // Builds the module, then initialises its globals in the engine's context (GetContext), so
    // that aborting that context stops an initialiser that never ends.
    bool Build(Core::IMessageLog* log);
    // Frees the built module's globals and runs their initialisers again, as the build did: the
    // module starts over without being compiled again.
    bool ResetGlobals(Core::IMessageLog* log);
    // The built module's code, with its functions and globals, for LoadModule of an engine with
    // the same registrations; false when it cannot be saved.
    bool SaveModule(std::vector<unsigned char>& code) const;
    // In place of Build: the module becomes the saved code, without being compiled. False, with
    // nothing logged and the module's sections still there to build, when the code does not
    // fit what this engine has registered. Its globals are initialised by ResetGlobals.
    bool LoadModule(const std::vector<unsigned char>& code);
    // The files and sections the module was built from (a file's included files among them).
    std::vector<std::string> ListSections() const;

    // The code as the body of a function returning nothing; its first line is reported as line
    // lineNumber + 1 of the section. Null when it does not compile.
    IASScript* CompileScript(const char* code, Core::IMessageLog* log, const char* sectionName, int lineNumber);
    // The code as the body of the module's function "void name()", which SaveModule saves with
    // the module; null when it does not compile.
    IASScript* CompileModuleFunction(const char* name, const char* code, Core::IMessageLog* log,
                                     const char* sectionName, int lineNumber);
    // The module's function "void name()" as a snippet; null when there is none.
    IASScript* FindModuleFunction(const char* name);
    // The code as the body of a function returning returnTypeId.
    IASScript* CompileExpression(const char* code, int returnTypeId, Core::IMessageLog* log);
    // A call of a function of this engine, run as a snippet is: no code compiled. With an
    // argument slot, the function takes one object by reference or by handle, and each run
    // passes the object the slot holds then. Null when the function is null or takes other
    // parameters.
    IASScript* MakeCall(AngelScript::asIScriptFunction* function, void* const* argument);
    bool Execute(const char* code, Core::IMessageLog* log);
    bool Evaluate(const char* code, void* result, int typeId, Core::IMessageLog* log);

    // Copies the finished context's return value of type typeId into result; false when a
    // primitive value has no address.
    static bool CopyReturnValue(AngelScript::asIScriptContext* context, void* result, int typeId);

private:
    friend class CASScript;
    class CLogScope;

    // A name given makes the function one of the module's own, under that name.
    AngelScript::asIScriptFunction* CompileFunction(const char* code, int returnTypeId, const char* sectionName,
                                                    int lineNumber, const char* name = nullptr);
    // Compiles the code as the body of a function returning typeId (0: nothing) and runs it once,
    // inside the script running on this thread when there is one; copies the returned value into
    // result. The execution's return code (0 when the run finished), -1 when it did not compile.
    int ExecuteString(const char* code, void* result, int typeId);
    // The library's compiling calls, each run under CASLibraryGuard: the library's result, or
    // false when the library stopped at a failed check of its own, which abandons the engine.
    bool BuildGuarded(int& result);
    bool CompileGuarded(AngelScript::asIScriptModule* module, const char* sectionName, const char* text,
                        int lineOffset, AngelScript::asDWORD flags, AngelScript::asIScriptFunction** function,
                        int& result);
    bool LoadGuarded(AngelScript::asIBinaryStream* stream, int& result);
    // After a failed check the library left the engine mid-build: it is forgotten, never called
    // again nor released (its memory stays taken), and a script of it running on this thread
    // is stopped once the call into the library returns there. The next Init makes a new one.
    void Abandon();
    bool ConfigureEngine();
    bool RegisterScriptAPI();
    AngelScript::asIScriptModule* EnsureModule();
    // A new script builder, which hands every "#include" to IncludeFile.
    void MakeBuilder();
    static int IncludeFile(const char* include, const char* from, AngelScript::CScriptBuilder* builder, void* param);
    // Reads the file at the path as named (from: the section of the directive that names it,
    // null for a file added by the caller) and adds it as a section; the builder's result.
    int AddFileSection(const char* named, const char* from);
    // The builder's result of adding a section, whose text and line offset the directives it
    // holds are placed by.
    int AddTextSection(const char* name, const char* text, std::size_t length, int lineOffset);
    // Logs a problem of the named file at the directive of the section that names it.
    void LogFileProblem(const char* named, const char* from, const std::string& problem);
    IASScript* CompileSnippet(const char* code, int returnTypeId, const char* sectionName, int lineNumber);

    // The script API.
    void Print(const std::string& text);
    double Rand(double min, double max);
    bool ExecText(const std::string& code);
    bool ExecBytecode(const void* bytecode);
    void* CompileText(const std::string& code);
    void* EvalText(const std::string& code);
    void* EvalBytecode(const void* bytecode);
    void* CompileEvalText(const std::string& code);

    // The library's own calls run in the library context, which StopLibraryCalls can abort; a
    // call that finds it lent already gets a context of its own.
    static AngelScript::asIScriptContext* LendContext(AngelScript::asIScriptEngine* engine, void* param);
    static void TakeContextBack(AngelScript::asIScriptEngine* engine, AngelScript::asIScriptContext* context,
                                void* param);

    void OnMessage(const AngelScript::asSMessageInfo* message);
    void OnException(AngelScript::asIScriptContext* context);
    // Logs the line, with the position of the section or at the place the source places give.
    void LogAtPosition(int severity, Core::CCharString& line, const char* section, int row, int column);

    AngelScript::asIScriptEngine* m_engine = nullptr;
    AngelScript::asIScriptContext* m_context = nullptr;
    AngelScript::asIScriptModule* m_module = nullptr;
    std::atomic<AngelScript::asIScriptContext*> m_libraryContext{nullptr};
    std::atomic<bool> m_libraryContextLent{false};
    std::atomic<bool> m_libraryCallsStopped{false};
    std::unique_ptr<AngelScript::CScriptBuilder> m_builder;
    // The sections being added, innermost last: an included file's directive is found in the
    // text of the section that holds it.
    struct CSectionBeingAdded {
        std::string name;
        const char* text;
        int lineOffset;
    };
    std::vector<CSectionBeingAdded> m_sectionsBeingAdded;
    Core::IMessageLog* m_log = nullptr;
    IASSourcePlaces* m_places = nullptr;
    CASMemoryBudget* m_memoryBudget = nullptr;
    // The registration groups made since Init or StartOver, and the depth of the open one.
    std::vector<std::string> m_groups;
    int m_groupDepth = 0;
    int m_groupCounter = 0;
    // A registration made outside any group by accident of a failed group: it would outlive
    // the use, so the engine cannot start over.
    bool m_registeredOutsideGroup = false;
    bool m_openGLRegistered = false;
    bool m_graphicsRegistered = false;
    int m_anyHandleTypeId = 0;
    std::mt19937 m_random;
};

// What is registered while an instance lives belongs to the engine's current user: a group of
// its own, which StartOver removes. Groups nest by counting: only the outermost makes one.
class CASEngine::CRegistrationGroup {
public:
    explicit CRegistrationGroup(CASEngine& engine);
    CRegistrationGroup(const CRegistrationGroup&) = delete;
    CRegistrationGroup& operator=(const CRegistrationGroup&) = delete;
    ~CRegistrationGroup();

private:
    CASEngine& m_engine;
    bool m_began = false;
};

// The evaluation text of "eval": the code itself when it holds "return", else the code as the
// value of an "any" returned (one final ";" dropped).
std::string MakeEvaluationText(const char* code);

} // namespace Zorvik::AngelScriptEngine
