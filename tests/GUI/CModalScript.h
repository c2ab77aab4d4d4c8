#pragma once

#include "Platform/Win32/ModalLoops.h"
#include "Platform/Win32/Windows.h"

#include <functional>
#include <utility>

namespace ZorvikTest {

// Runs a script as the next modal loop of the thread begins; a script that leaves the dialog
// open has its loop cancelled.
class CModalScript final : public Platform::IModalLoopListener {
public:
    explicit CModalScript(std::function<void()> script) : m_script(std::move(script))
    {
        Platform::SetThreadModalLoopListener(this);
    }
    ~CModalScript() override { Platform::SetThreadModalLoopListener(nullptr); }
    CModalScript(const CModalScript&) = delete;
    CModalScript& operator=(const CModalScript&) = delete;

    void OnModalLoopBegun(Platform::CModalLoop& loop) override
    {
        window = loop.GetWindow();
        m_script();
        if (Platform::IsWindow(loop.GetWindow()))
            loop.Cancel();
    }
    void OnModalLoopEnded(Platform::CModalLoop&) override {}

    Platform::HWND window = nullptr;

private:
    std::function<void()> m_script;
};

} // namespace ZorvikTest
