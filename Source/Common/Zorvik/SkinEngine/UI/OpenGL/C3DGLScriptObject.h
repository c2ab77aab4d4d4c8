#pragma once

#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/GUI/OpenGL/C3DObjectBase.h"

namespace Zorvik::Core {
class ICommand;
}

// The 3-D object of a "GL_OBJECT_3D" element: it draws by running its render script, whose GL
// calls land in the view's context inside the object's frame; the objects nested in the
// element are drawn after it, in the same frame. The skin model owns the script's command and
// disconnects the object before it destroys the command; disconnected, the object draws nothing
// of its own.
class C3DGLScriptObject final : public Zorvik::GUI::OpenGL::C3DObjectBase, public Zorvik::Core::IDisconnect {
public:
    // The command is not owned.
    explicit C3DGLScriptObject(Zorvik::Core::ICommand* render) : m_render(render) {}

    void Disconnect() override { m_render = nullptr; }

protected:
    void DrawObject() override;

private:
    Zorvik::Core::ICommand* m_render;
};
