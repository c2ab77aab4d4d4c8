/*
 * Carries a drag to other programs' windows through client messages. DragOver finds the window
 * under the pointer, announces the drag when that window changes and sends it positions; Drop
 * waits for the last position's answer, sends the drop and waits for the finish; End forgets the
 * drag. Answers and data requests come in through Handle, so the caller's loop and the pump given
 * to Drop have to pass events to it: it sets the effect and the flags that the other two read.
 */
#include "Platform/Backends/X11/CX11DndSource.h"

#include "Platform/Backends/X11/X11Formats.h"
#include "Platform/Backends/X11/X11Properties.h"

#include <X11/Xatom.h>

#include <algorithm>

namespace Platform::X11 {

namespace {

// Upper bound of the version spoken with a target: one that announces 3 is spoken to as 3, one
// that announces 7 as 5.
constexpr int kSourceVersion = 5;
// Drop applies this twice, first to the outstanding position and then to the target's silence
// after the drop, so a whole drop may take longer.
constexpr std::chrono::seconds kFinishLimit(5);

} // namespace

// The window is never mapped. It names us as the source in each message, holds the type list and
// owns the drag selection, which is how answers and data requests find their way back.
CX11DndSource::CX11DndSource(Display* display, std::function<bool(Window)> isOurs)
    : m_display(display), m_isOurs(std::move(isOurs)),
      m_window(XCreateWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                             CopyFromParent, 0, nullptr)),
      m_outgoing(display)
{
    // The order must match the members of CAtoms, which are filled by position below: a name
    // inserted here shifts all that follow.
    const char* names[] = {"XdndAware", "XdndProxy",    "XdndEnter",     "XdndPosition",   "XdndStatus",
                           "XdndLeave", "XdndDrop",     "XdndFinished",  "XdndTypeList",   "XdndSelection",
                           "XdndActionCopy", "XdndActionMove", "XdndActionLink"};
    Atom atoms[13];
    XInternAtoms(m_display, const_cast<char**>(names), 13, False, atoms);
    m_atoms = CAtoms{atoms[0], atoms[1], atoms[2], atoms[3], atoms[4],  atoms[5], atoms[6],
                     atoms[7], atoms[8], atoms[9], atoms[10], atoms[11], atoms[12]};
}

CX11DndSource::~CX11DndSource()
{
    XDestroyWindow(m_display, m_window);
}

// Returns the window the messages name and sets `sendTo` to the window that receives them; the two
// differ when a proxy is in use. A window manager's frame without the property is passed through,
// and the search goes on to the client inside it.
Window CX11DndSource::FindTarget(POINT point, Window& sendTo, int& version)
{
    // From the root down to the window under the point: the first that takes drops, itself or
    // through its proxy, is the one sources address.
    Window current = DefaultRootWindow(m_display);
    for (;;) {
        int x = 0;
        int y = 0;
        Window child = None;
        // The point is translated from the root at each level, so no offsets add up. A child of
        // None means that nothing lies deeper, and the search ends without a target.
        if (!XTranslateCoordinates(m_display, DefaultRootWindow(m_display), current, point.x, point.y, &x, &y, &child) ||
            child == None)
            return None;
        current = child;
        unsigned long proxy = 0;
        // With a proxy, awareness and version are read from the proxy, as it is the one that will
        // handle the messages.
        sendTo = ReadSingleItemProperty(m_display, current, m_atoms.proxy, XA_WINDOW, proxy) ? static_cast<Window>(proxy)
                                                                                          : current;
        unsigned long aware = 0;
        if (ReadSingleItemProperty(m_display, sendTo, m_atoms.aware, XA_ATOM, aware)) {
            // Our own windows take our drags in the process, not over the protocol.
            if (m_isOurs(sendTo) || m_isOurs(current))
                return None;
            // The minimum is taken before narrowing, so a huge property value cannot turn into a
            // negative version.
            version = static_cast<int>(std::min<unsigned long>(aware, kSourceVersion));
            return current;
        }
    }
}

void CX11DndSource::Send(Window to, Window window, Atom type, long l1, long l2, long l3, long l4)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = m_display;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(m_window);
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    // An empty event mask makes the server deliver the event to the client that created the
    // window, whatever it has selected.
    XSendEvent(m_display, to, False, NoEventMask, &event);
    XFlush(m_display);
}

// Returns the effect of the last answer, not of this position: the first call over a new window
// gives none, and a later one gives the effect once Handle has read the status.
DWORD CX11DndSource::DragOver(IDataObject* data, POINT point, DWORD okEffects)
{
    Window sendTo = None;
    int version = 0;
    const Window target = FindTarget(point, sendTo, version);
    // A drag is told from the last one by its data object alone. End sets m_data to null, so the
    // same object dragged again still counts as new.
    if (data != m_data) {
        // A new drag: its types, and the selection its data is asked through.
        m_data = data;
        m_rendered.clear();
        m_types.clear();
        for (UINT format : data->EnumFormats())
            for (const std::string& name : TargetsOfFormat(format)) {
                const Atom atom = XInternAtom(m_display, name.c_str(), False);
                // Two formats may lead to the same target name; it is offered once.
                if (std::find(m_types.begin(), m_types.end(), atom) == m_types.end())
                    m_types.push_back(atom);
            }
        XChangeProperty(m_display, m_window, m_atoms.typeList, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(m_types.data()), static_cast<int>(m_types.size()));
        XSetSelectionOwner(m_display, m_atoms.selection, m_window, CurrentTime);
    }
    const bool entering = target != m_target;
    if (entering) {
        // Must run before the members below are overwritten, since it addresses the old target
        // through them. It also clears the effect, so the new window does not inherit the old
        // one's answer.
        Leave();
        m_target = target;
        m_sendTo = sendTo;
        m_version = version;
        if (target == None)
            return DROPEFFECT_NONE;
        // Only three types fit in the message. With two at version 5 the first word is 0x05000000
        // and the slots hold both atoms and a zero; with four it is 0x05000001, the slots are zero
        // and the target reads the list property.
        const long more = m_types.size() > 3 ? 1 : 0;
        auto type = [&](std::size_t i) { return i < m_types.size() && more == 0 ? static_cast<long>(m_types[i]) : 0L; };
        Send(m_sendTo, m_target, m_atoms.enter, (static_cast<long>(m_version) << 24) | more, type(0), type(1), type(2));
    }
    if (m_target == None)
        return DROPEFFECT_NONE;
    // A position goes where the pointer or the effects changed: the loop asks again at each
    // answer, which must not start another round of them.
    const bool changed = entering || point.x != m_point.x || point.y != m_point.y || okEffects != m_okEffects;
    m_point = point;
    m_okEffects = okEffects;
    if (!changed)
        return m_effect & okEffects;
    // One position at a time: the next goes when the target answered the last.
    if (m_waitingForStatus) {
        // Only the newest position is kept: Handle sends m_point and m_okEffects as they stand
        // when the answer comes, and those in between are skipped.
        m_positionPending = true;
    } else {
        // Both coordinates share one word: x 100 and y 50 give 0x00640032. The mask keeps a
        // negative y from overwriting x.
        Send(m_sendTo, m_target, m_atoms.position, 0, (static_cast<long>(point.x) << 16) | (point.y & 0xFFFF),
             CurrentTime, static_cast<long>(ActionOf(okEffects)));
        m_waitingForStatus = true;
    }
    // Masked because the permitted effects may have changed since the answer: a move answered
    // earlier counts as none once only a copy is permitted.
    return m_effect & okEffects;
}

// The data object must stay valid until this returns, because Handle renders from it while the
// pump runs.
DWORD CX11DndSource::Drop(const std::function<void(std::chrono::milliseconds)>& pump)
{
    if (m_target == None)
        return DROPEFFECT_NONE;
    // The last position's answer first: it says whether the drop is taken.
    const auto end = std::chrono::steady_clock::now() + kFinishLimit;
    // Handle sends a pending position as soon as the answer to the previous one arrives and sets
    // the flag again, so this wait covers that position too. The deadline is fixed here, however
    // many answers come.
    AwaitAnswer(pump, [this] { return !m_waitingForStatus; }, [end] { return end; });
    // After a timeout the previous answer still decides; a window that never answered has none and
    // is left.
    if ((m_effect & m_okEffects) == DROPEFFECT_NONE) {
        Leave();
        return DROPEFFECT_NONE;
    }
    m_finished = false;
    m_performed = DROPEFFECT_NONE;
    Send(m_sendTo, m_target, m_atoms.drop, 0, CurrentTime, 0, 0);
    // A target still fetching the data (a large drop goes in many pieces) is not silent: the
    // limit counts from our answer to its last request or deleted piece.
    m_lastHeard = std::chrono::steady_clock::now();
    // The deadline is worked out anew each round: a data request answered 4 s after the drop moves
    // it from 5 s to 9 s.
    AwaitAnswer(pump, [this] { return m_finished; }, [this] { return m_lastHeard + kFinishLimit; });
    // Cleared without a leave message, as the drop has already ended the drag for the target; the
    // Leave in End then sends nothing.
    m_target = None;
    m_data = nullptr;
    return m_finished ? m_performed & m_okEffects : DROPEFFECT_NONE;
}

void CX11DndSource::AwaitAnswer(const std::function<void(std::chrono::milliseconds)>& pump,
                                const std::function<bool()>& answered,
                                const std::function<std::chrono::steady_clock::time_point()>& deadline)
{
    // Each round is judged by the time before its events were read: a thread that did not run
    // until past the deadline (a loaded machine) still reads an answer that came within it.
    while (!answered()) {
        const auto now = std::chrono::steady_clock::now();
        pump(std::chrono::milliseconds(20));
        // With a 5 s limit, a round begun at 4.9 s whose pump returns at 8 s is followed by
        // another round instead of giving up.
        if (!answered() && now >= deadline())
            return;
    }
}

// Works without a target too: it then only resets the state of the conversation.
void CX11DndSource::Leave()
{
    if (m_target != None)
        Send(m_sendTo, m_target, m_atoms.leave, 0, 0, 0, 0);
    m_target = None;
    m_answered = false;
    m_effect = DROPEFFECT_NONE;
    m_waitingForStatus = false;
    m_positionPending = false;
}

void CX11DndSource::End()
{
    // We stay owner of the selection, but with the data object and the rendered formats gone,
    // Serve refuses later requests.
    Leave();
    m_data = nullptr;
    m_rendered.clear();
    m_types.clear();
    m_outgoing.Clear();
}

bool CX11DndSource::Handle(const XEvent& event)
{
    if (event.type == SelectionRequest && event.xselectionrequest.owner == m_window) {
        Serve(event.xselectionrequest);
        // The target waits while the data is rendered: its silence counts from the answer.
        m_lastHeard = std::chrono::steady_clock::now();
        return true;
    }
    if (event.type == PropertyNotify) {
        const bool taken = m_outgoing.TakeDeletion(event.xproperty);
        m_outgoing.DropStale();
        if (taken) {
            m_lastHeard = std::chrono::steady_clock::now();
            XFlush(m_display);
        }
        return taken;
    }
    if (event.type != ClientMessage || event.xclient.window != m_window)
        return false;
    const XClientMessageEvent& message = event.xclient;
    // A late answer from a window already left names that window and is not taken for the current
    // one's.
    if (message.message_type == m_atoms.status && static_cast<Window>(message.data.l[0]) == m_target) {
        m_effect = (message.data.l[1] & 1) != 0 ? EffectOf(static_cast<Atom>(message.data.l[4])) : DROPEFFECT_NONE;
        m_waitingForStatus = false;
        m_answered = true;
        // The pending position takes the place of the answered one, so there is still at most one
        // without an answer.
        if (m_positionPending) {
            m_positionPending = false;
            Send(m_sendTo, m_target, m_atoms.position, 0, (static_cast<long>(m_point.x) << 16) | (m_point.y & 0xFFFF),
                 CurrentTime, static_cast<long>(ActionOf(m_okEffects)));
            m_waitingForStatus = true;
        }
        return true;
    }
    if (message.message_type == m_atoms.finished) {
        m_finished = true;
        // Before version 5 the message carries no result, so the effect of the last status stands
        // for what was performed.
        const bool accepted = m_version < 5 || (message.data.l[1] & 1) != 0;
        m_performed = accepted ? (m_version < 5 ? m_effect : EffectOf(static_cast<Atom>(message.data.l[2])))
                               : DROPEFFECT_NONE;
        return true;
    }
    return false;
}

// Each format is rendered once through the data object, when first asked for.
void CX11DndSource::Serve(const XSelectionRequestEvent& request)
{
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = m_display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    // None tells the requestor that it was refused; it stays so for an unknown format or a failed
    // rendering.
    reply.property = None;
    // Old requestors may give no property; by convention the target's name then serves as the
    // property.
    const Atom property = request.property != None ? request.property : request.target;
    // Only successes are kept, so a format that failed to render is tried again at the next
    // request.
    auto rendered = m_rendered.find(request.target);
    if (rendered == m_rendered.end() && m_data != nullptr) {
        char* name = XGetAtomName(m_display, request.target);
        const std::string target = name != nullptr ? name : "";
        if (name != nullptr)
            XFree(name);
        const UINT format = FormatOfTarget(target);
        std::vector<BYTE> data;
        if (format != 0 && SUCCEEDED(m_data->GetData(format, data)))
            rendered = m_rendered.emplace(request.target, ExportData(format, target, data)).first;
    }
    if (rendered != m_rendered.end()) {
        // Has to come before the notification, on which the requestor goes to read the property.
        m_outgoing.Put(request.requestor, property, request.target, rendered->second);
        reply.property = property;
    }
    XSendEvent(m_display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(m_display);
}

Atom CX11DndSource::ActionOf(DWORD effects) const
{
    // The protocol names one action, so copy wins over move and move over link: copy and move
    // together suggest a copy.
    if ((effects & DROPEFFECT_COPY) != 0)
        return m_atoms.copy;
    if ((effects & DROPEFFECT_MOVE) != 0)
        return m_atoms.move;
    if ((effects & DROPEFFECT_LINK) != 0)
        return m_atoms.link;
    return None;
}

DWORD CX11DndSource::EffectOf(Atom action) const
{
    if (action == m_atoms.move)
        return DROPEFFECT_MOVE;
    if (action == m_atoms.link)
        return DROPEFFECT_LINK;
    // An action other than these, None included, counts as a copy.
    return DROPEFFECT_COPY;
}

} // namespace Platform::X11
