#pragma once

#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/SkinEngine/UI/CWidgetOpenList.h"
#include "Zorvik/SkinEngine/UI/CenterWindowCommand.h"

namespace Zorvik::GUI {
class IWindow;
}

namespace Zorvik::AppEngine {

// Drives a separate window of a skin. Its open list holds the window's creation first, then
// its content: the first show after the skin opened creates the native window, opens the
// content and centres the window once on the axes the skin left without a position. Until the
// skin opens a show only records the visibility. When the native window is destroyed the list
// starts over, and the next open and show make window and content again where the window was.
class CWindowController : public virtual Core::IDisconnect {
public:
    // The window is not owned and outlives the controller.
    explicit CWindowController(GUI::IWindow& window);
    CWindowController(const CWindowController&) = delete;
    CWindowController& operator=(const CWindowController&) = delete;
    ~CWindowController() override;

    ISkinWidgetOpenList& GetOpenList() { return m_openList; }
    // The axes to centre on when the window first opens.
    void SetCentring(bool horizontally, bool vertically) { m_center.SetCentring(horizontally, vertically); }

    void SetVisible(bool visible);
    // Whether the native window exists and is shown.
    bool IsVisible() const;
    void SetModal(bool modal);
    bool IsModal() const { return m_modal; }
    // The step run when the enclosing skin or window opens; true once the native window exists.
    bool Open();
    // The window's title, for the model.
    const char* GetTitle() const;
    void SetTitle(const char* title);

    void Disconnect() override;

private:
    void OnWindowDestroyed();

    CWidgetOpenList m_openList;
    CenterWindowCommand m_center;
    bool m_modal = false;
    GUI::IWindow& m_window;
    Core::TCommand<CWindowController, void> m_destroyListener{this, &CWindowController::OnWindowDestroyed};
    bool m_listening = true;
    bool m_opened = false;
    bool m_centerPending = true;
};

} // namespace Zorvik::AppEngine
