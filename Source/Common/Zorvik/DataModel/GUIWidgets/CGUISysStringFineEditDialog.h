#pragma once

#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysStringEditBox.h"
#include "Zorvik/GUI/CWindow.h"

namespace Zorvik::DataModel::GUIWidgets {

// A one-line tool window that edits a string (not owned) in place: it opens with the whole text
// selected, writes every change to the string inside one edit gesture that lasts as long as the
// window, and closes by itself at Return, Escape, or when it or its edit box loses the focus.
// The object outlives its window and can create it again.
class CGUISysStringFineEditDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget {
public:
    explicit CGUISysStringFineEditDialog(Objects::ICaptureString* string);
    // A window still open is closed first, which ends the edit gesture.
    ~CGUISysStringFineEditDialog() override;

    // The edit box's width; its height stays. 110 until set.
    void SetEditWidth(int width);

    bool Create(Platform::HWND parent) override { return CreateToolFrameWindow(parent); }
    GUI::IWidgetEventsTarget* GetWidgetEventsTarget() override { return this; }
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    void OnDestroy(const GUI::IEvent& event) override;

private:
    void RemoveListeners();
    // A window that lost the focus goes later, from the message loop.
    void OnWindowFocusChanged();
    void Close();
    // The box takes Escape's character, so the key would never reach the window, which closes at
    // Escape: the box's Escape is handed to the window.
    void OnEditBoxEvent(const GUI::IEvent& event);

    CGUISysStringEditBox m_editBox;
    Core::TCommand<CGUISysStringFineEditDialog, void> m_focusLossCommand{this,
                                                                        &CGUISysStringFineEditDialog::OnWindowFocusChanged};
    Core::TCommand<CGUISysStringFineEditDialog, void> m_closeCommand{this, &CGUISysStringFineEditDialog::Close};
    Core::TArgCommand<CGUISysStringFineEditDialog, const GUI::IEvent&, void> m_editBoxEventCommand{
        this, &CGUISysStringFineEditDialog::OnEditBoxEvent};
    Objects::ICaptureString* m_string;
};

} // namespace Zorvik::DataModel::GUIWidgets
