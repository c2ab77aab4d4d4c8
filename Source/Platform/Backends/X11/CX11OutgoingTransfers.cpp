/*
 * Sends selection data into requestors' properties. Put writes small data outright and queues
 * larger data; TakeDeletion, fed property events, advances the matching queued transfer by one
 * piece, and DropStale prunes the queue when called.
 */
#include "Platform/Backends/X11/CX11OutgoingTransfers.h"

#include <X11/Xatom.h>

#include <algorithm>

namespace Platform::X11 {

namespace {

constexpr std::chrono::seconds kIdleLimit(5);

} // namespace

void CX11OutgoingTransfers::Put(Window requestor, Atom property, Atom type, std::vector<BYTE> data)
{
    if (data.size() <= kLargestProperty) {
        XChangeProperty(m_display, requestor, property, type, 8, PropModeReplace, data.data(),
                        static_cast<int>(data.size()));
        return;
    }
    // Too large for one request: the size now, the pieces as the requestor deletes each.
    XSelectInput(m_display, requestor, PropertyChangeMask);
    // Xlib reads format 32 data as an array of longs, even where a long has 64 bits.
    const long size = static_cast<long>(data.size());
    XChangeProperty(m_display, requestor, property, XInternAtom(m_display, "INCR", False), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&size), 1);
    m_transfers.push_back(CTransfer{requestor, property, type, std::move(data), 0, std::chrono::steady_clock::now()});
}

bool CX11OutgoingTransfers::TakeDeletion(const XPropertyEvent& event)
{
    // Writing a piece raises an event too, as a new value; answering that would overwrite a piece
    // not yet read.
    if (event.state != PropertyDelete)
        return false;
    auto found = std::find_if(m_transfers.begin(), m_transfers.end(), [&](const CTransfer& transfer) {
        return transfer.requestor == event.window && transfer.property == event.atom;
    });
    if (found == m_transfers.end())
        return false;
    // For 300 KiB, five deletions, the first being of the INCR size, send four pieces of 64 KiB
    // and one of 44; the sixth sends zero bytes.
    const std::size_t size = std::min(kPiece, found->data.size() - found->offset);
    XChangeProperty(m_display, found->requestor, found->property, found->type, 8, PropModeReplace,
                    found->data.data() + found->offset, static_cast<int>(size));
    found->offset += size;
    found->lastMove = std::chrono::steady_clock::now();
    if (size == 0)
        m_transfers.erase(found);
    return true;
}

void CX11OutgoingTransfers::DropStale()
{
    const auto now = std::chrono::steady_clock::now();
    // Put stamps lastMove too, so a requestor that never starts also expires.
    m_transfers.erase(std::remove_if(m_transfers.begin(), m_transfers.end(),
                                     [&](const CTransfer& transfer) { return now - transfer.lastMove > kIdleLimit; }),
                      m_transfers.end());
}

} // namespace Platform::X11
