/*
 * Plays the other side of clipboard and drag-and-drop exchanges, so that tests can check them
 * against plain Xlib calls. A background thread drains the owner connection and answers from the
 * state that the public methods set, with one mutex guarding both that connection and the state.
 * Reads go over the second connection on the calling thread without the lock, so the peer can even
 * read a selection it owns itself. As a drop target it runs entirely on the background thread:
 * Enter, Position, Drop, two reads of the data, then Finished.
 */
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace X11Tests {

// Another program on the display, with no toolkit: a connection that owns a selection and
// answers requests for it on a thread of its own, and a second connection that reads the
// CLIPBOARD selection as the calling thread asks, as a text editor pastes.
class CX11SelectionPeer {
public:
    // The thread starts last, once both windows exist, since it works on the owner connection at
    // once. If either connection fails, no window is made and no thread runs; IsConnected tells
    // the caller.
    CX11SelectionPeer() : m_owner(XOpenDisplay(nullptr)), m_reader(XOpenDisplay(nullptr))
    {
        if (m_owner == nullptr || m_reader == nullptr)
            return;
        m_ownerWindow = MakeWindow(m_owner);
        m_readerWindow = MakeWindow(m_reader);
        m_thread = std::thread([this] { Serve(); });
    }
    ~CX11SelectionPeer()
    {
        // The thread must have ended before its connection is closed under it. It looks at the
        // flag between polls of at most 10 ms, so the join is short when no events are left to
        // handle.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_owner != nullptr)
            XCloseDisplay(m_owner);
        if (m_reader != nullptr)
            XCloseDisplay(m_reader);
    }
    CX11SelectionPeer(const CX11SelectionPeer&) = delete;
    CX11SelectionPeer& operator=(const CX11SelectionPeer&) = delete;

    bool IsConnected() const { return m_owner != nullptr && m_reader != nullptr; }

    // Takes the selection with these targets and bytes; a mute owner never answers.
    void OwnSelection(const char* selection, const std::map<std::string, std::string>& targets, bool mute = false)
    {
        {
            // The answers are in place before the ownership is taken, so that no request finds the
            // old ones. This block ends before Own is called because Own locks the same mutex,
            // which cannot be locked twice by one thread.
            std::lock_guard lock(m_mutex);
            m_targets = targets;
            m_mute = mute;
        }
        Own(selection);
    }
    // Bytes that the owner sends as INCR pieces of 64 KiB that never end.
    static constexpr const char* kEndless = "<endless>";

    // Refuses every request for its selection until it has sent XdndDrop, as a source that
    // gives its data out only once dropped.
    void AnswerOnlyAfterDrop()
    {
        std::lock_guard lock(m_mutex);
        // Applies to requests for whatever selection the peer owns, TARGETS included.
        // SendClientMessage lifts it when it sends an XdndDrop.
        m_onlyAfterDrop = true;
    }
    // The times of the requests for its selection's data, in order.
    std::vector<Time> GetRequestTimes()
    {
        std::lock_guard lock(m_mutex);
        return m_requestTimes;
    }

    void OwnClipboard(const std::map<std::string, std::string>& targets, bool mute = false)
    {
        OwnSelection("CLIPBOARD", targets, mute);
    }
    Window GetWindow() const { return m_ownerWindow; }
    Atom GetAtom(const char* name) { return XInternAtom(m_reader, name, False); }

    // Shows a top-level window that takes drops (XDND 5) there: it accepts every position as a
    // copy and, at the drop, reads the wanted type twice before it says it is finished.
    void BecomeDropTarget(int x, int y, int width, int height, const char* wanted)
    {
        std::lock_guard lock(m_mutex);
        m_wanted = wanted;
        XSetWindowAttributes attributes{};
        // Keeps a window manager from moving or reparenting the window, so that it is found at the
        // given place directly under the root.
        attributes.override_redirect = True;
        // Large data arrives as new values of a property on this window; without this mask the
        // thread would get no note of the pieces.
        attributes.event_mask = PropertyChangeMask;
        m_dropWindow = XCreateWindow(m_owner, DefaultRootWindow(m_owner), x, y, width, height, 0, CopyFromParent,
                                     InputOutput, CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
        // Xlib takes items of format 32 as longs, whatever the size of a long, so the version must
        // not be an int.
        const long version = 5;
        XChangeProperty(m_owner, m_dropWindow, XInternAtom(m_owner, "XdndAware", False), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&version), 1);
        XMapRaised(m_owner, m_dropWindow);
        // On return the server has handled the mapping, so a drag from another connection can find
        // the window.
        XSync(m_owner, False);
    }
    // What the drop target saw: the types of the last Enter, each piece of data read, a Leave.
    std::vector<std::string> GetEnteredTypes()
    {
        std::lock_guard lock(m_mutex);
        return m_enteredTypes;
    }
    std::vector<std::string> GetDropped()
    {
        std::lock_guard lock(m_mutex);
        return m_dropped;
    }
    bool WasLeft() const { return m_left; }
    // Whether a drop's data came in INCR pieces.
    bool WasDroppedInPieces() const { return m_droppedInPieces; }

    // Sends a client message of the drag and drop protocol to the window, naming `window`.
    void SendClientMessage(Window to, Window window, const char* type, long l0, long l1, long l2, long l3, long l4)
    {
        std::lock_guard lock(m_mutex);
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_owner, type, False);
        event.xclient.format = 32;
        const long data[] = {l0, l1, l2, l3, l4};
        std::copy(std::begin(data), std::end(data), event.xclient.data.l);
        XSendEvent(m_owner, to, False, NoEventMask, &event);
        XFlush(m_owner);
        // Set under the same lock as the sending: by the time the thread handles a request that
        // the drop caused, the flag is already true. It stays true for later requests too.
        m_dropSent = m_dropSent || std::string(type) == "XdndDrop";
    }
    // The client messages the owner's window got, of that type, in order.
    std::vector<XClientMessageEvent> GetClientMessages(const char* type)
    {
        // Messages to the drop window are not found here, as Serve hands those to TakeDrag. The
        // list is not emptied by the call, so a second call returns the earlier messages again.
        std::lock_guard lock(m_mutex);
        std::vector<XClientMessageEvent> found;
        const Atom atom = XInternAtom(m_owner, type, False);
        for (const XClientMessageEvent& message : m_messages)
            if (message.message_type == atom)
                found.push_back(message);
        return found;
    }
    // Becomes the clipboard manager: asked to SAVE_TARGETS, it notes it and says done.
    void BecomeClipboardManager() { Own("CLIPBOARD_MANAGER"); }
    bool WasAskedToSave() const { return m_askedToSave; }

    // The target of CLIPBOARD as its owner gives it, INCR pieces joined; nothing when refused
    // or not answered within a minute (a bound that only ends a wait for what never comes).
    std::optional<std::string> Read(const std::string& target)
    {
        const Atom property = XInternAtom(m_reader, "PEER_DATA", False);
        XConvertSelection(m_reader, XInternAtom(m_reader, "CLIPBOARD", False), XInternAtom(m_reader, target.c_str(), False),
                          property, m_readerWindow, CurrentTime);
        XEvent event;
        // An owner refuses by answering with the property None, which gives the same result as no
        // answer.
        if (!WaitFor(m_reader, SelectionNotify, event) || event.xselection.property == None)
            return std::nullopt;
        // The notes of the property's earlier values go, so that only the pieces' count.
        XSync(m_reader, False);
        while (XCheckTypedEvent(m_reader, PropertyNotify, &event)) {
        }
        Atom type = None;
        // Taking the property also deletes it, which tells an INCR owner to send its first piece.
        // The older notes therefore have to be dropped before this call; dropping them after it
        // could lose the note of that piece.
        std::string data = TakeProperty(property, type);
        if (type != XInternAtom(m_reader, "INCR", False))
            return data;
        // What was read so far is the owner's size hint, not content.
        data.clear();
        for (;;) {
            // The wait starts anew for each piece, so a long transfer may take more than a minute
            // in total as long as its pieces keep coming.
            if (!WaitForNewValue(property))
                return std::nullopt;
            // Each taking asks for the next piece through the deletion; a piece of no bytes marks
            // the end.
            const std::string piece = TakeProperty(property, type);
            if (piece.empty())
                return data;
            data += piece;
        }
    }
    // Several targets of CLIPBOARD in one request (MULTIPLE): each one's data, nothing where the
    // owner refused it.
    std::vector<std::optional<std::string>> ReadMultiple(const std::vector<std::string>& targets)
    {
        // The request is a flat list of target and property in turn, so two targets make four
        // atoms. Each target gets a property of its own, so that the answers do not overwrite each
        // other.
        std::vector<Atom> pairs;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            pairs.push_back(XInternAtom(m_reader, targets[i].c_str(), False));
            pairs.push_back(XInternAtom(m_reader, ("PEER_MULTIPLE_" + std::to_string(i)).c_str(), False));
        }
        const Atom property = XInternAtom(m_reader, "PEER_MULTIPLE", False);
        XChangeProperty(m_reader, m_readerWindow, property, XInternAtom(m_reader, "ATOM_PAIR", False), 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(pairs.data()),
                        static_cast<int>(pairs.size()));
        XConvertSelection(m_reader, XInternAtom(m_reader, "CLIPBOARD", False), XInternAtom(m_reader, "MULTIPLE", False),
                          property, m_readerWindow, CurrentTime);
        XEvent event;
        std::vector<std::optional<std::string>> answers;
        // An empty list means that the request as a whole failed, unlike an empty entry, which
        // means that one target was refused.
        if (!WaitFor(m_reader, SelectionNotify, event) || event.xselection.property == None)
            return answers;
        Atom type = None;
        const std::string answered = TakeProperty(property, type);
        // Only whole pairs are read. With four longs, i = 0 looks at item 1 and i = 1 at item 3; i
        // = 2 would need item 5 and ends the loop.
        for (std::size_t i = 0; 2 * i + 1 < answered.size() / sizeof(long); ++i) {
            long named = 0;
            std::memcpy(&named, answered.data() + (2 * i + 1) * sizeof(long), sizeof named);
            // The owner writes the list back with None in place of the property for a target it
            // could not convert.
            if (named == None)
                answers.emplace_back(std::nullopt);
            else
                answers.emplace_back(TakeProperty(static_cast<Atom>(named), type));
        }
        return answers;
    }
    std::vector<std::string> ReadTargets()
    {
        std::vector<std::string> names;
        const std::optional<std::string> atoms = Read("TARGETS");
        // The atoms come as the raw bytes of longs, so the step is sizeof(long), and a rest
        // shorter than that is left out. A refused request gives an empty list.
        for (std::size_t at = 0; atoms && at + sizeof(long) <= atoms->size(); at += sizeof(long)) {
            long atom = 0;
            std::memcpy(&atom, atoms->data() + at, sizeof atom);
            char* name = XGetAtomName(m_reader, static_cast<Atom>(atom));
            names.emplace_back(name != nullptr ? name : "");
            XFree(name);
        }
        return names;
    }

private:
    static Window MakeWindow(Display* display)
    {
        XSetWindowAttributes attributes{};
        // The reader's window needs this to hear of new INCR pieces; WaitForNewValue lives on
        // these notes.
        attributes.event_mask = PropertyChangeMask;
        const Window window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, CopyFromParent,
                                            InputOnly, CopyFromParent, CWEventMask, &attributes);
        // The window must exist on the server before its id is used from another connection.
        XSync(display, False);
        return window;
    }

    void Own(const char* selection)
    {
        std::lock_guard lock(m_mutex);
        XSetSelectionOwner(m_owner, XInternAtom(m_owner, selection, False), m_ownerWindow, CurrentTime);
        // Waits until the server has handled the change, so that a request made after the return
        // from any connection goes to the new owner.
        XSync(m_owner, False);
    }

    bool WaitFor(Display* display, int type, XEvent& event)
    {
        // The steady clock keeps the bound right when the system time is changed meanwhile.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            // Takes out the first event of the wanted type and leaves others queued. It also sends
            // buffered requests when it finds none, so the request being waited for does go out
            // before the poll.
            if (XCheckTypedEvent(display, type, &event))
                return true;
            pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
            poll(&descriptor, 1, 10);
        }
        return false;
    }
    bool WaitForNewValue(Atom property)
    {
        XEvent event;
        // Notes of other properties and of deletions are thrown away; the deletions include those
        // that TakeProperty itself causes.
        while (WaitFor(m_reader, PropertyNotify, event))
            if (event.xproperty.atom == property && event.xproperty.state == PropertyNewValue)
                return true;
        return false;
    }
    // The property's bytes (longs for format 32), deleted.
    std::string TakeProperty(Atom property, Atom& type)
    {
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* bytes = nullptr;
        std::string data;
        // The length counts units of four bytes, so about 512 MiB fit in one read. The property is
        // deleted only when nothing of it remains unread. For a property that does not exist the
        // type comes back as None and the data empty.
        if (XGetWindowProperty(m_reader, m_readerWindow, property, 0, 0x7FFFFFF, True, AnyPropertyType, &type, &format,
                               &count, &after, &bytes) == Success && bytes != nullptr) {
            // The count is in items, not bytes, and Xlib hands 32-bit items over as longs: three
            // atoms give 24 bytes where a long has eight.
            data.assign(reinterpret_cast<char*>(bytes), count * (format == 8 ? 1 : format == 16 ? sizeof(short) : sizeof(long)));
            XFree(bytes);
        }
        return data;
    }

    void Serve()
    {
        while (!m_stop) {
            // Held while the queue is drained, so the handlers called below run under the lock and
            // must not take it themselves.
            std::unique_lock lock(m_mutex);
            while (XPending(m_owner) > 0) {
                XEvent event;
                XNextEvent(m_owner, &event);
                if (event.type == SelectionRequest)
                    Answer(event.xselectionrequest);
                else if (event.type == ClientMessage && event.xclient.window == m_dropWindow && m_dropWindow != None)
                    TakeDrag(event.xclient);
                else if (event.type == ClientMessage)
                    m_messages.push_back(event.xclient);
                else if (event.type == SelectionNotify && event.xselection.requestor == m_dropWindow)
                    TakeDropped(event.xselection);
                else if (event.type == PropertyNotify && event.xproperty.window == m_endless.requestor &&
                         event.xproperty.atom == m_endless.property && event.xproperty.state == PropertyDelete)
                    SendEndlessPiece();
                else if (event.type == PropertyNotify && event.xproperty.window == m_dropWindow && m_piecesComing &&
                         event.xproperty.state == PropertyNewValue)
                    TakeDroppedPiece(event.xproperty.atom);
            }
            // Released before the wait, or the calling thread's methods could hardly get in.
            lock.unlock();
            pollfd descriptor{ConnectionNumber(m_owner), POLLIN, 0};
            // The short timeout is needed for more than the stop flag: an XSync on the calling
            // thread may already have read events into Xlib's queue, and then the descriptor shows
            // nothing although XPending would find them.
            poll(&descriptor, 1, 10);
        }
    }
    void Answer(const XSelectionRequestEvent& request)
    {
        // Noted before any decision to answer, so requests that are ignored or refused count as
        // well. Asking for TARGETS reads no data and is left out.
        if (request.target != XInternAtom(m_owner, "TARGETS", False))
            m_requestTimes.push_back(request.time);
        if (m_mute)
            return;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        // Refusal is the default: a branch that provides something sets the property, and a target
        // that is not on offer falls through with None.
        reply.property = None;
        char* name = XGetAtomName(m_owner, request.target);
        const std::string target = name != nullptr ? name : "";
        XFree(name);
        if (m_onlyAfterDrop && !m_dropSent) {
            // Refused: the property stays None.
        } else if (request.selection == XInternAtom(m_owner, "CLIPBOARD_MANAGER", False)) {
            // Once set, the flag stays. Every request to the manager gets the done answer, but
            // only SAVE_TARGETS is noted, and no data is written to the property.
            m_askedToSave = m_askedToSave || target == "SAVE_TARGETS";
            reply.property = request.property;
        } else if (target == "TARGETS") {
            // TARGETS itself comes first, then the offered names in the map's order: an offer of
            // UTF8_STRING and STRING is listed as TARGETS, STRING, UTF8_STRING.
            std::vector<Atom> atoms{request.target};
            for (const auto& [offered, bytes] : m_targets)
                atoms.push_back(XInternAtom(m_owner, offered.c_str(), False));
            XChangeProperty(m_owner, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
            reply.property = request.property;
        } else if (auto found = m_targets.find(target); found != m_targets.end() && found->second == kEndless) {
            // Asks for property notes on the requestor's window before the INCR marker is written,
            // so that the deletion which calls for the first piece cannot be missed.
            XSelectInput(m_owner, request.requestor, PropertyChangeMask);
            // The marker carries a size hint, here 1073741824 bytes; no piece is sent until the
            // requestor deletes it.
            const long size = 1L << 30;
            XChangeProperty(m_owner, request.requestor, request.property, XInternAtom(m_owner, "INCR", False), 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(&size), 1);
            // One such transfer is kept at a time: a new endless request replaces the one before,
            // whose deletions are then no longer answered.
            m_endless = {request.requestor, request.property, request.target};
            reply.property = request.property;
        } else if (found != m_targets.end()) {
            // Goes out as one property value of bytes, with the target's own atom as its type,
            // however long the data is.
            XChangeProperty(m_owner, request.requestor, request.property, request.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(found->second.data()),
                            static_cast<int>(found->second.size()));
            reply.property = request.property;
        }
        // Sent after the property is written, since the requestor reads the property as soon as it
        // gets this event.
        XSendEvent(m_owner, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        XFlush(m_owner);
    }

    void SendEndlessPiece()
    {
        // 64 shifted left by 10 is 65536 bytes. Serve calls this for each deletion by the
        // requestor, and as no empty piece is ever sent, the transfer has no end.
        const std::string piece(64u << 10, 'x');
        XChangeProperty(m_owner, m_endless.requestor, m_endless.property, m_endless.type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(piece.data()), static_cast<int>(piece.size()));
        XFlush(m_owner);
    }

    // The drop target's part, on the owner's thread.
    void SendToSource(const char* type, long l1, long l2, long l3, long l4)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = m_dragSource;
        event.xclient.message_type = XInternAtom(m_owner, type, False);
        event.xclient.format = 32;
        // The first item names the sender's window in every message a target sends, so that the
        // source can tell which target speaks.
        const long data[] = {static_cast<long>(m_dropWindow), l1, l2, l3, l4};
        std::copy(std::begin(data), std::end(data), event.xclient.data.l);
        XSendEvent(m_owner, m_dragSource, False, NoEventMask, &event);
        XFlush(m_owner);
    }
    void RequestDropped()
    {
        // Asks with the time stamp of the drop, not the current time, so that the source can match
        // the request to that drop. The answer comes back to Serve as a SelectionNotify, which
        // goes to TakeDropped.
        XConvertSelection(m_owner, XInternAtom(m_owner, "XdndSelection", False), XInternAtom(m_owner, m_wanted.c_str(), False),
                          XInternAtom(m_owner, "PEER_DROP", False), m_dropWindow, m_dropTime);
        XFlush(m_owner);
    }
    void TakeDrag(const XClientMessageEvent& message)
    {
        const std::string type = AtomName(message.message_type);
        // The first item of each message from a source is its window; the replies go there.
        m_dragSource = static_cast<Window>(message.data.l[0]);
        if (type == "XdndEnter") {
            m_enteredTypes.clear();
            std::vector<Atom> atoms;
            // Up to three types fit in the message itself; unused places are zero.
            for (int i = 2; i <= 4; ++i)
                if (message.data.l[i] != 0)
                    atoms.push_back(static_cast<Atom>(message.data.l[i]));
            Atom type = None;
            int format = 0;
            unsigned long count = 0;
            unsigned long after = 0;
            unsigned char* bytes = nullptr;
            // The lowest bit says that the source has more than three types. The full list is then
            // on the source's window and replaces those from the message; if it cannot be read,
            // the ones from the message stay.
            if ((message.data.l[1] & 1) != 0 &&
                XGetWindowProperty(m_owner, m_dragSource, XInternAtom(m_owner, "XdndTypeList", False), 0, 1024, False,
                                   XA_ATOM, &type, &format, &count, &after, &bytes) == Success && bytes != nullptr) {
                atoms.assign(reinterpret_cast<Atom*>(bytes), reinterpret_cast<Atom*>(bytes) + count);
                XFree(bytes);
            }
            for (Atom atom : atoms)
                m_enteredTypes.push_back(AtomName(atom));
        } else if (type == "XdndPosition") {
            // Bit 0 accepts the drop and bit 1 asks for further positions, giving 3. The rectangle
            // is left empty, so there is no area in which the source may stop sending positions.
            SendToSource("XdndStatus", 1 | 2, 0, 0, static_cast<long>(XInternAtom(m_owner, "XdndActionCopy", False)));
        } else if (type == "XdndLeave") {
            m_left = true;
        } else if (type == "XdndDrop") {
            m_dropTime = static_cast<Time>(message.data.l[2]);
            RequestDropped();
        }
    }
    void TakeDropped(const XSelectionEvent& notify)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* bytes = nullptr;
        // Stands in the list of dropped data when the source answers with no property, so that a
        // test can tell a refusal from empty data.
        std::string data = "<refused>";
        if (notify.property != None && XGetWindowProperty(m_owner, m_dropWindow, notify.property, 0, 0x7FFFFFF, True,
                                                          AnyPropertyType, &type, &format, &count, &after, &bytes) == Success) {
            data.assign(reinterpret_cast<char*>(bytes), count);
            XFree(bytes);
        }
        // Large data comes in pieces, each a new value of the property.
        if (type == XInternAtom(m_owner, "INCR", False)) {
            // Serve passes new values on only while this is set, so the note of the INCR marker
            // itself, which came before the SelectionNotify, is not taken for a piece. The first
            // piece's note is handled after this method returns, as both run on the one thread.
            m_piecesComing = true;
            m_droppedInPieces = true;
            m_pieces.clear();
            return;
        }
        FinishDropped(data);
    }
    void TakeDroppedPiece(Atom property)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* bytes = nullptr;
        if (XGetWindowProperty(m_owner, m_dropWindow, property, 0, 0x7FFFFFF, True, AnyPropertyType, &type, &format,
                               &count, &after, &bytes) != Success)
            return;
        const std::string piece(reinterpret_cast<char*>(bytes), count);
        XFree(bytes);
        // The read above deleted the property and so called for the next piece. An empty one ends
        // the transfer, and the joined pieces count as one read.
        if (!piece.empty()) {
            m_pieces += piece;
            return;
        }
        m_piecesComing = false;
        FinishDropped(m_pieces);
    }
    void FinishDropped(const std::string& data)
    {
        m_dropped.push_back(data);
        // The first read leaves one entry and asks again; the second leaves two and reports the
        // end to the source. A second read shows whether the source still gives its data after
        // having done so once.
        if (m_dropped.size() < 2)
            RequestDropped();
        else
            SendToSource("XdndFinished", 1, static_cast<long>(XInternAtom(m_owner, "XdndActionCopy", False)), 0, 0);
    }
    std::string AtomName(Atom atom)
    {
        char* name = XGetAtomName(m_owner, atom);
        const std::string text = name != nullptr ? name : "";
        XFree(name);
        return text;
    }

    // Used by both threads once the thread runs, so its use then needs m_mutex.
    Display* m_owner;
    // Used without a lock by the methods that read, so these belong on one calling thread.
    Display* m_reader;
    Window m_ownerWindow = None;
    Window m_readerWindow = None;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_targets;
    // While requestor is None no property event matches, and no piece is sent.
    struct {
        Window requestor = None;
        Atom property = None;
        Atom type = None;
    } m_endless;
    bool m_mute = false;
    bool m_onlyAfterDrop = false;
    bool m_dropSent = false;
    std::vector<Time> m_requestTimes;
    std::vector<XClientMessageEvent> m_messages;
    Window m_dropWindow = None;
    Window m_dragSource = None;
    std::string m_wanted;
    Time m_dropTime = CurrentTime;
    std::vector<std::string> m_enteredTypes;
    std::vector<std::string> m_dropped;
    bool m_piecesComing = false;
    std::string m_pieces;
    // These flags are atomic because they are set on one thread and read on the other without the
    // mutex.
    std::atomic<bool> m_left{false};
    std::atomic<bool> m_droppedInPieces{false};
    std::atomic<bool> m_askedToSave{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace X11Tests
