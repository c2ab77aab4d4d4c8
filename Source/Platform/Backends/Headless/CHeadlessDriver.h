#pragma once

#include "Platform/Backends/Headless/CHeadlessMessageBoxes.h"
#include "Platform/Backends/Headless/CVirtualClock.h"
#include "Platform/DragDrop/CMemoryClipboard.h"
#include "Platform/Win32/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Headless {

// Sets the process up for a test and restores it when destroyed: the clock (virtual unless
// the test wants real time, for threads that run their own message loops), user folders
// redirected into a new temporary folder (removed afterwards), a recording desktop opener,
// scripted message boxes and an empty clipboard of its own.
class CHeadlessDriver {
public:
    enum class EClock { Virtual, Real };

    explicit CHeadlessDriver(EClock clock = EClock::Virtual);
    ~CHeadlessDriver();
    CHeadlessDriver(const CHeadlessDriver&) = delete;
    CHeadlessDriver& operator=(const CHeadlessDriver&) = delete;

    // Moves the virtual clock; threads waiting for messages look at their timers again.
    void AdvanceClock(std::uint64_t milliseconds);
    // Dispatches the calling thread's messages until nothing is left; false when handlers
    // kept producing work for the given number of rounds.
    bool PumpUntilIdle(int maximumRounds = 1000);

    // The home folder of the test; the other user folders lie under it.
    const std::string& GetHomeFolder() const;
    // What the desktop opener was asked to open, in order.
    std::vector<std::string> GetOpenedTargets() const;
    void SetOpenerFails(bool fails);

    // The premultiplied pixel 0xAARRGGBB at a point of the window's client area, as drawn
    // through its device contexts; 0 outside the part of it that shows.
    std::uint32_t GetWindowPixel(HWND hwnd, int x, int y) const;
    // Writes the window's client area to a PNG file, for a look.
    bool SaveWindowAsPng(HWND hwnd, const char* path) const;

    CHeadlessMessageBoxes& GetMessageBoxes();
    CMemoryClipboard& GetClipboard();

private:
    void InstallOpener();

    CVirtualClock m_clock;
    std::string m_root;
    std::string m_home;
    CHeadlessMessageBoxes m_messageBoxes;
    CMemoryClipboard m_clipboard;
};

} // namespace Platform::Headless
