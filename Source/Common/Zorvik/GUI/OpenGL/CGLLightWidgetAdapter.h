#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/GUI/CLightWidgetAdapterInput.h"
#include "Zorvik/GUI/CNativeWidgetEventsHandler.h"
#include "Zorvik/GUI/ILightWidget.h"
#include "Zorvik/GUI/OpenGL/COpenGLWidgetBase.h"
#include "Zorvik/GUI/OpenGL/CairoGL.h"

namespace Zorvik::GUI::OpenGL {

// A tree of light widgets in one OpenGL window: input, focus, capture, cursor and the size and
// enabled state follow the root as in the plain light-widget adapter; the whole tree is drawn
// at every paint with cairo and goes up over the GL framebuffer before the swap. Its window
// class has no double clicks: a double click reaches the widgets as two clicks.
class CGLLightWidgetAdapter : public COpenGLWidgetBase, public CWidgetEventsTarget, public CLightWidgetAdapterInput {
public:
    CGLLightWidgetAdapter(ILightWidget* root, bool owned);
    ~CGLLightWidgetAdapter() override;

    IWidgetEventsTarget* GetWidgetEventsTarget() override { return this; }
    IMouseTarget* GetMouseTarget() override { return &m_mouseTarget; }
    IKeyboardTarget* GetKeyboardTarget() override { return &m_keyboardTarget; }
    bool IsMouseSensitiveAt(const Core::C2DPoint& point) override;

    void SetMouseSensitive(bool sensitive) override;
    void SetCursor(const CCursor* cursor) override;
    const CCursor* GetCursor() const override;

    void OnSize(const ISizeEvent& event) override;
    void OnEnable(const IEnableEvent& event) override;
    void OnDestroy(const IEvent& event) override;

    ILightWidget* GetRootLightWidget() const { return m_root.Get(); }

protected:
    void OnGLCreate() override;
    void OnGLDestroy() override;
    void OnGLSize() override {}
    void OnGLPaint() override {}
    void OnGLPaintOverlay(const Core::C2DRectangle& rectangle) override;

private:
    void OnRootSizeChanged();
    void OnRootEnableChanged();

    Core::TOwnership<ILightWidget> m_root;
    CMouseTarget m_mouseTarget;
    CInputManager m_inputManager;
    CKeyboardTarget m_keyboardTarget;
    Core::TCommand<CGLLightWidgetAdapter, void> m_sizeListener{this, &CGLLightWidgetAdapter::OnRootSizeChanged};
    Core::TCommand<CGLLightWidgetAdapter, void> m_enableListener{this, &CGLLightWidgetAdapter::OnRootEnableChanged};
    Graphics::CCairoGLDevice* m_device = nullptr;
};

} // namespace Zorvik::GUI::OpenGL
