#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Objects/CProductInfo.h"
#include "Zorvik/GUI/CWindow.h"
#include "Zorvik/SkinEngine/UI/CGUISkinWidget.h"

namespace Zorvik::AppEngine {

// An about box drawn by a skin: a window of its own that loads the skin each time it is
// created, hands it the product's texts as the defines "SOFTWARE_NAME", "SOFTWARE_VERSION",
// "SOFTWARE_COPYRIGHT" and "SOFTWARE_COMMENT" (with any the owner set), and offers it the
// action "CloseWindow". The window takes the skin's size, also when the skin resizes itself.
// Escape closes it. The owner creates it, runs it modally and destroys it afterwards.
class CGUISkinAboutDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget {
public:
    CGUISkinAboutDialog(const char* skinPath, double zoom);
    // Closes still handed to the window's thread are dropped: nothing of the dialog is left
    // for them.
    ~CGUISkinAboutDialog() override;
    CGUISkinAboutDialog(const CGUISkinAboutDialog&) = delete;
    CGUISkinAboutDialog& operator=(const CGUISkinAboutDialog&) = delete;

    void SetProductInfo(const DataModel::Objects::IConstProductInfo& product);
    // For the skin loaded at the next creation.
    void SetDefine(const char* name, const char* value) { m_skin.SetDefine(name, value); }
    CGUISkinWidget& GetSkinWidget() { return m_skin; }

    bool Create(Platform::HWND parent) override { return CreateDialogClassWindow(parent, 0); }
    GUI::IWidgetEventsTarget* GetWidgetEventsTarget() override { return this; }
    // False when the window has no content or the skin does not load.
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;

private:
    void FitContentToSkin();
    // What "CloseWindow" hands to the window's thread: runs after the click that asked for it.
    void CloseWindow();

    Core::CCharString m_skinPath;
    double m_zoom;
    DataModel::Objects::CProductInfo m_product{"", "", "", "", ""};
    Core::TCommand<CGUISkinAboutDialog, void> m_resizeCommand{this, &CGUISkinAboutDialog::FitContentToSkin};
    // Set by the first close of a window: closes asked for after it find nothing to do.
    bool m_closing = false;
    CGUISkinWidget m_skin;
};

} // namespace Zorvik::AppEngine
