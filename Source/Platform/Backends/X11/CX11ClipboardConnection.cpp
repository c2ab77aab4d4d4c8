#include "Platform/Backends/X11/CX11ClipboardConnection.h"

#include "Platform/Backends/X11/CX11ErrorTrap.h"
#include "Platform/Backends/X11/X11Transfers.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>

#include <poll.h>

#include <cstring>

namespace Platform::X11 {

std::unique_ptr<CX11ClipboardConnection> CX11ClipboardConnection::Open(COwnerChanged ownerChanged)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return nullptr;
    // None of the connection's errors goes to the process's handler, the host's.
    CX11ErrorTrap::Watch(display);
    return std::unique_ptr<CX11ClipboardConnection>(new CX11ClipboardConnection(display, std::move(ownerChanged)));
}

CX11ClipboardConnection::CX11ClipboardConnection(Display* display, COwnerChanged ownerChanged)
    : m_display(display), m_ownerChanged(std::move(ownerChanged)),
      m_wait([this](const std::function<bool(const XEvent&)>& match, XEvent& event, std::chrono::milliseconds limit) {
          return WaitFor(match, event, limit);
      }),
      m_outgoing(display)
{
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    m_window = XCreateWindow(m_display, DefaultRootWindow(m_display), -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                             CopyFromParent, CWEventMask, &attributes);
    const char* names[] = {"CLIPBOARD",         "TARGETS",      "TIMESTAMP",        "MULTIPLE",
                           "CLIPBOARD_MANAGER", "SAVE_TARGETS", "ZORVIK_CLIPBOARD", "ZORVIK_CLIPBOARD_TIME"};
    Atom atoms[8];
    XInternAtoms(m_display, const_cast<char**>(names), 8, False, atoms);
    m_atoms = CAtoms{atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5], atoms[6], atoms[7]};
    // Owner changes of other programs are told by the XFixes extension; without it, every
    // question reads the owner's targets again.
    int errors = 0;
    int events = 0;
    if (XFixesQueryExtension(m_display, &events, &errors)) {
        m_fixesEvents = events;
        XFixesSelectSelectionInput(m_display, m_window, m_atoms.clipboard,
                                   XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                       XFixesSelectionClientCloseNotifyMask);
    }
    XFlush(m_display);
}

CX11ClipboardConnection::~CX11ClipboardConnection()
{
    XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
}

int CX11ClipboardConnection::GetDescriptor() const
{
    return ConnectionNumber(m_display);
}

void CX11ClipboardConnection::ProcessEvents()
{
    m_outgoing.DropStale();
    // XPending sends what the handling asked and reads what came. Once it answers none, no
    // event waits in the library's queue, so the descriptor tells of the next one; a flush
    // after it could read one into the queue unseen, and the thread would sleep over it.
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        Handle(event);
    }
}

bool CX11ClipboardConnection::WaitFor(const std::function<bool(const XEvent&)>& match, XEvent& event,
                                      std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    XFlush(m_display);
    for (;;) {
        while (XPending(m_display) > 0) {
            XNextEvent(m_display, &event);
            if (match(event))
                return true;
            Handle(event);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd descriptor{ConnectionNumber(m_display), POLLIN, 0};
        poll(&descriptor, 1, static_cast<int>(left.count()) + 1);
    }
}

void CX11ClipboardConnection::Handle(XEvent& event)
{
    if (m_fixesEvents >= 0 && event.type == m_fixesEvents + XFixesSelectionNotify) {
        const auto& notify = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
        if (notify.selection != m_atoms.clipboard)
            return;
        // Only tells that the content changed: the loss of our ownership comes as SelectionClear.
        m_ownerChanged(m_owner);
        return;
    }
    switch (event.type) {
    case SelectionRequest:
        Serve(event.xselectionrequest);
        break;
    case SelectionClear:
        if (event.xselectionclear.selection == m_atoms.clipboard && m_owner) {
            m_owner = false;
            m_offered.clear();
            m_ownerChanged(false);
        }
        break;
    case PropertyNotify:
        if (event.xproperty.window != m_window)
            m_outgoing.TakeDeletion(event.xproperty);
        break;
    default:
        break;
    }
}

// A zero-length append to a property of our own window: the server's time comes back with its
// notification, the time a selection is taken at.
Time CX11ClipboardConnection::GetServerTime()
{
    XChangeProperty(m_display, m_window, m_atoms.timeProperty, XA_INTEGER, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    const bool told = WaitFor(
        [this](const XEvent& e) {
            return e.type == PropertyNotify && e.xproperty.window == m_window && e.xproperty.atom == m_atoms.timeProperty;
        },
        event, kOwnerAnswerTime);
    return told ? event.xproperty.time : CurrentTime;
}

bool CX11ClipboardConnection::Own()
{
    const Time time = GetServerTime();
    if (time == CurrentTime)
        return false;
    XSetSelectionOwner(m_display, m_atoms.clipboard, m_window, time);
    m_owner = XGetSelectionOwner(m_display, m_atoms.clipboard) == m_window;
    if (m_owner)
        m_ownedSince = time;
    m_offered.clear();
    return m_owner;
}

void CX11ClipboardConnection::Offer(std::vector<CFormat> formats)
{
    m_offered = std::move(formats);
}

std::string CX11ClipboardConnection::NameOf(Atom atom)
{
    std::string name;
    if (atom == None)
        return name;
    if (char* text = XGetAtomName(m_display, atom)) {
        name = text;
        XFree(text);
    }
    return name;
}

bool CX11ClipboardConnection::Read(const std::string& target, std::vector<BYTE>& data)
{
    Atom type = None;
    return ReadSelection(m_display, m_window, m_atoms.clipboard, XInternAtom(m_display, target.c_str(), False),
                         m_atoms.property, CurrentTime, m_wait, data, type);
}

bool CX11ClipboardConnection::ReadTargets(std::vector<std::string>& targets)
{
    targets.clear();
    Atom type = None;
    std::vector<BYTE> data;
    if (!ReadSelection(m_display, m_window, m_atoms.clipboard, m_atoms.targets, m_atoms.property, CurrentTime, m_wait,
                       data, type) ||
        type != XA_ATOM)
        return false;
    const std::size_t count = data.size() / sizeof(long);
    for (std::size_t i = 0; i < count; ++i) {
        long atom = 0;
        std::memcpy(&atom, data.data() + i * sizeof(long), sizeof atom);
        targets.push_back(NameOf(static_cast<Atom>(atom)));
    }
    return true;
}

} // namespace Platform::X11
