#include "Zorvik/SkinEngine/UI/CScriptCanvasGraphics.h"

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Graphics/IDrawSurface.h"
#include "Zorvik/SkinEngine/UI/CurrentDrawSurface.h"

namespace Zorvik::AppEngine {

CScriptCanvasGraphics::CScriptCanvasGraphics(Core::ICommand* renderScript, bool mouseSensitive,
                                             bool scriptHandlesOpacity)
    : m_scriptHandlesOpacity(scriptHandlesOpacity), m_renderScript(renderScript), m_mouseSensitive(mouseSensitive)
{
}

void CScriptCanvasGraphics::Draw(Graphics::IDrawSurface& surface)
{
    if (m_renderScript == nullptr)
        return;
    surface.SaveState();
    surface.GetTransform().Scale(m_scale, m_scale);
    // As every drawer does: the script's path starts empty, whatever was drawn before it.
    surface.GetPath().Clear();
    {
        CCurrentDrawSurfaceScope render(&surface);
        m_renderScript->Execute();
    }
    surface.RestoreState();
}

} // namespace Zorvik::AppEngine
