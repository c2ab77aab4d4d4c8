#pragma once

#include "Zorvik/DataModel/Controls/CStringControl.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysStringFineEditDialog.h"
#include "Zorvik/GUI/CLightWidget.h"
#include "Zorvik/GUI/CMouseTarget.h"
#include "Zorvik/Graphics/CTextDrawer.h"

#include <memory>

namespace Zorvik::DataModel::GUIWidgets {

// The text of a string that the user changes: a left click opens the string's fine-edit
// dialog at the click, replacing one still open, and a right press writes the description's
// default text in one gesture. Without a string it shows nothing and writes nothing.
class CGUIStringEditableViewer : public GUI::CLightWidget {
public:
    // Clicks on the widget; the last dialog opened is held until the next opening or the
    // handler's end.
    class CMouseEvents : public GUI::CMouseTarget {
    public:
        explicit CMouseEvents(CGUIStringEditableViewer& widget);

        void OnLeftClick(const GUI::IMouseEvent& event) override;
        // Not handed on: the press is the reset.
        void OnRightButtonDown(const GUI::IMouseEvent& event) override;
        // At the click, in place of the dialog opened before.
        void OpenEditor(const GUI::IMouseEvent& event);

    private:
        CGUIStringEditableViewer& m_widget;
        std::unique_ptr<CGUISysStringFineEditDialog> m_dialog;
    };

    // The string is not owned; without one, connect the binding later. A transparent viewer
    // draws no background.
    CGUIStringEditableViewer(Objects::ICaptureString* string, bool transparent);
    ~CGUIStringEditableViewer() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }
    GUI::IMouseTarget* GetMouseHandler() override { return &m_mouseEvents; }

    Controls::CStringControl& GetBinding() { return m_binding; }
    Graphics::CTextDrawer& GetTextDrawer() { return m_drawer; }

private:
    Controls::CStringControl m_binding;
    Graphics::CTextDrawer m_drawer;
    CMouseEvents m_mouseEvents;
};

} // namespace Zorvik::DataModel::GUIWidgets
