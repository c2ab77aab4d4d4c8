#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/GUI/CFrameWindow.h"
#include "Zorvik/GUI/CKeyboardTarget.h"
#include "Zorvik/GUI/CNativeWidgetEventsHandler.h"
#include "Zorvik/GUI/CWidget.h"

namespace Zorvik::DataModel {
class IConstObjectInfo;
}

namespace Zorvik::GUI {
class IWidget;
}

namespace Zorvik::Audio::Plugin {
class IPluginEditor;
}

namespace Zorvik::Audio::PluginHost {

// The top-level window that shows a hosted plug-in's own editor, owned by the skin's window: it
// opens the editor into its content when its native window is made, gives the editor idle time
// every 50 ms, follows the editor's size, titles itself with a prefix and the plug-in's name,
// and hands the keys typed in it to the skin. A new editor gets a new native window; the
// editor is closed before its window goes.
class CPluginEditorWindow : public GUI::CFrameWindow {
public:
    // The skin widget that will own the window; may be null.
    explicit CPluginEditorWindow(GUI::IWidget* owner);
    ~CPluginEditorWindow() override;

    GUI::IWidgetEventsTarget* GetWidgetEventsTarget() override { return &m_windowEvents; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_keyEvents; }

    // Takes the shown editor away, then shows this one in a window owned by the owner's
    // top-level window; shows nothing when the owner has none.
    void OpenEditor(Plugin::IPluginEditor* editor, const DataModel::IConstObjectInfo* nameSource,
                    GUI::IWidget* owner);
    // Takes the shown editor away and, with an editor, makes the native window owned by the
    // parent with the editor in it; answers whether the native window was made.
    bool SetEditor(Plugin::IPluginEditor* editor, const DataModel::IConstObjectInfo* nameSource,
                   Platform::HWND parent);
    void SetTitlePrefix(const char* prefix);
    // The content takes the editor's size.
    void UpdateContentSize();
    void Idle();

    Plugin::IPluginEditor* GetEditor() const { return m_editor; }

private:
    class CWindowEvents : public GUI::CWidgetEventsTarget {
    public:
        CWindowEvents(CPluginEditorWindow& window, GUI::IWidgetEventsTarget& next)
            : CWidgetEventsTarget(next), m_window(window)
        {
        }
        bool OnCreate(const GUI::IWindowCreateEvent& event) override;
        void OnDestroy(const GUI::IEvent& event) override;

    private:
        CPluginEditorWindow& m_window;
    };

    // The window's content: a child window of its own, in which the hosted editor makes its
    // windows (on a real display, an X window another program may use).
    class CEditorHolder : public GUI::CWidget {
    public:
        bool CreateInWidget(GUI::IWidget& parent) override { return CreateChildWindow(parent, true, false, 0); }
    };

    // Hands the keys to the owner's window, at most two forwards deep: the owner may hand
    // them back.
    class CWindowKeyEvents : public GUI::CKeyboardTarget {
    public:
        using CKeyboardTarget::CKeyboardTarget;
        void OnKeyDown(const GUI::IKeyEvent& event) override;
        void OnKeyUp(const GUI::IKeyEvent& event) override;
        bool WantsKey(const GUI::IKeyEvent& event) override;

        GUI::IWidget* owner = nullptr;

    private:
        // False when the key was not the owner's to take.
        bool Forward(const GUI::IKeyEvent& event);

        int m_nesting = 0;
    };

    void TakeEditorAway();
    void StartIdle();
    void StopIdle();
    void ApplyTitle();

    Plugin::IPluginEditor* m_editor = nullptr;
    Core::TCommand<CPluginEditorWindow, void> m_resizeCommand{this, &CPluginEditorWindow::UpdateContentSize};
    CEditorHolder m_holder;
    CWindowEvents m_windowEvents;
    Core::ICommand* m_idleTimer = nullptr;
    CWindowKeyEvents m_keyEvents;
    Core::CCharString m_titlePrefix;
    Core::CCharString m_pluginName;
};

} // namespace Zorvik::Audio::PluginHost
