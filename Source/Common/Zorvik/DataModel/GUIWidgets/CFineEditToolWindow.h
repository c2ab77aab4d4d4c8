#pragma once

#include "Zorvik/Core/ICapture.h"
#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/GUI/CWindow.h"
#include "Zorvik/GUI/Widgets/CTextEditBoxBase.h"

#include <memory>

namespace Zorvik::DataModel::GUIWidgets {

// A tool window without buttons around one edit box that it owns, for typing an exact value
// in place. Creating the window lays it out around the box, selects the box's whole text and
// gives it the focus, then begins the edit gesture (not owned, may be null); the window closes
// by itself at Return, Escape, the box's focus loss or, later from the message loop, its own
// focus loss, and its destruction ends the gesture. The object outlives its window and can
// create it again.
class CFineEditToolWindow : public GUI::CWindow, public GUI::CWidgetEventsTarget {
public:
    // A window still open is closed first, which ends the edit gesture.
    ~CFineEditToolWindow() override;

    // The edit box's width; its height stays.
    void SetEditWidth(int width);
    // Opens the window as a light widget's openers do: created hidden, owned by the widget's
    // top-level window, with its top-left corner at the screen point, topmost, then shown.
    // False when it could not be created (a widget outside any window).
    bool OpenOverLightWidget(GUI::ILightWidget& widget, const Core::C2DPoint& screenPoint);

    bool Create(Platform::HWND parent) override { return CreateToolFrameWindow(parent); }
    GUI::IWidgetEventsTarget* GetWidgetEventsTarget() override { return this; }
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    void OnDestroy(const GUI::IEvent& event) override;

protected:
    // The box is 110 pixels wide until set.
    CFineEditToolWindow(std::unique_ptr<GUI::Widgets::CTextEditBoxBase> editBox, Core::ICapture* gesture);

    GUI::Widgets::CTextEditBoxBase& GetEditBox() { return *m_editBox; }
    // Takes another object (may be null) for the edit gesture: while the window is open, the
    // gesture ends on the one left, which must still be there, and begins on the new one.
    void MoveGesture(Core::ICapture* gesture);
    // The window's title, asked at each creation.
    virtual const char* GetEditTitle() = 0;

private:
    void RemoveListeners();
    // A window that lost the focus goes later, from the message loop, so the focus change
    // completes first. The command lives in the window's invoker, which runs what is left
    // when the window goes: it never outlives the window or this object.
    void OnWindowFocusChanged();
    void Close();
    // The box takes Escape's character, so the key would never reach the window, which closes at
    // Escape: the box's Escape is handed to the window.
    void OnEditBoxEvent(const GUI::IEvent& event);

    std::unique_ptr<GUI::Widgets::CTextEditBoxBase> m_editBox;
    Core::ICapture* m_gesture;
    Core::TCommand<CFineEditToolWindow, void> m_focusLossCommand{this, &CFineEditToolWindow::OnWindowFocusChanged};
    Core::TCommand<CFineEditToolWindow, void> m_closeCommand{this, &CFineEditToolWindow::Close};
    Core::TArgCommand<CFineEditToolWindow, const GUI::IEvent&, void> m_editBoxEventCommand{
        this, &CFineEditToolWindow::OnEditBoxEvent};
};

} // namespace Zorvik::DataModel::GUIWidgets
