#pragma once

#include "Zorvik/GUI/CWidgetBase.h"
#include "Zorvik/GUI/CWin32NativeEvent.h"
#include "Zorvik/GUI/WindowProperties.h"

#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Windows.h"

#include <functional>
#include <vector>

// A widget on a plain window of the layer, recording what reaches its handler; an optional
// answer function may handle a message instead of the default procedure.
class CTestWidget : public Zorvik::GUI::CWidgetBase {
public:
    static constexpr const char* ClassName = "GUITestWidgetWindow";

    // The class procedure binds the widget given as the creation parameter on WM_NCCREATE, so
    // that every later message goes through the widget.
    static Platform::LRESULT CreationProcedure(Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                                               Platform::LPARAM lParam)
    {
        if (message == Platform::WM_NCCREATE && Zorvik::GUI::GetWidgetBaseOfWindow(hwnd) == nullptr) {
            auto* widget = static_cast<CTestWidget*>(reinterpret_cast<Platform::CREATESTRUCT*>(lParam)->lpCreateParams);
            if (widget != nullptr) {
                widget->Attach(hwnd);
                return SubclassWindowProc(hwnd, message, wParam, lParam);
            }
        }
        if (message == Platform::WM_GETDLGCODE)
            return Platform::GetWindowLongPtr(hwnd, Platform::GWLP_USERDATA);
        return Platform::DefWindowProc(hwnd, message, wParam, lParam);
    }

    static void RegisterClass()
    {
        Platform::WNDCLASSEX record;
        record.cbSize = sizeof(record);
        record.lpfnWndProc = &CreationProcedure;
        record.lpszClassName = ClassName;
        Platform::RegisterClassEx(&record);
    }

    bool Create(Platform::HWND parent, int x, int y, int width, int height,
                Platform::DWORD style = Platform::WS_CHILD | Platform::WS_VISIBLE)
    {
        return Platform::CreateWindowEx(0, ClassName, "", style, x, y, width, height, parent, nullptr, nullptr, this)
            != nullptr;
    }

    void HandleEvent(Zorvik::GUI::INativeEvent& event) override
    {
        handled.push_back(event.GetMessage());
        if (log != nullptr)
            log->push_back(this);
        if (answer && answer(event))
            return;
        CWidgetBase::HandleEvent(event);
    }

    void SetEraseBackground(bool) override {}
    void SetOffscreenMode(int) override {}
    Zorvik::Graphics::I2DDrawer* GetDrawer() override { return nullptr; }

    using CWidgetBase::Attach;
    using CWidgetBase::Detach;
    using CWidgetBase::SubclassWindowProc;

    std::vector<Platform::UINT> handled;
    std::vector<CTestWidget*>* log = nullptr;
    std::function<bool(Zorvik::GUI::INativeEvent&)> answer;
};
