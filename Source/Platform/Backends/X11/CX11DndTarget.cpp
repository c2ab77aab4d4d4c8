/*
 * Turns the protocol messages of other programs' drags into calls on the drop targets registered
 * for our windows. Enter starts the drag's record and hands its types to the data object, Position
 * finds the target under the pointer and answers with an effect, and Drop delivers the data and
 * reports the result. The record in m_drag ties these together: Position and Drop ignore a source
 * that did not enter, and answers can be sent only while the record exists.
 */
#include "Platform/Backends/X11/CX11DndTarget.h"

#include "Platform/Backends/X11/X11Keys.h"
#include "Platform/Backends/X11/X11Pointer.h"

#include <X11/Xatom.h>

#include <cstring>

namespace Platform::X11 {

namespace {

constexpr long kTargetVersion = 5;
constexpr std::chrono::seconds kSilentSourceLimit(30);

} // namespace

// m_window is declared before m_proxies and m_data in the class, so it exists by the time both are
// built with it; keep that order.
CX11DndTarget::CX11DndTarget(Display* display, CClock now)
    : m_display(display), m_now(std::move(now)),
      m_window(XCreateWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                             CopyFromParent, 0, nullptr)),
      m_proxies(display, m_window, kTargetVersion), m_data(display, m_window)
{
    // The order must match the members of CAtoms, filled by position below.
    const char* names[] = {"XdndAware", "XdndProxy",    "XdndEnter",      "XdndPosition",   "XdndStatus",     "XdndLeave",
                           "XdndDrop",  "XdndFinished", "XdndTypeList",   "XdndActionCopy", "XdndActionMove", "XdndActionLink"};
    Atom atoms[12];
    XInternAtoms(m_display, const_cast<char**>(names), 12, False, atoms);
    m_atoms = CAtoms{atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5], atoms[6], atoms[7], atoms[8], atoms[9],
                     atoms[10], atoms[11]};
    // Our window reads the dragged data (its property changes tell the pieces), and a proxy
    // names itself as the protocol asks.
    XSelectInput(m_display, m_window, PropertyChangeMask);
    XChangeProperty(m_display, m_window, m_atoms.proxy, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&m_window), 1);
    MarkAware(m_window, false);
}

CX11DndTarget::~CX11DndTarget()
{
    // The proxies go while our window still exists, so no host window is left pointing sources to
    // a destroyed one.
    m_proxies.TakeBackAll();
    XDestroyWindow(m_display, m_window);
}

void CX11DndTarget::MarkAware(Window window, bool inHost)
{
    // A long although the property has 32-bit items: Xlib takes format 32 data as an array of
    // longs.
    const long version = kTargetVersion;
    XChangeProperty(m_display, window, m_atoms.aware, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&version), 1);
    if (inHost)
        m_proxies.Add(window);
}

void CX11DndTarget::Forget(Window window)
{
    m_proxies.Remove(window);
}

bool CX11DndTarget::Handle(const XClientMessageEvent& event)
{
    const Atom type = event.message_type;
    if (type == m_atoms.enter)
        Enter(event);
    else if (type == m_atoms.position)
        Position(event);
    else if (type == m_atoms.drop)
        Drop(event);
    else if (type == m_atoms.leave)
        Leave();
    else
        return false;
    return true;
}

// Bit 0 of the second word says where the types are: set, in a property on the source's window;
// clear, in the message's last three words, where zero marks an unused slot.
std::vector<std::string> CX11DndTarget::TypesOf(const XClientMessageEvent& event)
{
    std::vector<Atom> atoms;
    const Window source = static_cast<Window>(event.data.l[0]);
    if ((event.data.l[1] & 1) != 0) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // The length counts 32-bit units, so up to 4096 types are read. A missing property also
        // returns Success, but with type None, and leaves the list empty.
        if (XGetWindowProperty(m_display, source, m_atoms.typeList, 0, 4096, False, XA_ATOM, &type, &format, &count,
                               &after, &data) == Success && type == XA_ATOM && format == 32)
            atoms.assign(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
        if (data != nullptr)
            XFree(data);
    } else {
        for (int i = 2; i <= 4; ++i)
            if (event.data.l[i] != 0)
                atoms.push_back(static_cast<Atom>(event.data.l[i]));
    }
    std::vector<std::string> types;
    // An atom the server has no name for is left out.
    for (Atom atom : atoms)
        if (char* name = XGetAtomName(m_display, atom)) {
            types.emplace_back(name);
            XFree(name);
        }
    return types;
}

// No drop target is called yet, as the message gives no position; the first Position does that.
void CX11DndTarget::Enter(const XClientMessageEvent& event)
{
    // A new drag ends whatever the last one left.
    Leave();
    CDrag drag;
    drag.source = static_cast<Window>(event.data.l[0]);
    drag.addressed = event.window;
    // The version is in the top byte: 0x05000001 gives 5, its low bit being the type list flag.
    drag.version = static_cast<int>((static_cast<unsigned long>(event.data.l[1]) >> 24) & 0xFF);
    drag.last = m_now();
    m_data.Begin(TypesOf(event));
    m_drag = drag;
}

IDropTarget* CX11DndTarget::CurrentTarget() const
{
    // The drop target is looked up by its window each time; no pointer to it is kept between
    // messages.
    return m_drag && m_drag->window != nullptr ? GetDropTarget(m_drag->window) : nullptr;
}

void CX11DndTarget::Position(const XClientMessageEvent& event)
{
    if (!m_drag || static_cast<Window>(event.data.l[0]) != m_drag->source)
        return;
    m_drag->last = m_now();
    m_drag->addressed = event.window;
    // Unpacks root coordinates from one word: 0x00640032 is x 100, y 50.
    m_drag->point = POINT{static_cast<int>((event.data.l[2] >> 16) & 0xFFFF), static_cast<int>(event.data.l[2] & 0xFFFF)};
    // Version 0 messages carry no timestamp.
    if (m_drag->version >= 1)
        m_data.SetTime(static_cast<Time>(event.data.l[3]));
    const DWORD allowed = EffectsOf(static_cast<Atom>(event.data.l[4]));
    const DWORD keys = PointerKeys();
    HWND window = nullptr;
    IDropTarget* found = FindDropTargetAt(m_drag->point, &window);
    IDropTarget* current = CurrentTarget();
    DWORD effect = allowed;
    // The window is compared as well as the target, so one object registered on two windows gets a
    // leave and an enter when the pointer crosses between them.
    if (found != current || window != m_drag->window) {
        if (current != nullptr)
            current->DragLeave();
        // Stored even if DragEnter fails: further positions over the same window then go to
        // DragOver and do not enter again.
        m_drag->window = window;
        if (found == nullptr || !SUCCEEDED(found->DragEnter(&m_data, keys, m_drag->point, &effect)))
            effect = DROPEFFECT_NONE;
    } else if (current == nullptr || !SUCCEEDED(current->DragOver(keys, m_drag->point, &effect))) {
        effect = DROPEFFECT_NONE;
    }
    // An effect the source did not allow is dropped: a move answered to a suggested copy becomes
    // none.
    effect &= allowed;
    // A target that could not see the data yet is asked again at the drop, with the data: the
    // source is told it may drop.
    if (effect == DROPEFFECT_NONE && found != nullptr && m_data.WasRefused())
        effect = allowed & DROPEFFECT_COPY;
    // Drop hands the data over only if this is not none.
    m_drag->effect = effect;
    // Accepted or not, positions keep coming while the pointer moves over us.
    Send(m_drag->source, m_atoms.status, (effect != DROPEFFECT_NONE ? 1 : 0) | 2, 0, 0,
         static_cast<long>(ActionOf(effect)));
}

void CX11DndTarget::Drop(const XClientMessageEvent& event)
{
    if (!m_drag || static_cast<Window>(event.data.l[0]) != m_drag->source)
        return;
    m_drag->addressed = event.window;
    // The data is fetched as of the drop: what the positions peeked at goes.
    m_data.BeginDrop(m_drag->version >= 1 ? static_cast<Time>(event.data.l[2]) : CurrentTime);
    IDropTarget* current = CurrentTarget();
    DWORD effect = DROPEFFECT_NONE;
    // The last answer decides. A target that had refused gets DragLeave instead, so that its
    // DragEnter does not stay open.
    if (current != nullptr && m_drag->effect != DROPEFFECT_NONE) {
        // The target starts from the effect last answered and may replace it with the one it
        // performed.
        effect = m_drag->effect;
        if (!SUCCEEDED(current->Drop(&m_data, PointerKeys(), m_drag->point, &effect)))
            effect = DROPEFFECT_NONE;
    } else if (current != nullptr) {
        current->DragLeave();
    }
    // Finished goes in every case, a fetch that failed too: the source waits for it.
    Send(m_drag->source, m_atoms.finished, effect != DROPEFFECT_NONE ? 1 : 0, static_cast<long>(ActionOf(effect)), 0, 0);
    // Only after the answer, since Send reads the addressed window from the drag.
    m_drag.reset();
    m_data.Begin({});
}

void CX11DndTarget::Leave()
{
    // The target is found through the drag's record, so it has to be told before the record is
    // reset. Without a drag this only empties the data.
    if (IDropTarget* current = CurrentTarget())
        current->DragLeave();
    m_drag.reset();
    m_data.Begin({});
}

void CX11DndTarget::EndStaleDrag()
{
    // Enter and Position renew the time, so a source that keeps sending positions is never cut
    // off.
    if (m_drag && m_now() - m_drag->last > kSilentSourceLimit)
        Leave();
}

// Needs a drag in progress: it reads m_drag without checking.
void CX11DndTarget::Send(Window to, Atom type, long l1, long l2, long l3, long l4)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = m_display;
    event.xclient.window = to;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    // Behind a proxy this is the host's window, not ours; the source recognises its target by it.
    event.xclient.data.l[0] = static_cast<long>(m_drag->addressed);
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    XSendEvent(m_display, to, False, NoEventMask, &event);
    XFlush(m_display);
}

Atom CX11DndTarget::ActionOf(DWORD effect) const
{
    if ((effect & DROPEFFECT_COPY) != 0)
        return m_atoms.copy;
    if ((effect & DROPEFFECT_MOVE) != 0)
        return m_atoms.move;
    if ((effect & DROPEFFECT_LINK) != 0)
        return m_atoms.link;
    return None;
}

// The source suggests one action; a copy is always allowed, as sources take it.
DWORD CX11DndTarget::EffectsOf(Atom action) const
{
    // Allowing a copy beside the suggested move lets a target that only copies still accept the
    // drag.
    if (action == m_atoms.move)
        return DROPEFFECT_MOVE | DROPEFFECT_COPY;
    if (action == m_atoms.link)
        return DROPEFFECT_LINK | DROPEFFECT_COPY;
    return DROPEFFECT_COPY;
}

DWORD CX11DndTarget::PointerKeys()
{
    // The keys and buttons are asked from the server at each message, as none are read from the
    // message itself.
    CPointerQuery pointer;
    QueryPointer(m_display, DefaultRootWindow(m_display), pointer);
    return GetMouseKeyState(pointer.state);
}

} // namespace Platform::X11
