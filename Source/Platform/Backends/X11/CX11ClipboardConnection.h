#pragma once

#include "Platform/Backends/X11/CX11OutgoingTransfers.h"
#include "Platform/Backends/X11/X11Transfers.h"
#include "Platform/Win32/Types.h"

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform::X11 {

// The clipboard's own connection to the display and its unmapped window, used only by the
// clipboard's thread: it owns the CLIPBOARD selection and answers other programs' requests
// for what it offers (TARGETS, TIMESTAMP, MULTIPLE, each format's targets, INCR in pieces for
// large data), reads another owner's targets and data (INCR too), and hands what it owns to a
// clipboard manager. Every wait for another program ends after a second, and what is read
// stops at 64 MiB.
class CX11ClipboardConnection {
public:
    using CFormat = std::pair<UINT, std::shared_ptr<const std::vector<BYTE>>>;
    // Whether the selection is now ours.
    using COwnerChanged = std::function<void(bool ours)>;

    // Null when there is no display.
    static std::unique_ptr<CX11ClipboardConnection> Open(COwnerChanged ownerChanged);
    ~CX11ClipboardConnection();
    CX11ClipboardConnection(const CX11ClipboardConnection&) = delete;
    CX11ClipboardConnection& operator=(const CX11ClipboardConnection&) = delete;

    int GetDescriptor() const;
    Display* GetDisplay() const { return m_display; }
    // Handles what the server sent meanwhile and sends what is queued; afterwards no event is
    // left unread, so the thread may wait on the descriptor.
    void ProcessEvents();

    // Takes CLIPBOARD, offering the formats (and those given later); false when the server did
    // not give it.
    bool Own();
    bool IsOwner() const { return m_owner; }
    void Offer(std::vector<CFormat> formats);
    // The targets another owner offers; false when there is none or it did not answer.
    bool ReadTargets(std::vector<std::string>& targets);
    bool Read(const std::string& target, std::vector<BYTE>& data);
    // While the selection is ours and a clipboard manager runs: asks it to keep what we offer
    // and answers its requests until it is done (a second at most).
    void HandOver();

private:
    struct CAtoms {
        Atom clipboard, targets, timestamp, multiple, manager, saveTargets, property, timeProperty;
    };
    CX11ClipboardConnection(Display* display, COwnerChanged ownerChanged);

    // Handles events until one matches (true, in event) or the time is out.
    bool WaitFor(const std::function<bool(const XEvent&)>& match, XEvent& event, std::chrono::milliseconds limit);
    void Handle(XEvent& event);
    Time GetServerTime();
    std::string NameOf(Atom atom);

    // Answering (CX11ClipboardServing.cpp).
    void Serve(const XSelectionRequestEvent& request);
    bool Answer(Window requestor, Atom target, Atom property, bool nested);
    bool AnswerMultiple(Window requestor, Atom property);
    std::vector<Atom> OfferedTargets();

    Display* m_display;
    Window m_window = None;
    CAtoms m_atoms{};
    int m_fixesEvents = -1;
    COwnerChanged m_ownerChanged;
    // Reading another owner's data handles the events that come meanwhile.
    CEventWait m_wait;
    bool m_owner = false;
    Time m_ownedSince = CurrentTime;
    std::vector<CFormat> m_offered;
    CX11OutgoingTransfers m_outgoing;
};

} // namespace Platform::X11
