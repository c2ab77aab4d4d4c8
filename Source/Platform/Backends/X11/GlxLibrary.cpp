/*
 * Opens the GL library once and keeps a table of its entry points for the rest of the process. Get
 * runs the loader through a static, the loader resolves the names into one static table, and
 * callers share the pointer to it. A failed load is kept as null in the same way, so later calls
 * don't try again.
 */
#include "Platform/Backends/X11/GlxLibrary.h"

#include "Platform/System/DynamicLibrary.h"

namespace Platform::X11 {

namespace {

// The run-time name of the library the headers describe.
constexpr char kGlLibraryName[] = "libGL.so.1";

const CGlxLibrary* LoadGlxLibrary()
{
    // Never freed: contexts and windows made through it may live until the process ends.
    const HMODULE module = LoadLibrary(kGlLibraryName);
    if (module == nullptr)
        return nullptr;
    static CGlxLibrary library;
    // The chain stops at the first name that is missing and leaves the pointers after it null. The
    // partly filled table is then withheld, so a caller with a table need not test single
    // pointers.
    const bool resolved = ResolveProcAddress(module, "glXQueryExtension", library.queryExtension) &&
                          ResolveProcAddress(module, "glXQueryVersion", library.queryVersion) &&
                          ResolveProcAddress(module, "glXChooseFBConfig", library.chooseConfig) &&
                          ResolveProcAddress(module, "glXGetFBConfigAttrib", library.getConfigAttribute) &&
                          ResolveProcAddress(module, "glXGetVisualFromFBConfig", library.getVisualFromConfig) &&
                          ResolveProcAddress(module, "glXCreateNewContext", library.createContext) &&
                          ResolveProcAddress(module, "glXDestroyContext", library.destroyContext) &&
                          ResolveProcAddress(module, "glXGetCurrentContext", library.getCurrentContext) &&
                          ResolveProcAddress(module, "glXMakeCurrent", library.makeCurrent) &&
                          ResolveProcAddress(module, "glXSwapBuffers", library.swapBuffers) &&
                          ResolveProcAddress(module, "glXGetProcAddressARB", library.getProcAddress) &&
                          ResolveProcAddress(module, "glViewport", library.viewport);
    return resolved ? &library : nullptr;
}

} // namespace

const CGlxLibrary* CGlxLibrary::Get()
{
    // The language runs this initialiser once even when several threads ask together; the others
    // wait for it.
    static const CGlxLibrary* const library = LoadGlxLibrary();
    return library;
}

} // namespace Platform::X11
