/*
 * Builds the table of OpenGL functions offered to scripts and resolves each one by name. One macro
 * list yields the name, declaration and fallback, so an index means the same function in the
 * declarations and in the resolved pointers.
 */
#include "Zorvik/AppEngineAngelScript/OpenGL/OpenGLScriptEntryPoints.h"

#include "Zorvik/AppEngineAngelScript/OpenGL/OpenGLScriptTable.h"

namespace Zorvik::AppEngineAngelScript {

namespace {

struct CFunctionEntry {
    const char* name;
    const char* declaration;
    // Stands in when the library lacks the function: the same signature, doing nothing.
    COpenGLScriptEntryPoints::TFunction missing;
};

#define ZORVIK_FUNCTION_ENTRY(name, declaration)                                                                     \
    {#name, declaration,                                                                                             \
     reinterpret_cast<COpenGLScriptEntryPoints::TFunction>(&Platform::TMissingGLFunction<decltype(&::name)>::Call)},
const CFunctionEntry kFunctions[] = {ZORVIK_OPENGL_SCRIPT_FUNCTIONS(ZORVIK_FUNCTION_ENTRY)};
#undef ZORVIK_FUNCTION_ENTRY
// Load indexes both arrays with one counter, so a row added to the list must come with a new
// kFunctionCount.
static_assert(std::size(kFunctions) == COpenGLScriptEntryPoints::kFunctionCount);

template <class F> void Resolve(const char* name, F& function)
{
    // A failed lookup leaves function as it was, which is why callers must put the fallback there
    // first.
    if (void* found = Platform::GetGLFunction(name))
        function = reinterpret_cast<F>(found);
}

COpenGLScriptEntryPoints Load()
{
    COpenGLScriptEntryPoints entries;
    for (std::size_t i = 0; i < std::size(kFunctions); ++i) {
        entries.functions[i] = kFunctions[i].missing;
        Resolve(kFunctions[i].name, entries.functions[i]);
    }
    // These four take pointers and so are outside the table; their fallbacks come from the
    // struct's member initialisers.
    Resolve("glLightfv", entries.glLightfv);
    Resolve("glLightiv", entries.glLightiv);
    Resolve("glMaterialfv", entries.glMaterialfv);
    Resolve("glMaterialiv", entries.glMaterialiv);
    return entries;
}

} // namespace

const COpenGLScriptEntryPoints& GetOpenGLScriptEntryPoints()
{
    // Load runs on the first call only, and later calls share its result.
    static const COpenGLScriptEntryPoints entries = Load();
    return entries;
}

const char* GetOpenGLScriptDeclaration(std::size_t index)
{
    // With 183 entries, index 182 is the last valid one and 183 gives null.
    return index < std::size(kFunctions) ? kFunctions[index].declaration : nullptr;
}

} // namespace Zorvik::AppEngineAngelScript
