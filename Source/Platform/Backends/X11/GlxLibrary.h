#pragma once

// Declarations only: the library is loaded at run time.
#include <GL/gl.h>
#include <GL/glx.h>

namespace Platform::X11 {

// GLX and the one GL function the layer calls, loaded when the first window asks whether it can
// show OpenGL. The GL library with its dispatch layers took a good part of the time a host spent
// loading the plug-in module, and most editors never show an OpenGL view. Once loaded it stays
// for the rest of the process.
struct CGlxLibrary {
    // The functions, or null when the library cannot be loaded: no window shows OpenGL then.
    static const CGlxLibrary* Get();

    decltype(&glXQueryExtension) queryExtension = nullptr;
    decltype(&glXQueryVersion) queryVersion = nullptr;
    decltype(&glXChooseFBConfig) chooseConfig = nullptr;
    decltype(&glXGetFBConfigAttrib) getConfigAttribute = nullptr;
    decltype(&glXGetVisualFromFBConfig) getVisualFromConfig = nullptr;
    decltype(&glXCreateNewContext) createContext = nullptr;
    decltype(&glXDestroyContext) destroyContext = nullptr;
    decltype(&glXGetCurrentContext) getCurrentContext = nullptr;
    decltype(&glXMakeCurrent) makeCurrent = nullptr;
    decltype(&glXSwapBuffers) swapBuffers = nullptr;
    decltype(&glXGetProcAddressARB) getProcAddress = nullptr;
    decltype(&glViewport) viewport = nullptr;
};

} // namespace Platform::X11
