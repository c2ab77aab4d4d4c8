#pragma once

#include "Zorvik/GUI/CWidgetBase.h"
#include "Zorvik/GUI/CWin32ThreadInvoker.h"
#include "Zorvik/GUI/IObjectAdapter.h"

namespace Zorvik::GUI {

// A native window that belongs to no framework widget (the host's window, a foreign control)
// seen as a widget: the adapter subclasses it and lives as long as it does, deleting itself on
// the way out of the outermost message of the window's destruction. Its thread invoker has a
// hidden window of its own, so the adopted window keeps WM_APP + 1 for itself.
class CWidgetAdapter : public CWidgetBase, public IObjectAdapter {
public:
    explicit CWidgetAdapter(Platform::HWND hwnd);
    // Gives the window back (its procedure restored) without destroying it.
    ~CWidgetAdapter() override;

    void Detach() override;
    void ProcessEvent(INativeEvent& event) override;
    System::IThreadInvoker* GetThreadInvoker() override { return &m_hiddenInvoker; }

    // An adopted window paints itself.
    void SetEraseBackground(bool) override {}
    void SetOffscreenMode(int) override {}
    Graphics::I2DDrawer* GetDrawer() override;

private:
    CWin32ThreadInvoker m_hiddenInvoker;
    int m_nestingDepth = 0;
    bool m_windowGone = false;
};

} // namespace Zorvik::GUI
