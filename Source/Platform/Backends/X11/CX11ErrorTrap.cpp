#include "Platform/Backends/X11/CX11ErrorTrap.h"

#include <array>
#include <cstdio>
#include <map>
#include <mutex>

// Xlib's hooks into one connection: the conversion of its errors, and its closing.
#include <X11/Xlibint.h>

namespace Platform::X11 {

namespace {

using CWireToError = Bool (*)(Display*, XErrorEvent*, xError*);

// What the hooks of one watched connection know.
struct CConnectionErrors {
    int traps = 0;
    int count = 0;
    std::vector<XID> vanished;
    bool told = false;
    // The conversions installed before ours, called first: an extension's errors keep theirs.
    std::array<CWireToError, 256> previous{};
};

// Xlib calls a connection's hooks with the connection locked, and they take the mutex; watching
// a connection locks it to install them, so that is done under a mutex of its own.
struct CErrorState {
    std::mutex mutex;
    std::mutex watching;
    std::map<Display*, CConnectionErrors> connections;
};

CErrorState& State()
{
    static CErrorState state;
    return state;
}

// Xlib's conversion of an error of the connection, before any handler sees it. False ends the
// error there: it goes to no handler of the process.
Bool TakeError(Display* display, XErrorEvent* error, xError* wire)
{
    CErrorState& state = State();
    CWireToError previous = nullptr;
    {
        std::lock_guard lock(state.mutex);
        auto found = state.connections.find(display);
        if (found != state.connections.end())
            previous = found->second.previous[wire->errorCode];
    }
    if (previous != nullptr && !previous(display, error, wire))
        return False;
    std::lock_guard lock(state.mutex);
    auto found = state.connections.find(display);
    // Otherwise the connection is closing: what its last requests met is of no use to anyone.
    if (found == state.connections.end())
        return False;
    CConnectionErrors& errors = found->second;
    if (errors.traps > 0) {
        ++errors.count;
        if (error->error_code == BadWindow || error->error_code == BadDrawable)
            errors.vanished.push_back(error->resourceid);
    } else if (!errors.told) {
        errors.told = true;
        std::fprintf(stderr, "X11: error %d of request %d.%d on the plug-in's own connection ignored (told once)\n",
                     error->error_code, error->request_code, error->minor_code);
    }
    return False;
}

int ForgetConnection(Display* display, XExtCodes*)
{
    CErrorState& state = State();
    std::lock_guard lock(state.mutex);
    state.connections.erase(display);
    return 0;
}

} // namespace

CX11ErrorTrap::CX11ErrorTrap(Display* display) : m_display(display)
{
    Watch(display);
    CErrorState& state = State();
    std::lock_guard lock(state.mutex);
    auto found = state.connections.find(display);
    if (found == state.connections.end())
        return;
    ++found->second.traps;
    m_countBefore = found->second.count;
}

CX11ErrorTrap::~CX11ErrorTrap()
{
    CErrorState& state = State();
    std::lock_guard lock(state.mutex);
    auto found = state.connections.find(m_display);
    if (found == state.connections.end() || --found->second.traps > 0)
        return;
    found->second.count = 0;
    found->second.vanished.clear();
}

void CX11ErrorTrap::Watch(Display* display)
{
    CErrorState& state = State();
    std::lock_guard watching(state.watching);
    {
        std::lock_guard lock(state.mutex);
        if (state.connections.count(display) != 0)
            return;
        state.connections.emplace(display, CConnectionErrors());
    }
    // Every error code, the core protocol's and the extensions': 0 names none.
    std::array<CWireToError, 256> previous{};
    for (int code = 1; code < 256; ++code) {
        const CWireToError before = XESetWireToError(display, code, &TakeError);
        previous[code] = before != &TakeError ? before : nullptr;
    }
    {
        std::lock_guard lock(state.mutex);
        if (auto found = state.connections.find(display); found != state.connections.end())
            found->second.previous = previous;
    }
    // The same address may name a connection opened later, which is not watched yet.
    if (XExtCodes* codes = XAddExtension(display))
        XESetCloseDisplay(display, codes->extension, &ForgetConnection);
}

void CX11ErrorTrap::PrepareSharedState()
{
    State();
}

std::vector<XID> CX11ErrorTrap::TakeVanishedWindows()
{
    CErrorState& state = State();
    std::lock_guard lock(state.mutex);
    std::vector<XID> windows;
    auto found = state.connections.find(m_display);
    if (found != state.connections.end())
        windows.swap(found->second.vanished);
    return windows;
}

int CX11ErrorTrap::GetErrorCount() const
{
    CErrorState& state = State();
    std::lock_guard lock(state.mutex);
    auto found = state.connections.find(m_display);
    return found != state.connections.end() ? found->second.count - m_countBefore : 0;
}

} // namespace Platform::X11
