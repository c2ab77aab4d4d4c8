/*
 * Provides windows that write down the messages they receive, so that tests can compare what
 * arrived and in what order. CTestWindowClass registers LoggingProcedure and passes a CWindowLog
 * to each window it creates; the procedure records a message there before it asks the handler and
 * then DefWindowProc. The window holds the log as a bare pointer, so the log must outlive it,
 * while a null log gives a window that records nothing.
 */
#pragma once

#include "Platform/Win32/Windows.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace PlatformTests {

using namespace Platform;

struct CReceived {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Asked while the message is being handled, since the window may be gone when a test reads the
    // record.
    bool isWindowDuringCall;
};

// What a test window receives. The window finds it through its creation parameter, which
// the procedure keeps in GWLP_USERDATA. An optional handler may answer instead of
// DefWindowProc (it returns true when it answered).
class CWindowLog {
public:
    // Called after Record has released the lock, so a handler may itself cause messages that are
    // logged.
    std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> handler;

    void Record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        std::lock_guard lock(m_mutex);
        m_received.push_back({hwnd, message, wParam, lParam, IsWindow(hwnd)});
    }

    // Returns a copy, so a test can walk through it while further messages arrive.
    std::vector<CReceived> GetReceived()
    {
        std::lock_guard lock(m_mutex);
        return m_received;
    }

    std::vector<UINT> GetMessages()
    {
        // Takes no lock here: GetReceived does, and a std::mutex must not be locked twice by one
        // thread.
        std::vector<UINT> messages;
        for (const CReceived& r : GetReceived())
            messages.push_back(r.message);
        return messages;
    }

    void Clear()
    {
        std::lock_guard lock(m_mutex);
        m_received.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<CReceived> m_received;
};

inline LRESULT LoggingProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A message that comes before WM_NCCREATE finds no log and goes straight to DefWindowProc.
    if (message == WM_NCCREATE)
        SetWindowLongPtr(hwnd, GWLP_USERDATA,
                         reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams));
    auto* log = reinterpret_cast<CWindowLog*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (log != nullptr) {
        log->Record(hwnd, message, wParam, lParam);
        LRESULT answer = 0;
        if (log->handler && log->handler(hwnd, message, wParam, lParam, answer))
            return answer;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

inline HINSTANCE TestInstance()
{
    return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x10000));
}

// Registers a class of the logging procedure for the life of a test.
class CTestWindowClass {
public:
    explicit CTestWindowClass(std::string name, int windowExtra = 0, UINT style = 0) : m_name(std::move(name))
    {
        WNDCLASSEX record;
        record.cbSize = sizeof record;
        record.style = style;
        record.lpfnWndProc = LoggingProcedure;
        record.cbWndExtra = windowExtra;
        record.hInstance = TestInstance();
        record.lpszClassName = m_name.c_str();
        m_atom = RegisterClassEx(&record);
    }

    ~CTestWindowClass()
    {
        UnregisterClass(m_name.c_str(), TestInstance());
    }

    ATOM GetAtom() const
    {
        return m_atom;
    }

    HWND Create(CWindowLog* log, HWND parent = nullptr, DWORD style = 0) const
    {
        return CreateWindowEx(0, m_name.c_str(), "", style, 0, 0, 0, 0, parent, nullptr, TestInstance(), log);
    }

    // Turns the corners into an origin and a size: {10, 20, 60, 50} gives 50 x 30 at (10, 20).
    HWND Create(CWindowLog* log, HWND parent, DWORD style, RECT place) const
    {
        return CreateWindowEx(0, m_name.c_str(), "", style, place.left, place.top, place.right - place.left,
                              place.bottom - place.top, parent, nullptr, TestInstance(), log);
    }

private:
    std::string m_name;
    ATOM m_atom = 0;
};

} // namespace PlatformTests
