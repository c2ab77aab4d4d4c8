#include "Platform/Backends/X11/GlxLibrary.h"

#include "Platform/System/DynamicLibrary.h"

namespace Platform::X11 {

namespace {

// The run-time name of the library the headers describe.
constexpr char kGlLibraryName[] = "libGL.so.1";

template <class TFunction>
bool ResolveGlxFunction(HMODULE module, const char* name, TFunction& function)
{
    function = reinterpret_cast<TFunction>(GetProcAddress(module, name));
    return function != nullptr;
}

const CGlxLibrary* LoadGlxLibrary()
{
    // Never freed: contexts and windows made through it may live until the process ends.
    const HMODULE module = LoadLibrary(kGlLibraryName);
    if (module == nullptr)
        return nullptr;
    static CGlxLibrary library;
    const bool resolved = ResolveGlxFunction(module, "glXQueryExtension", library.queryExtension) &&
                          ResolveGlxFunction(module, "glXQueryVersion", library.queryVersion) &&
                          ResolveGlxFunction(module, "glXChooseFBConfig", library.chooseConfig) &&
                          ResolveGlxFunction(module, "glXGetFBConfigAttrib", library.getConfigAttribute) &&
                          ResolveGlxFunction(module, "glXGetVisualFromFBConfig", library.getVisualFromConfig) &&
                          ResolveGlxFunction(module, "glXCreateNewContext", library.createContext) &&
                          ResolveGlxFunction(module, "glXDestroyContext", library.destroyContext) &&
                          ResolveGlxFunction(module, "glXGetCurrentContext", library.getCurrentContext) &&
                          ResolveGlxFunction(module, "glXMakeCurrent", library.makeCurrent) &&
                          ResolveGlxFunction(module, "glXSwapBuffers", library.swapBuffers) &&
                          ResolveGlxFunction(module, "glXGetProcAddressARB", library.getProcAddress) &&
                          ResolveGlxFunction(module, "glViewport", library.viewport);
    return resolved ? &library : nullptr;
}

} // namespace

const CGlxLibrary* CGlxLibrary::Get()
{
    static const CGlxLibrary* const library = LoadGlxLibrary();
    return library;
}

} // namespace Platform::X11
