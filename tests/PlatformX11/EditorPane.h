#pragma once

#include "Zorvik/GUI/CWidget.h"

namespace X11Tests {

// The editor's window in the host's: a plain widget of 200 x 100 at the host window's corner.
class CEditorPane : public Zorvik::GUI::CWidget {
public:
    bool CreateInHost(Platform::HWND host)
    {
        SetSize(Zorvik::Core::C2DSize(200, 100));
        return CreateChildWindow(host, true, false, 0);
    }
    bool CreateInWidget(Zorvik::GUI::IWidget& parent) override { return CreateChildWindow(parent, true, false, 0); }
    Zorvik::Graphics::I2DGraphics* GetGraphics() override { return nullptr; }
};

} // namespace X11Tests
