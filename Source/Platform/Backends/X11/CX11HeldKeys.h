#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace Platform::X11 {

// The keys a window in a host's window took through its key grabs, from press to release. The
// grab the server starts at a press ends at that key's release, while a key taken meanwhile may
// still be down: the window holds the keyboard until every key it took is released, so that
// their releases come to it too. A key found released before the hold began (its release went to
// the host's window) is released for the layer at once, and its own release, should it come
// later, is dropped: every press the layer got ends in one release.
class CX11HeldKeys {
public:
    explicit CX11HeldKeys(Display* display) : m_display(display) {}

    // A key event that came to the window through its grabs. False when the layer has had the
    // release already; `releasedMeanwhile` gets the codes of the keys to be released for it now.
    bool Take(Window window, const XKeyEvent& event, std::vector<unsigned int>& releasedMeanwhile);
    // Every key comes to the window by itself now: no key needs the hold.
    void Forget();

private:
    void DropReleased(std::vector<unsigned int>& releasedMeanwhile);

    Display* m_display;
    bool m_holding = false;
    std::vector<unsigned int> m_held;
    std::vector<unsigned int> m_releasedEarly;
};

} // namespace Platform::X11
