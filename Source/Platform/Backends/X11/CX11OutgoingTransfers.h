#pragma once

#include "Platform/Win32/Types.h"

#include <X11/Xlib.h>

#include <chrono>
#include <vector>

namespace Platform::X11 {

// Answers to selection requests put on the requestors' properties, as the clipboard and drags
// give them: whole when small, else in INCR pieces, the next each time the requestor deletes
// the last; the empty piece ends it. A requestor that stops taking pieces is given up.
class CX11OutgoingTransfers {
public:
    static constexpr std::size_t kLargestProperty = 256u << 10;
    static constexpr std::size_t kPiece = 64u << 10;

    explicit CX11OutgoingTransfers(Display* display) : m_display(display) {}

    void Put(Window requestor, Atom property, Atom type, std::vector<BYTE> data);
    // A property deleted on a requestor's window: true when it was one of ours, its next piece
    // sent.
    bool TakeDeletion(const XPropertyEvent& event);
    // Lets go of those whose requestor took no piece for five seconds.
    void DropStale();
    bool IsEmpty() const { return m_transfers.empty(); }
    void Clear() { m_transfers.clear(); }

private:
    struct CTransfer {
        Window requestor;
        Atom property;
        Atom type;
        std::vector<BYTE> data;
        std::size_t offset = 0;
        std::chrono::steady_clock::time_point lastMove;
    };

    Display* m_display;
    std::vector<CTransfer> m_transfers;
};

} // namespace Platform::X11
