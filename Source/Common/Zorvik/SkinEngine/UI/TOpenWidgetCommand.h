#pragma once

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/GUI/IChildCreate.h"
#include "Zorvik/GUI/ILightWidget.h"
#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/GUI/IWindow.h"

namespace Zorvik::AppEngine {

// Creates a widget's or window's native window inside its parent once the parent exists.
inline bool CreateChildIn(GUI::IChildCreate& child, GUI::IWindow& parent) { return child.CreateInWindow(parent); }
inline bool CreateChildIn(GUI::IChildCreate& child, GUI::IWidget& parent) { return child.CreateInWidget(parent); }
inline bool CreateChildIn(GUI::IChildCreate& child, GUI::ILightWidget& parent)
{
    return child.CreateInLightWidget(parent);
}

// A queued creation of a top-level window owned by the parent (a window, native widget or
// light widget).
template <class P> class TOpenWindowCommand : public Core::TIReturnCommand<bool> {
public:
    TOpenWindowCommand(GUI::IChildCreate& window, P& parent) : m_window(window), m_parent(parent) {}
    bool Execute() override { return CreateChildIn(m_window, m_parent); }

private:
    GUI::IChildCreate& m_window;
    P& m_parent;
};

// A queued creation of a native widget in its parent, stacked right above the native sibling
// opened before it, or at the bottom when it is the first: siblings stack in document order.
template <class P> class TOpenWidgetCommand : public Core::TIReturnCommand<bool> {
public:
    template <class W>
    TOpenWidgetCommand(W& widget, P& parent, GUI::IWidget* previousSibling)
        : m_create(widget), m_widget(widget), m_parent(parent), m_previousSibling(previousSibling)
    {
    }

    bool Execute() override
    {
        if (!CreateChildIn(m_create, m_parent))
            return false;
        if (m_previousSibling != nullptr && m_previousSibling->GetSystemObject() != nullptr)
            m_widget.PlaceAbove(*m_previousSibling);
        else
            m_widget.SendToBack();
        return true;
    }

private:
    GUI::IChildCreate& m_create;
    GUI::IWidget& m_widget;
    P& m_parent;
    GUI::IWidget* m_previousSibling;
};

} // namespace Zorvik::AppEngine
