#pragma once

#include "Platform/Backends/X11/CX11OutgoingTransfers.h"
#include "Platform/DragDrop/DragDrop.h"

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Platform::X11 {

// A drag of ours over other programs' windows (XDND, version 5): the window under the pointer
// that takes drops (or its proxy) is told the drag's types and positions, its answers give the
// effect, and the data it asks for is rendered through the drag's data object, once a format,
// and sent in pieces when large.
class CX11DndSource {
public:
    // isOurs: whether a window is one of this connection's, which drags reach in the process.
    CX11DndSource(Display* display, std::function<bool(Window)> isOurs);
    ~CX11DndSource();
    CX11DndSource(const CX11DndSource&) = delete;
    CX11DndSource& operator=(const CX11DndSource&) = delete;

    // The effect the window under the point takes, as it last answered; none where no window
    // takes drops.
    DWORD DragOver(IDataObject* data, POINT point, DWORD okEffects);
    // Drops on the window the drag is over and waits for it to finish (5 s at most), the
    // connection's events handled by `pump` meanwhile: the effect it performed.
    DWORD Drop(const std::function<void(std::chrono::milliseconds)>& pump);
    void Leave();
    // The drag ended: nothing of it is kept.
    void End();

    // Events for the drag: true when taken.
    bool Handle(const XEvent& event);
    // Whether the target answered a position since last asked: the drag's loop gives the effect
    // it takes now as feedback, though the pointer stands still.
    bool HasAnswer() const { return m_answered; }
    bool TakeAnswer() { return std::exchange(m_answered, false); }

private:
    struct CAtoms {
        Atom aware, proxy, enter, position, status, leave, drop, finished, typeList, selection, copy, move, link;
    };

    // The window that takes drops under the point, and where its messages go; None when none
    // does, or when it is a proxy of our own.
    Window FindTarget(POINT point, Window& sendTo, int& version);
    void Send(Window to, Window window, Atom type, long l1, long l2, long l3, long l4);
    // Pumps the connection until `answered`, or until the deadline passed with nothing read
    // that came before it.
    void AwaitAnswer(const std::function<void(std::chrono::milliseconds)>& pump, const std::function<bool()>& answered,
                     const std::function<std::chrono::steady_clock::time_point()>& deadline);
    void Serve(const XSelectionRequestEvent& request);
    Atom ActionOf(DWORD effects) const;
    DWORD EffectOf(Atom action) const;

    Display* m_display;
    std::function<bool(Window)> m_isOurs;
    Window m_window;
    CAtoms m_atoms{};
    IDataObject* m_data = nullptr;
    std::vector<Atom> m_types;
    std::map<Atom, std::vector<BYTE>> m_rendered;
    CX11OutgoingTransfers m_outgoing;
    Window m_target = None;
    Window m_sendTo = None;
    int m_version = 0;
    bool m_waitingForStatus = false;
    bool m_positionPending = false;
    bool m_answered = false;
    POINT m_point{};
    DWORD m_okEffects = 0;
    DWORD m_effect = DROPEFFECT_NONE;
    bool m_finished = false;
    DWORD m_performed = DROPEFFECT_NONE;
    std::chrono::steady_clock::time_point m_lastHeard;
};

} // namespace Platform::X11
