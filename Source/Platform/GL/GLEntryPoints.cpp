#include "Platform/GL/GLEntryPoints.h"

#include "Platform/System/DynamicLibrary.h"

#include <cstdio>

namespace Platform {

namespace {

// The run-time names of the libraries the headers describe.
constexpr char kGLLibraryName[] = "libGL.so.1";
constexpr char kGLULibraryName[] = "libGLU.so.1";
constexpr char kEGLLibraryName[] = "libEGL.so.1";

// Never freed: contexts made through them may live until the process ends.
HMODULE g_gl = nullptr;

// A function the module lacks keeps doing nothing.
template <class F>
void Resolve(HMODULE module, const char* name, F& function)
{
    F found = nullptr;
    if (module != nullptr && ResolveProcAddress(module, name, found))
        function = found;
}

CGLEntryPoints Load()
{
    CGLEntryPoints entries;
    g_gl = LoadLibrary(kGLLibraryName);
    const HMODULE egl = LoadLibrary(kEGLLibraryName);
    const HMODULE glu = g_gl != nullptr ? LoadLibrary(kGLULibraryName) : nullptr;
#define ZORVIK_RESOLVE(name) Resolve(egl, #name, entries.name);
    ZORVIK_EGL_FUNCTIONS(ZORVIK_RESOLVE)
#undef ZORVIK_RESOLVE
#define ZORVIK_RESOLVE(name) Resolve(g_gl, #name, entries.name);
    ZORVIK_GL_FUNCTIONS(ZORVIK_RESOLVE)
#undef ZORVIK_RESOLVE
#define ZORVIK_RESOLVE(name) Resolve(glu, #name, entries.name);
    ZORVIK_GLU_FUNCTIONS(ZORVIK_RESOLVE)
#undef ZORVIK_RESOLVE
    entries.loaded = g_gl != nullptr && egl != nullptr;
    if (!entries.loaded)
        std::fprintf(stderr, "OpenGL: %s or %s could not be opened; OpenGL views draw nothing\n", kGLLibraryName,
                     kEGLLibraryName);
    return entries;
}

} // namespace

const CGLEntryPoints& GetGLEntryPoints()
{
    static const CGLEntryPoints entries = Load();
    return entries;
}

void* GetGLFunction(const char* name)
{
    GetGLEntryPoints();
    return g_gl != nullptr ? GetProcAddress(g_gl, name) : nullptr;
}

} // namespace Platform
