#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/GUI/CLightWidgetAdapterInput.h"
#include "Zorvik/GUI/CNativeWidgetEventsHandler.h"
#include "Zorvik/GUI/CWidget.h"
#include "Zorvik/GUI/ILightWidget.h"

namespace Zorvik::GUI {

// The native widget that hosts a tree of light widgets in one child window: its content is the
// root's recursive graphics, drawn through a 24-bit buffer; its size and enabled state follow
// the root's and the root follows the window's; mouse and keys go to the light widget
// concerned, and the cursor shown is that of the light widget under the pointer.
class CLightWidgetAdapter : public CWidget, public CWidgetEventsTarget, public CLightWidgetAdapterInput {
public:
    CLightWidgetAdapter(ILightWidget* root, bool owned);
    ~CLightWidgetAdapter() override;

    IWidgetEventsTarget* GetWidgetEventsTarget() override { return this; }
    bool CreateInWidget(IWidget& parent) override;
    Graphics::I2DGraphics* GetGraphics() override;
    IMouseTarget* GetMouseTarget() override { return &m_mouseTarget; }
    IKeyboardTarget* GetKeyboardTarget() override { return &m_keyboardTarget; }
    bool IsMouseSensitiveAt(const Core::C2DPoint& point) override;
    void OnCaptureLost() override;

    void SetMouseSensitive(bool sensitive) override;
    bool IsMouseSensitive() const override;
    void SetCursor(const CCursor* cursor) override;
    const CCursor* GetCursor() const override;

    void OnSize(const ISizeEvent& event) override;
    void OnEnable(const IEnableEvent& event) override;
    void OnDestroy(const IEvent& event) override;

    // Empties the tree, keeping the root: focus, capture and the widget under the pointer go.
    void Clear();
    ILightWidget* GetRootLightWidget() const { return m_root.Get(); }
    // Whether the tree holds a visible, enabled, mouse-sensitive widget.
    static bool HasMouseSensitiveWidget(ILightWidget& widget);

private:
    void OnRootSizeChanged();
    void OnRootEnableChanged();

    Core::TOwnership<ILightWidget> m_root;
    CMouseTarget m_mouseTarget;
    CInputManager m_inputManager;
    CKeyboardTarget m_keyboardTarget;
    Core::TCommand<CLightWidgetAdapter, void> m_sizeListener{this, &CLightWidgetAdapter::OnRootSizeChanged};
    Core::TCommand<CLightWidgetAdapter, void> m_enableListener{this, &CLightWidgetAdapter::OnRootEnableChanged};
};

} // namespace Zorvik::GUI
