/*
 * Plugs the OpenGL-dependent elements and widget host into the skin builder through the
 * ISkinOpenGLSupport interface, so that the builder reaches them without linking GL itself.
 */
#include "Zorvik/SkinEngine/UI/OpenGL/SkinUIOpenGL.h"

#include "Zorvik/GUI/OpenGL/CGLLightWidgetAdapter.h"
#include "Zorvik/SkinEngine/UI/SkinOpenGLSupport.h"
#include "Zorvik/SkinEngine/UI/SkinUIElementCommands.h"

#include "Platform/GL/GLEntryPoints.h"

namespace Zorvik::AppEngine {

namespace {

class CSkinOpenGLSupport final : public ISkinOpenGLSupport {
public:
    void RegisterElements(CSkinUIElementsHandler& handler) override
    {
        using H = CSkinUIElementsHandler;
        // Objects inside a view close one 3-D container; the view also closes its widget container
        // and cell, hence the different end kinds.
        static const CElementEntry kElements[] = {
            {"VIEW_3D", &H::StartView3D, EElementEnd::k3DView},
            {"COLOR_SURFACE_3D", &H::StartColorSurface3D, EElementEnd::k3DObject},
            {"GRID_3D", &H::StartGrid3D, EElementEnd::k3DObject},
            {"XY_CURVES_3D", &H::StartXYCurves3D, EElementEnd::k3DObject},
            {"GL_OBJECT_3D", &H::StartGLObject3D, EElementEnd::k3DObject},
        };
        RegisterElementTable(handler, kElements);
    }

    GUI::ICreatableWidget* CreateOpenGLHost(GUI::ILightWidget* widget) override
    {
        return new GUI::OpenGL::CGLLightWidgetAdapter(widget, true);
    }

    bool IsAvailable() override { return Platform::GetGLEntryPoints().loaded; }
};

} // namespace

void RegisterSkinUIOpenGL()
{
    // Static because the registry keeps a bare pointer that handlers read later; repeated calls
    // store the same address.
    static CSkinOpenGLSupport support;
    SetSkinOpenGLSupport(&support);
}

} // namespace Zorvik::AppEngine
