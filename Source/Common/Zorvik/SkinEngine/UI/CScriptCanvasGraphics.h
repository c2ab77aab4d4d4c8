#pragma once

#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"

namespace Zorvik::Core {
class ICommand;
}

namespace Zorvik::AppEngine {

// The drawing of a CANVAS element: its render script runs with the surface as the current
// drawing surface, scaled so that the script draws in skin units. The script belongs to the
// skin model; after Disconnect the canvas draws nothing.
class CScriptCanvasGraphics : public Graphics::C2DGraphicsBase, public virtual Core::IDisconnect {
public:
    CScriptCanvasGraphics(Core::ICommand* renderScript, bool mouseSensitive, bool scriptHandlesOpacity);

    // The element's scale, 1 until set.
    void SetScale(double scale) { m_scale = scale; }

    // A script that fails leaves what it drew before failing.
    void Draw(Graphics::IDrawSurface& surface) override;
    // Whatever the script draws.
    bool HitTest(const Core::C2DPoint&) override { return m_mouseSensitive; }
    // The opacity is not kept: a script that handles it draws with its own.
    bool SetOpacity(double) override { return m_scriptHandlesOpacity; }
    bool IsTransparent() const override { return true; }
    void Disconnect() override { m_renderScript = nullptr; }

private:
    bool m_scriptHandlesOpacity;
    double m_scale = 1.0;
    Core::ICommand* m_renderScript;
    bool m_mouseSensitive;
};

} // namespace Zorvik::AppEngine
