#pragma once

namespace Zorvik::GUI {
class ICreatableWidget;
class ILightWidget;
} // namespace Zorvik::GUI

namespace Zorvik::AppEngine {

class CSkinUIElementsHandler;

// What the skin builder takes from the OpenGL area once a program registers it: the 3-D view
// elements and the OpenGL host of a widget element written "opengl" "true". The skin builder
// itself links no GL library; without the registration the 3-D elements are skipped with a
// warning each and such widgets get a plain native host.
class ISkinOpenGLSupport {
public:
    // Registers the 3-D elements' commands with the handler's parser.
    virtual void RegisterElements(CSkinUIElementsHandler& handler) = 0;
    // A native host that draws the light widget (owned) with cairo over its GL framebuffer.
    virtual GUI::ICreatableWidget* CreateOpenGLHost(GUI::ILightWidget* widget) = 0;
    // Whether the system's GL could be opened (asked first when a skin shows a 3-D view or an
    // OpenGL host, which opens it). Without it the views and hosts are built and draw nothing.
    virtual bool IsAvailable() = 0;

protected:
    ~ISkinOpenGLSupport() = default;
};

// Process-wide, not owned; null until a program registers its OpenGL support. Handlers read it
// when they register their elements. Both may be called from any thread.
ISkinOpenGLSupport* GetSkinOpenGLSupport();
// Returns the previous support.
ISkinOpenGLSupport* SetSkinOpenGLSupport(ISkinOpenGLSupport* support);

} // namespace Zorvik::AppEngine
