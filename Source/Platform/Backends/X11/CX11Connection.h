#pragma once

#include "Platform/Backends/X11/CX11Cursors.h"
#include "Platform/Backends/X11/CX11DndSource.h"
#include "Platform/Backends/X11/CX11DndTarget.h"
#include "Platform/Backends/X11/CX11DragImage.h"
#include "Platform/Backends/X11/CX11HostChains.h"
#include "Platform/Backends/X11/CX11Input.h"
#include "Platform/Backends/X11/CX11Window.h"
#include "Platform/DragDrop/DragDrop.h"
#include "Platform/Win32/IThreadEventSource.h"
#include "Platform/Win32/Types.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace Platform::X11 {

// One thread's own connection to the display (never the host's), its host windows and the
// real windows of its layer windows. Real windows exist only where they must: a window whose
// parent is an adopted host window becomes an X child of the host's window and keeps the
// pixels of itself and its children; a visible top-level window becomes a top-level X window
// (transient for its owner, override-redirect at its screen point when it is a popup). The
// thread's pump reads the connection's events; changes and drawn pixels reach the server
// before the thread waits or leaves the pump.
class CX11Connection final : public IThreadEventSource {
public:
    // Null when there is no display to connect to.
    static std::unique_ptr<CX11Connection> Open(DWORD thread);
    ~CX11Connection() override;
    CX11Connection(const CX11Connection&) = delete;
    CX11Connection& operator=(const CX11Connection&) = delete;

    // The owning thread only.
    HWND Adopt(Window host);
    void Release(HWND hostWindow);
    void Forget(HWND hwnd);
    bool IsEmpty() const;
    bool IsDispatching() const { return m_dispatching > 0; }
    bool IsHostWindow(HWND hwnd) const;
    Display* GetDisplay() const { return m_display; }
    // A box or chooser put there over its owner (its outer top left): it follows the owner's
    // window, though the editor in it grew meanwhile, as long as it stands there. It shows only
    // once the host's window that its owner lies in shows (a host embeds the editor's window
    // into its own only after the open), or once it waited kHostWindowWait for it.
    void KeepOverOwner(HWND hwnd, POINT place);
    static constexpr std::chrono::milliseconds kHostWindowWait{4000};
    // The box's wait ends now (its timer ran out); it shows at the next flush.
    void EndWaitForHostWindow(HWND hwnd);
    // A box or chooser takes the keyboard once the server shows it, as a dialog of the host's own
    // does (CX11ConnectionFocus.cpp); when it goes holding the focus, the focus goes back where it
    // was.
    void TakeKeyboardWhenShown(HWND hwnd);
    // The top-level client window that a dialog owned by the window is transient for (the
    // host's, for an owner in an editor); None when the owner has no real window.
    Window FindTransientOwner(HWND owner) const;

    // OpenGL windows (the owning thread). Whether the window lies in a real window and the
    // server has GLX; the sample counts of its multisampled configurations.
    bool CanShowGL(HWND hwnd, std::vector<int>& counts);
    // A real subwindow with the visual of a configuration of that many samples.
    bool AttachGLWindow(HWND hwnd, int samples);
    GLXFBConfig GetGLConfig(HWND hwnd) const;
    // The GL window placed as its layer window is now, with its size; None when it has none or
    // the server destroyed it.
    Window PrepareGLWindow(HWND hwnd, int& width, int& height);
    // The X window in which another program shows its window: a real subwindow of the layer
    // window's nearest real ancestor (under the root, unmapped, while it has none), kept as
    // the layer window is placed and shown. The same id on every call; None on failure.
    Window AttachForeignWindow(HWND hwnd);

    // Any thread.
    void MarkChanged(HWND hwnd);
    void AddDamage(HWND hwnd, const RECT& rect);

    // A drag loop on the owning thread: the pointer and keyboard grabbed for it, its input read
    // from the connection (other events handled meanwhile); false when the server refuses the
    // grab or the connection broke.
    bool BeginDrag();
    bool ReadDragInput(DRAGINPUT& input);
    void EndDrag();
    // Until the drag ends, its image follows the pointer.
    void ShowDragImage(const DRAGIMAGE& image);
    // The drag over other programs' windows.
    DWORD DragOverOutside(IDataObject* data, POINT point, DWORD okEffects);
    DWORD DropOutside();
    void LeaveOutside();

    void ReadEvents() override;
    bool Flush() override;
    int GetDescriptor() const override;

private:
    explicit CX11Connection(Display* display);

    void ApplyChanges();
    void Update(HWND hwnd);
    void PresentDamage();
    void UpdateCursor();
    // A popup holding the capture grabs the pointer and the keyboard, so a press or a key
    // anywhere reaches it.
    void UpdatePointerGrab();
    void Dispatch(XEvent& event);
    // A pointer or key event during a drag becomes the drag's input: true when taken.
    bool TakeDragEvent(const XEvent& event, DRAGINPUT& input);
    // While a drag waits for input: the thread's messages but the pointer's and the keys' are
    // handled, as a modal loop does (so that a close asked by the host ends the drag); true when
    // any was. The input queued before the drag began is the drag's, which is past it.
    bool DispatchBesideDrag(bool& quit);
    void HandleConfigure(const XConfigureEvent& event);
    Window FindKeyboardWindow(HWND hwnd) const;
    // Before the thread waits: the server's keyboard comes to us where the layer's focus takes
    // typing (CX11Input::TakeTypingFocusRequest).
    void FollowTypingFocus();
    // With the windows' changes: the windows in a host's window take the keys the layer's focus
    // reads, and leave the others to the host.
    void FollowKeyClaims();
    // In a dialog, box or popup of ours that is shown, not in a host's window.
    bool IsInShownTopLevel(HWND hwnd) const;
    // The server's root position of a window's client area, as an input event shows it: the
    // layer's screen follows (the host's window moved with its top-level window, or the window
    // manager moved ours).
    void FollowScreenPosition(CX11Window& window, int rootX, int rootY);
    // The adopted window of that host's X window follows it on the screen; true when it moved.
    bool FollowHostPosition(Window host);
    void MoveBy(HWND hwnd, int dx, int dy);
    // Under the nearest ancestor with a real window, where and as visible as the layer window.
    void UpdateSubwindow(HWND hwnd, CX11Window& window);
    bool FindRealAncestor(HWND hwnd, HWND& ancestor, Window& id) const;
    // Before the X window goes: the subwindows in it are moved out, so that none is lost.
    void KeepSubwindowsOf(Window parent);
    void DestroyHost(Window host);
    void HandleVanished(const std::vector<XID>& windows);
    Window FindXWindow(HWND hwnd) const;
    Window FindTopLevelXWindow(Window window) const;
    void FollowHostClients();
    // A box or chooser kept from showing: the host's window that its owner lies in does not show
    // yet, or is not placed yet, and it has not waited for it long enough. Its wait begins at the
    // first ask.
    bool AwaitsHostWindow(HWND hwnd, HWND owner);
    // Whether the host's window is a bare 1x1 window under the root, not placed yet.
    bool IsUnplacedHostWindow(Window host) const;
    // The boxes and choosers waiting for their host's window look again.
    void LookAgainForHostWindows();
    // How many windows of ours stand above the window in its chain of owners.
    int CountOwnersOfOurs(HWND hwnd) const;
    // The hosts' windows moved or sized by `moveHosts`, which names them: the windows of ours
    // over an owner in them follow; only the boxes and choosers kept over it when `boxesOnly`.
    void KeepOwnedOverHosts(const std::function<std::vector<HWND>()>& moveHosts, bool boxesOnly);
    // Before a window asked to take the keyboard is mapped: the time of the user's event that led
    // to it, and the window with the keyboard then. While another program has the keyboard, the
    // window asks for the user's attention instead, unless the user's last action in the host's
    // windows or ours is later than the last in that program.
    void NoteUserTime(HWND hwnd, CX11Window& window);
    // The window of another program the keys go to now: the focus window, or the window under the
    // pointer while the focus follows it; None when they go to a window of ours or of a host's
    // client, to the window manager's or to none.
    Window FindOtherProgramsKeyboard() const;
    // Whether the window lies in a window of ours or of the client of one of the hosts' windows.
    bool IsHostsOrOurs(Window window) const;
    // Whether the focus window lies in a window of ours or in the client of the owner of the
    // window `hwnd`, or is no window's; `focusUpToClient` lists it and those above it.
    bool IsOursOrOwners(Window focus, const std::vector<Window>& focusUpToClient, HWND hwnd) const;
    bool IsManagersOwnWindow(Window window) const;
    // Whether the user pressed a button in the host's client or in the editor since the time: a
    // button down now, a later press in our windows in the hosts' windows; neither on a window of
    // ours that waits on a box.
    bool HasUserPressedSince(Time time) const;
    // Whether the window or one it lies in is disabled: it waits on a box or chooser of ours.
    static bool IsWaitingOnOurs(HWND hwnd);
    // Where the pointer's buttons are down now: up, on a window of ours that waits, elsewhere.
    enum class EPress { Up, OnWaiting, Elsewhere };
    EPress ReadPress() const;
    // Once the server shows it, unless the keyboard went to another window of the host's since it
    // was asked for; and again from its owner's client (`fromOwner`).
    void TakeKeyboard(HWND hwnd, CX11Window& window, bool fromOwner = false);
    // Only from the owner's client, which the window manager gave the keyboard as it managed it: a
    // window the user went to meanwhile keeps it. True when it was the owner's.
    bool TakeKeyboardFromOwner(HWND hwnd, CX11Window& window, Window ownerClient);
    // The host gave the keyboard to a client of its own that a box of ours shown belongs to (the
    // host activating its window once it showed it, the user clicking there): the box takes it
    // back, as a disabled owner's box does, a few times at most, so that a host insisting on its
    // window is left alone.
    void TakeKeyboardBackFrom(const XFocusChangeEvent& event);
    // A press on a window of ours that waits on a box or chooser: each such box takes the keyboard
    // back from its owner's client, its count of take-backs begun anew.
    void TakeKeyboardBackAtWaitingPress();
    // A window of ours that had the keyboard given to it (by the user, or by a window manager).
    void NoteKeyboardGiven(HWND hwnd, CX11Window& window);
    // The window with the server's focus (read when None is given) as ours takes it, unless ours
    // has it; as ours goes, the focus goes back there.
    void NoteKeyboardBefore(Window ours, Window focus = None);
    void GiveKeyboardBack(Window ours);
    bool HasWindowManager() const;
    void NoteKey(const XKeyEvent& event, Window window);
    void HoldReleasesOf(Window gone);
    // True when the key event was the hold's to take.
    bool TakeHeldKey(const XKeyEvent& event);
    // A key that came to the root and is not the hold's, sent on to the window it was meant for.
    void ForwardKey(const XKeyEvent& event);
    void EndHold();
    CX11Window* FindWindow(Window id);

    Display* m_display;
    Window m_root;
    Atom m_opacityAtom;
    Atom m_stateAtom;
    Atom m_aboveAtom;
    Atom m_windowTypeAtom;
    Atom m_utilityTypeAtom;
    Atom m_wmStateAtom;
    CX11Cursors m_cursors;
    CX11Input m_input;
    // Made and closed with the connection.
    std::unique_ptr<CX11DndTarget> m_dndTarget;
    std::unique_ptr<CX11DndSource> m_dndSource;
    std::unique_ptr<CX11HostChains> m_hostChains;
    int m_dispatching = 0;
    std::map<Window, HWND> m_hosts;
    std::map<HWND, Window> m_hostIds;
    std::map<HWND, std::unique_ptr<CX11Window>> m_windows;
    std::map<Window, HWND> m_windowsById;
    // The boxes and choosers put over their owners, with the place they were put at.
    std::map<HWND, POINT> m_keptOverOwner;
    // The boxes and choosers waiting for their host's window to show, with the end of their wait.
    std::map<HWND, std::chrono::steady_clock::time_point> m_awaitingHost;
    // The boxes and choosers to take the keyboard when shown, with the user time they show for.
    std::map<HWND, Time> m_takingKeyboard;
    // How often each took the keyboard back from its owner.
    std::map<HWND, int> m_keyboardTakenBack;
    // Those that took the keyboard since they were last shown.
    std::set<HWND> m_keyboardTaken;
    // Of those taking it, the ones that take it only from our windows or their owner's client.
    std::set<HWND> m_takingKeyboardFromOursOnly;
    // Those shown while another program had the keyboard, asking for the user's attention: they
    // take it only from their owner's client once the host or the window manager gave it there.
    std::set<HWND> m_askingAttention;
    // The server's focus before a window of ours took it, by our window.
    std::map<Window, Window> m_keyboardBefore;
    // The time of the last key or button the user pressed in a window of ours; CurrentTime before
    // the first.
    Time m_lastUserTime = CurrentTime;
    // The time of the last button press in a window of ours in a host's window; CurrentTime before
    // the first.
    Time m_lastHostPressTime = CurrentTime;
    // The windows whose owners are being updated first (an owner chain never loops back).
    std::set<HWND> m_updating;
    Window m_pointerGrab = None;
    // The focus and capture the keys were claimed for, and whether input or windows changed
    // since (a widget's own focus may have moved, a dialog shown or hidden).
    HWND m_keyClaimFocus = nullptr;
    HWND m_keyClaimCapture = nullptr;
    bool m_keyClaimsStale = true;
    // The keys pressed in a window of ours and not released yet, with that window. When such a
    // window goes (a box closed at the key's press), the keyboard is held on the root until they
    // are released, so that their releases and repeats never reach a window that had no press.
    std::vector<std::pair<unsigned int, Window>> m_keysDown;
    bool m_holdingReleases = false;
    // The keys whose releases the hold takes: down in a window of ours as it went. A key that
    // came to a window of ours from the hold is not one of them.
    std::vector<unsigned int> m_heldKeys;
    // The keys pressed during a hold that went on to a window, with that window: their releases go
    // there too.
    std::vector<std::pair<unsigned int, Window>> m_keysForwarded;
    // Num Lock's modifier, asked of the server at the first claim and after each MappingNotify;
    // -1 until then.
    int m_numLockModifier = -1;
    // The window of the last press, which a drag loop grabs the pointer on, and the loop's
    // last pointer position and X state.
    Window m_lastPressWindow = None;
    POINT m_dragPoint{};
    unsigned int m_dragState = 0;
    // From the drag's begin to its end: the input its events became, oldest first.
    bool m_dragging = false;
    std::deque<DRAGINPUT> m_dragInputs;
    // The last input the loop took: the state it looks at again when nothing new came.
    DRAGINPUT m_lastDragInput{};
    std::unique_ptr<CX11DragImage> m_dragImage;
    std::map<HWND, GLXFBConfig> m_glConfigs;
    // Asked of the server once.
    bool m_glxChecked = false;
    bool m_hasGlx = false;
    std::vector<int> m_glxSampleCounts;

    // Reported from any thread, taken by the owner.
    mutable std::mutex m_mutex;
    std::set<HWND> m_changed;
    std::map<HWND, RECT> m_damage;
};

} // namespace Platform::X11
