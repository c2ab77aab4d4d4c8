#include "Platform/Backends/X11/CX11HeldKeys.h"

#include <algorithm>

namespace Platform::X11 {

namespace {

bool Erase(std::vector<unsigned int>& codes, unsigned int code)
{
    const auto found = std::find(codes.begin(), codes.end(), code);
    if (found == codes.end())
        return false;
    codes.erase(found);
    return true;
}

// Notes the key releases queued on the connection and leaves every event queued.
Bool NoteQueuedRelease(Display*, XEvent* event, XPointer released)
{
    if (event->type == KeyRelease)
        reinterpret_cast<std::vector<unsigned int>*>(released)->push_back(event->xkey.keycode);
    return False;
}

} // namespace

bool CX11HeldKeys::Take(Window window, const XKeyEvent& event, std::vector<unsigned int>& releasedMeanwhile)
{
    if (event.type == KeyRelease) {
        if (Erase(m_releasedEarly, event.keycode))
            return false;
        Erase(m_held, event.keycode);
        if (m_held.empty() && m_holding) {
            XUngrabKeyboard(m_display, CurrentTime);
            m_holding = false;
        }
        return true;
    }
    Erase(m_releasedEarly, event.keycode);
    if (std::find(m_held.begin(), m_held.end(), event.keycode) == m_held.end())
        m_held.push_back(event.keycode);
    if (!m_holding)
        m_holding = XGrabKeyboard(m_display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    DropReleased(releasedMeanwhile);
    return true;
}

// The server's keyboard as of now, after the hold began: a key up now whose release is not
// among the events queued before the answer went elsewhere.
void CX11HeldKeys::DropReleased(std::vector<unsigned int>& releasedMeanwhile)
{
    char keys[32];
    XQueryKeymap(m_display, keys);
    std::vector<unsigned int> queued;
    XEvent unused;
    XCheckIfEvent(m_display, &unused, &NoteQueuedRelease, reinterpret_cast<XPointer>(&queued));
    for (auto code = m_held.begin(); code != m_held.end();) {
        const bool down = *code < 256 && (keys[*code / 8] & (1 << (*code % 8))) != 0;
        if (down || std::find(queued.begin(), queued.end(), *code) != queued.end()) {
            ++code;
            continue;
        }
        releasedMeanwhile.push_back(*code);
        m_releasedEarly.push_back(*code);
        code = m_held.erase(code);
    }
    if (m_held.empty() && m_holding) {
        XUngrabKeyboard(m_display, CurrentTime);
        m_holding = false;
    }
}

void CX11HeldKeys::Forget()
{
    if (m_holding)
        XUngrabKeyboard(m_display, CurrentTime);
    m_holding = false;
    m_held.clear();
    m_releasedEarly.clear();
}

} // namespace Platform::X11
