/*
 * Runs the life of one AngelScript engine. Init creates the engine, its contexts and the builder;
 * sections then gather in a module started on first need, Build compiles it and ResetGlobals
 * initialises its globals. Functions compiled or found are wrapped in a CASScript that holds a
 * reference. The host's context runs initialisers and snippets, while a second one is lent to the
 * library for calls it makes by itself. Operations given a log open a CLogScope before anything
 * else, so that messages raised deeper down reach it.
 */
#include "Zorvik/AngelScriptEngine/CASEngine.h"

#include "Zorvik/AngelScriptEngine/CASEngineLogScope.h"
#include "Zorvik/AngelScriptEngine/CASMemoryBudget.h"
#include "Zorvik/AngelScriptEngine/CASScript.h"
#include "Zorvik/AngelScriptEngine/CASThreadRecords.h"

#include <angelscript/scriptany.h>
#include <angelscript/scriptarray.h>
#include <angelscript/scriptbuilder.h>
#include <angelscript/scriptdictionary.h>
#include <angelscript/scriptfile.h>
#include <angelscript/scriptfilesystem.h>
#include <angelscript/datetime.h>
#include <angelscript/scripthandle.h>
#include <angelscript/scriptmath.h>
#include <angelscript/scriptstdstring.h>

#include <cstdint>
#include <ctime>

using namespace AngelScript;

namespace Zorvik::AngelScriptEngine {

namespace {

// The library keeps per-process state for engines used from several threads. It is released
// when this module's statics go (at exit, or when a plug-in module is unloaded): a handler
// registered with atexit could outlive the module's code.
class CASLibraryThreads {
public:
    CASLibraryThreads()
    {
        // The memory functions go in before the library allocates anything, since a block must be
        // freed by the counterpart of the function that allocated it.
        CASMemoryBudget::InstallMemoryFunctions();
        asPrepareMultithread();
    }
    ~CASLibraryThreads()
    {
        CASThreadRecords::Stop();
        asUnprepareMultithread();
    }
};

void PrepareLibraryOnce()
{
    // A local static is constructed once even when several threads arrive together, and the others
    // wait until it is ready.
    static CASLibraryThreads threads;
}

std::uint32_t ClockSeed()
{
    // The remainder keeps the seed within 32 bits: 1700000000 stays as it is, 4294967295 becomes
    // 0. Engines made within the same second get the same random sequence.
    const std::int64_t seconds = static_cast<std::int64_t>(std::time(nullptr));
    return static_cast<std::uint32_t>(seconds % 4294967295LL);
}

} // namespace

CASEngine::CASEngine() : m_random(ClockSeed()) {}

CASEngine::~CASEngine()
{
    // The engine goes first, so the arrays it frees can still settle with their budget.
    Shutdown();
    // Arrays still alive keep the budget they were charged to.
    if (m_memoryBudget != nullptr)
        m_memoryBudget->Release();
}

// Replaces the budget rather than changing it: arrays already charged to the old one do not count
// against the new limit. Shutdown leaves the budget alone, so a limit set before Init holds after
// it.
void CASEngine::SetMemoryLimit(std::size_t bytes)
{
    if (m_memoryBudget != nullptr)
        m_memoryBudget->Release();
    m_memoryBudget = new CASMemoryBudget(bytes);
}

bool CASEngine::Init(Core::IMessageLog* log)
{
    CLogScope scope(*this, log);
    // Init may be called again: whatever an earlier use or a failed Init left is torn down first.
    Shutdown();
    PrepareLibraryOnce();
    m_engine = asCreateScriptEngine(ANGELSCRIPT_VERSION);
    if (m_engine == nullptr)
        return false;
    // The callback is set before any registration, so that errors in the registrations below are
    // logged.
    if (m_engine->SetMessageCallback(asMETHOD(CASEngine, OnMessage), this, asCALL_THISCALL) < 0)
        return false;
    if (!ConfigureEngine() || !RegisterScriptAPI())
        return false;
    m_context = m_engine->CreateContext();
    if (m_context == nullptr)
        return false;
    m_context->SetExceptionCallback(asMETHOD(CASEngine, OnException), this, asCALL_THISCALL);
    m_libraryContext = m_engine->CreateContext();
    if (m_libraryContext.load() == nullptr || m_engine->SetContextCallbacks(LendContext, TakeContextBack, this) < 0)
        return false;
    // The builder comes last, and EnsureModule gives no module without one, so an engine whose
    // Init stopped halfway accepts no code.
    MakeBuilder();
    return true;
}

// Scripts run without a JIT here: its instructions would only slow the interpreter down.
bool CASEngine::ConfigureEngine()
{
    // With automatic collection off, objects in reference cycles stay until one of the
    // GarbageCollect methods is called.
    m_engine->SetEngineProperty(asEP_AUTO_GARBAGE_COLLECT, false);
    m_engine->SetEngineProperty(asEP_ALLOW_UNSAFE_REFERENCES, true);
    // Without line cues an abort cannot take effect at each statement; the library keeps cues
    // where code could loop for ever, so a runaway script can still be stopped.
    m_engine->SetEngineProperty(asEP_BUILD_WITHOUT_LINE_CUES, true);
    m_engine->SetEngineProperty(asEP_OPTIMIZE_BYTECODE, true);
    // Build initialises the globals in the engine's own context, which the caller cannot reach
    // to abort a script whose initialisers never end: they run in this engine's context instead.
    m_engine->SetEngineProperty(asEP_INIT_GLOBAL_VARS_AFTER_BUILD, false);
    // Single quotes then make a number, not a string: 'A' is 65.
    if (m_engine->SetEngineProperty(asEP_USE_CHARACTER_LITERALS, true) < 0)
        return false;

    // The file system add-on uses the date and time type, so that comes first.
    RegisterStdString(m_engine);
    // As the default array type it allows "int[]" in scripts. The string utilities need it and the
    // string type registered before them, because split returns an array of strings.
    RegisterScriptArray(m_engine, true);
    RegisterStdStringUtils(m_engine);
    RegisterScriptMath(m_engine);
    RegisterScriptFile(m_engine);
    RegisterScriptDateTime(m_engine);
    RegisterScriptFileSystem(m_engine);
    RegisterScriptHandle(m_engine);
    RegisterScriptAny(m_engine);
    RegisterScriptDictionary(m_engine);
    // The lookup is negative when the type is unknown, so this also checks that the "any" add-on
    // was registered.
    m_anyHandleTypeId = m_engine->GetTypeIdByDecl("any@");
    return m_anyHandleTypeId > 0;
}

// Works at any stage of Init and when called twice, since each pointer is checked and then
// cleared.
void CASEngine::Shutdown()
{
    if (m_context != nullptr)
        m_context->Release();
    m_context = nullptr;
    // What the engine's shutdown still destroys gets contexts of its own; the library context,
    // which holds the engine, goes after it.
    asIScriptContext* library = m_libraryContext.exchange(nullptr);
    if (m_engine != nullptr)
        m_engine->ShutDownAndRelease();
    m_engine = nullptr;
    if (library != nullptr)
        library->Release();
    // Cleared only after the engine is gone: while a stop is in force LendContext refuses, so a
    // stopped script's destructors stay skipped during the shutdown too.
    m_libraryContextLent = false;
    m_libraryCallsStopped = false;
    m_builder.reset();
    m_module = nullptr;
    m_groups.clear();
    m_groupDepth = 0;
    m_registeredOutsideGroup = false;
    m_openGLRegistered = false;
    m_graphicsRegistered = false;
    // This frees the library's data for the calling thread only; other threads that ran scripts
    // use ReleaseCallingThreadData.
    asThreadCleanup();
}

void CASEngine::PrepareLibrary()
{
    PrepareLibraryOnce();
}

void CASEngine::ReleaseCallingThreadData()
{
    asThreadCleanup();
}

void CASEngine::ReleaseCallingThreadDataAtItsEnd()
{
    // The records of ended threads are freed as records are put aside again, or at the unload.
    PrepareLibraryOnce();
}

// One step advances the collection a little and returns soon, so a cycle takes repeated calls;
// GarbageCollectFull completes one before it returns.
void CASEngine::GarbageCollectStep()
{
    if (m_engine != nullptr)
        m_engine->GarbageCollect(asGC_ONE_STEP, 1);
}

void CASEngine::GarbageCollectFull()
{
    if (m_engine != nullptr)
        m_engine->GarbageCollect(asGC_FULL_CYCLE, 1);
}

bool CASEngine::RegisterGlobalProperty(const char* declaration, void* address, Core::IMessageLog* log)
{
    CLogScope scope(*this, log);
    // The library keeps the address, not the value, so the variable must live as long as scripts
    // can reach it.
    return m_engine != nullptr && m_engine->RegisterGlobalProperty(declaration, address) >= 0;
}

// Starts the module on first use. After a failure m_module stays null, so the next call tries
// again.
asIScriptModule* CASEngine::EnsureModule()
{
    if (m_module == nullptr && m_builder != nullptr && m_engine != nullptr)
    {
        if (m_builder->StartNewModule(m_engine, "") >= 0)
            m_module = m_builder->GetModule();
    }
    return m_module;
}

bool CASEngine::AddScriptFile(const char* path, Core::IMessageLog* log)
{
    CLogScope scope(*this, log);
    return path != nullptr && EnsureModule() != nullptr && AddFileSection(path, nullptr) >= 0;
}

bool CASEngine::AddScriptSection(const char* sectionName, const char* code, Core::IMessageLog* log, int lineOffset)
{
    CLogScope scope(*this, log);
    if (sectionName == nullptr || code == nullptr || EnsureModule() == nullptr)
        return false;
    // The builder gives 1 for a section added, 0 for a name it already has and a negative number
    // for an error, so a repeated name passes.
    return AddTextSection(sectionName, code, 0, lineOffset) >= 0;
}

bool CASEngine::Build(Core::IMessageLog* log)
{
    CLogScope scope(*this, log);
    int result = -1;
    // There are two ways to fail: a false return means the library stopped and the engine was
    // abandoned, a negative result is an ordinary compile error. Success still leaves the globals
    // uninitialised, because ConfigureEngine turned that part of the build off.
    if (EnsureModule() == nullptr || m_context == nullptr || !BuildGuarded(result) || result < 0)
        return false;
    return ResetGlobals(log);
}

bool CASEngine::ResetGlobals(Core::IMessageLog* log)
{
    CLogScope scope(*this, log);
    // An exception in an initialiser is reported by the context's callback, like any other.
    return m_module != nullptr && m_context != nullptr && m_module->ResetGlobalVars(m_context) >= 0;
}

void CASEngine::DiscardModule()
{
    // A context left prepared (a call kept ready for its next run) holds the module's function.
    if (m_context != nullptr && m_context->GetState() != asEXECUTION_ACTIVE)
        m_context->Unprepare();
    if (m_module != nullptr)
        m_module->Discard();
    m_module = nullptr;
    // The fresh builder empties what ListSections reports. It is made only where one existed, so
    // an engine without a finished Init still gets no module.
    if (m_builder != nullptr)
        MakeBuilder();
    // Collect before the stop is lifted: the objects freed here belong to the discarded module,
    // and their destructors must not run if its script was stopped.
    GarbageCollectFull();
    // Nothing of the stopped script is left: the next module's objects run their destructors.
    m_libraryCallsStopped = false;
}

void CASEngine::StopLibraryCalls()
{
    // The flag goes up before the abort, so that a destructor due right after the aborted one is
    // already refused a context.
    m_libraryCallsStopped = true;
    if (asIScriptContext* context = m_libraryContext.load())
        context->Abort();
}

void CASEngine::ResumeLibraryCalls()
{
    m_libraryCallsStopped = false;
}

// The library skips a destructor it gets no context for.
asIScriptContext* CASEngine::LendContext(asIScriptEngine* engine, void* param)
{
    auto* self = static_cast<CASEngine*>(param);
    if (self->m_libraryCallsStopped)
        return nullptr;
    asIScriptContext* context = self->m_libraryContext.load();
    // The exchange returns the earlier state, so of several callers at once exactly one gets the
    // shared context and the rest get new ones.
    if (context != nullptr && !self->m_libraryContextLent.exchange(true))
        return context;
    return engine->CreateContext();
}

void CASEngine::TakeContextBack(asIScriptEngine*, asIScriptContext* context, void* param)
{
    auto* self = static_cast<CASEngine*>(param);
    // A context other than the shared one was created by LendContext for a single call and is
    // released. After Shutdown has taken the shared pointer away, this holds for each context
    // returned.
    if (context != self->m_libraryContext.load())
    {
        context->Release();
        return;
    }
    // Unprepare lets go of the function before the flag drops; in the other order another thread
    // could borrow the context while it is still being cleared.
    context->Unprepare();
    self->m_libraryContextLent = false;
}

std::vector<std::string> CASEngine::ListSections() const
{
    std::vector<std::string> sections;
    for (unsigned i = 0; m_builder != nullptr && i < m_builder->GetSectionCount(); ++i)
        sections.push_back(m_builder->GetSectionName(i));
    return sections;
}

// Opens no log scope itself, so its callers do. CompileFunction's reference passes to the
// CASScript without another AddRef.
IASScript* CASEngine::CompileSnippet(const char* code, int returnTypeId, const char* sectionName, int lineNumber)
{
    if (code == nullptr || EnsureModule() == nullptr || m_context == nullptr)
        return nullptr;
    asIScriptFunction* function = CompileFunction(code, returnTypeId, sectionName, lineNumber);
    return function != nullptr ? new CASScript(*this, function) : nullptr;
}

IASScript* CASEngine::CompileModuleFunction(const char* name, const char* code, Core::IMessageLog* log,
                                            const char* sectionName, int lineNumber)
{
    CLogScope scope(*this, log);
    if (name == nullptr || code == nullptr || EnsureModule() == nullptr || m_context == nullptr)
        return nullptr;
    asIScriptFunction* function = CompileFunction(code, 0, sectionName, lineNumber, name);
    return function != nullptr ? new CASScript(*this, function) : nullptr;
}

IASScript* CASEngine::FindModuleFunction(const char* name)
{
    if (name == nullptr || m_module == nullptr || m_context == nullptr)
        return nullptr;
    // The name must be unique: the library returns null for overloaded functions. The module only
    // lends the pointer, hence the AddRef below.
    asIScriptFunction* function = m_module->GetFunctionByName(name);
    if (function == nullptr || function->GetParamCount() != 0 || function->GetReturnTypeId() != asTYPEID_VOID)
        return nullptr;
    function->AddRef();
    return new CASScript(*this, function);
}

IASScript* CASEngine::MakeCall(asIScriptFunction* function, void* const* argument)
{
    if (function == nullptr || function->GetEngine() != m_engine)
        return nullptr;
    if (argument != nullptr)
    {
        int typeId = 0;
        asDWORD flags = 0;
        if (function->GetParamCount() != 1 || function->GetParam(0, &typeId, &flags) < 0)
            return nullptr;
        // The parameter has to arrive as an object's address. "Foo@" and "Foo &in" pass, "Foo" by
        // value fails for lack of a reference, and "int &in" fails because its type id has no
        // object bits.
        const bool byReference = (flags & asTM_INOUTREF) != 0 || (typeId & asTYPEID_OBJHANDLE) != 0;
        if (!byReference || (typeId & asTYPEID_MASK_OBJECT) == 0)
            return nullptr;
    }
    else if (function->GetParamCount() != 0)
        return nullptr;
    function->AddRef();
    return new CASScript(*this, function, argument);
}

IASScript* CASEngine::CompileScript(const char* code, Core::IMessageLog* log, const char* sectionName, int lineNumber)
{
    CLogScope scope(*this, log);
    return CompileSnippet(code, 0, sectionName, lineNumber);
}

IASScript* CASEngine::CompileExpression(const char* code, int returnTypeId, Core::IMessageLog* log)
{
    CLogScope scope(*this, log);
    return CompileSnippet(code, returnTypeId, nullptr, 0);
}

bool CASEngine::Execute(const char* code, Core::IMessageLog* log)
{
    CLogScope scope(*this, log);
    if (code == nullptr || EnsureModule() == nullptr)
        return false;
    // Zero means the run finished; a compile error, an exception or an abort gives another number
    // and so false.
    return ExecuteString(code, nullptr, 0) == 0;
}

bool CASEngine::Evaluate(const char* code, void* result, int typeId, Core::IMessageLog* log)
{
    CLogScope scope(*this, log);
    if (code == nullptr || EnsureModule() == nullptr)
        return false;
    return ExecuteString(code, result, typeId) == 0;
}

} // namespace Zorvik::AngelScriptEngine
