// Answering other programs' requests for what the clipboard offers.
#include "Platform/Backends/X11/CX11ClipboardConnection.h"

#include "Platform/Backends/X11/X11Formats.h"
#include "Platform/Backends/X11/X11Transfers.h"

#include <X11/Xatom.h>

#include <algorithm>

namespace Platform::X11 {

// Each request gets exactly one SelectionNotify, refused ones too, so the requestor is not left
// waiting. A refusal differs only in its property, which stays None unless Answer succeeds.
void CX11ClipboardConnection::Serve(const XSelectionRequestEvent& request)
{
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = m_display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = None;
    // Old clients name no property: the target's name is used.
    const Atom property = request.property != None ? request.property : request.target;
    // A request stamped before we took the selection was meant for an earlier owner and is
    // refused: owned since 5000, one at 4990 fails and one at 5000 passes. CurrentTime on either
    // side carries no moment to compare, so it passes.
    const bool current = request.time == CurrentTime || m_ownedSince == CurrentTime || request.time >= m_ownedSince;
    if (request.selection == m_atoms.clipboard && m_owner && request.owner == m_window && current &&
        Answer(request.requestor, request.target, property, false))
        reply.property = property;
    // Sent only after Answer has written the property: the server handles one connection's
    // requests in order, so the data is there when the requestor learns of it.
    XSendEvent(m_display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
}

std::vector<Atom> CX11ClipboardConnection::OfferedTargets()
{
    std::vector<Atom> atoms;
    for (const CFormat& format : m_offered)
        for (const std::string& target : TargetsOfFormat(format.first)) {
            const Atom atom = XInternAtom(m_display, target.c_str(), False);
            // Formats may share a target name; it is listed once, at its first place, and Answer
            // likewise takes the first format that has it.
            if (std::find(atoms.begin(), atoms.end(), atom) == atoms.end())
                atoms.push_back(atom);
        }
    return atoms;
}

// True means the property was written or its transfer handed to m_outgoing, which may still hold
// pieces after the return.
bool CX11ClipboardConnection::Answer(Window requestor, Atom target, Atom property, bool nested)
{
    if (target == m_atoms.targets) {
        std::vector<Atom> atoms{m_atoms.targets, m_atoms.timestamp, m_atoms.multiple};
        const std::vector<Atom> offered = OfferedTargets();
        atoms.insert(atoms.end(), offered.begin(), offered.end());
        XChangeProperty(m_display, requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
        return true;
    }
    if (target == m_atoms.timestamp) {
        // Xlib takes format 32 data as an array of C longs, even where a long has 64 bits, so a
        // 32-bit variable would not do here.
        const long time = static_cast<long>(m_ownedSince);
        XChangeProperty(m_display, requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&time), 1);
        return true;
    }
    // A MULTIPLE inside a MULTIPLE is refused, which bounds the recursion between the two methods
    // at one level.
    if (target == m_atoms.multiple)
        return !nested && AnswerMultiple(requestor, property);
    const std::string name = NameOf(target);
    for (const CFormat& format : m_offered) {
        const std::vector<std::string> targets = TargetsOfFormat(format.first);
        if (std::find(targets.begin(), targets.end(), name) == targets.end())
            continue;
        m_outgoing.Put(requestor, property, target, ExportData(format.first, name, *format.second));
        return true;
    }
    return false;
}

// The requestor's property holds pairs of target and property; a pair that cannot be answered
// gets None as its property.
bool CX11ClipboardConnection::AnswerMultiple(Window requestor, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* bytes = nullptr;
    // The length counts 32-bit units, so at most 1024 atoms, or 512 pairs, are read. A property
    // that does not exist still returns Success, but with null bytes.
    if (XGetWindowProperty(m_display, requestor, property, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                           &after, &bytes) != Success || bytes == nullptr)
        return false;
    std::vector<Atom> pairs(reinterpret_cast<Atom*>(bytes), reinterpret_cast<Atom*>(bytes) + (format == 32 ? count : 0));
    XFree(bytes);
    // With five atoms, the pairs at 0 and 2 are answered and the fifth atom stays as it is.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
        if (pairs[i + 1] == None || !Answer(requestor, pairs[i], pairs[i + 1], true))
            pairs[i + 1] = None;
    // Written back so the requestor can tell from the None entries which conversions failed.
    XChangeProperty(m_display, requestor, property, type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(pairs.data()), static_cast<int>(pairs.size()));
    return true;
}

// The manager asks for our targets and their data, then answers the request.
void CX11ClipboardConnection::HandOver()
{
    if (!m_owner || XGetSelectionOwner(m_display, m_atoms.manager) == None)
        return;
    const std::vector<Atom> offered = OfferedTargets();
    XChangeProperty(m_display, m_window, m_atoms.property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered.data()), static_cast<int>(offered.size()));
    XConvertSelection(m_display, m_atoms.manager, m_atoms.saveTargets, m_atoms.property, m_window, m_ownedSince);
    // One deadline covers both waits: if the manager replies after 700 ms of a one-second limit,
    // the pieces have 300 ms left.
    const auto end = std::chrono::steady_clock::now() + kOwnerAnswerTime;
    XEvent event;
    // The manager's own requests arrive before its reply and are answered inside this wait. The
    // result is not looked at: after a time-out the loop below ends at once.
    WaitFor(
        [this](const XEvent& e) {
            return e.type == SelectionNotify && e.xselection.requestor == m_window &&
                   e.xselection.selection == m_atoms.manager;
        },
        event, kOwnerAnswerTime);
    // Pieces still asked for go on until the time is out.
    while (!m_outgoing.IsEmpty() && std::chrono::steady_clock::now() < end) {
        XEvent ignored;
        // Nothing matches, so each call just handles events for 20 ms before the loop looks at the
        // transfers and the deadline again.
        WaitFor([](const XEvent&) { return false; }, ignored, std::chrono::milliseconds(20));
    }
}

} // namespace Platform::X11
