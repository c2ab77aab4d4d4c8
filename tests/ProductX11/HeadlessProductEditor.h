#pragma once

#include "VSTPlugin/VstTestHost.h"
#include "ZorvikExt/VSTModule/ModuleEffect.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Zorvik/CoreUtilities/CLogWriter.h"
#include "Zorvik/System/CEndingThreads.h"
#include "Platform/System/Clock.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/Windows.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace ProductX11Tests {

// The product linked into the program, with the example installed as the program's data
// folder, made as a host makes it through the module's entry, and a host window of the
// headless back-end to open its editor into: what the editor draws, without a display.
class CHeadlessProductEditor {
public:
    CHeadlessProductEditor()
    {
        if (!m_host.InstantiateWith(&ZorvikExt::VSTPlugin::CreateModuleEffect))
            return;
        m_host.Dispatch(Platform::Vst2::effOpen);
        m_hostWindow = m_driver.CreateHostWindow(0, 0, 400, 300);
    }
    ~CHeadlessProductEditor()
    {
        Close();
        m_host.Unload();
        // The instance's log goes on the log's own thread once its script has ended: the driver's
        // home goes after that.
        Zorvik::System::CEndingThreads::DestroyAll();
        Zorvik::CoreUtilities::CLogWriter::WaitUntilWritten();
        if (m_hostWindow != nullptr)
            Platform::DestroyWindow(m_hostWindow);
    }
    CHeadlessProductEditor(const CHeadlessProductEditor&) = delete;
    CHeadlessProductEditor& operator=(const CHeadlessProductEditor&) = delete;

    // Opens the editor in the host window, as a host does, and lets it draw; false when the
    // instance or its editor could not be made.
    bool Open()
    {
        if (m_hostWindow == nullptr || m_host.Dispatch(Platform::Vst2::effEditOpen, 0, 0, m_hostWindow) != 1)
            return false;
        m_driver.PumpUntilIdle();
        m_window = Platform::GetWindow(m_hostWindow, Platform::GW_CHILD);
        return m_window != nullptr;
    }
    void Close()
    {
        if (m_window != nullptr)
            m_host.Dispatch(Platform::Vst2::effEditClose);
        m_window = nullptr;
    }
    // Lets the editor's timers run for a while: the parameters' proxies show their values at
    // their first ticks.
    void RunTimers()
    {
        for (int tick = 0; tick < 10; ++tick) {
            m_driver.AdvanceClock(50);
            m_host.Dispatch(Platform::Vst2::effEditIdle);
            m_driver.PumpUntilIdle();
        }
    }

    // How often the editor's timers wake its thread over a span of the virtual clock with
    // nothing else going on: each deadline reached is one wake-up (bounded, for a timer that
    // would always be due).
    int CountTimerWakeUps(std::uint64_t milliseconds)
    {
        const std::uint64_t end = Platform::GetTickCount64() + milliseconds;
        int wakeUps = 0;
        std::uint64_t deadline = 0;
        while (wakeUps < 1000000 && Platform::GetNextTimerDeadline(&deadline) && deadline <= end) {
            const std::uint64_t now = Platform::GetTickCount64();
            m_driver.AdvanceClock(deadline > now ? deadline - now : 0);
            m_driver.PumpUntilIdle();
            ++wakeUps;
        }
        return wakeUps;
    }

    // The editor's own window while it is open, else null.
    Platform::HWND GetWindow() const { return m_window; }
    // Its pixels as 0xRRGGBB, row by row.
    std::vector<std::uint32_t> GetPixels(int width, int height) const
    {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(m_driver.GetWindowPixel(m_window, x, y) & 0xFFFFFFu);
        return pixels;
    }

private:
    Platform::Headless::CHeadlessDriver m_driver;
    Platform::HWND m_hostWindow = nullptr;
    Platform::HWND m_window = nullptr;
    // Last, so the instance goes before the driver.
    ZorvikTest::CVstTestHost m_host;
};

// Where two renderings of a panel of the given width first differ, for a failure message.
inline std::string FirstDifference(const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& drawn,
                                   int width)
{
    if (shown.size() != drawn.size())
        return "shown " + std::to_string(shown.size()) + " pixels, drawn " + std::to_string(drawn.size());
    const auto at = std::mismatch(shown.begin(), shown.end(), drawn.begin());
    if (at.first == shown.end())
        return "none";
    const auto index = at.first - shown.begin();
    char text[96];
    std::snprintf(text, sizeof text, "at (%d, %d): shown %06X, drawn %06X", static_cast<int>(index % width),
                  static_cast<int>(index / width), *at.first, *at.second);
    return text;
}

} // namespace ProductX11Tests
