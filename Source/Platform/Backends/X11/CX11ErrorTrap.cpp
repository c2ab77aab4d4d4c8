#include "Platform/Backends/X11/CX11ErrorTrap.h"

#include <map>
#include <mutex>

namespace Platform::X11 {

namespace {

// The traps of all threads share one installation: the first installs our handler, the last
// puts the previous one back. Collected errors are kept by connection.
struct CErrorState {
    std::mutex mutex;
    int depth = 0;
    XErrorHandler previous = nullptr;
    std::map<Display*, int> trapped;
    std::map<Display*, std::vector<XID>> vanished;
    std::map<Display*, int> counts;
};

CErrorState& State()
{
    static CErrorState state;
    return state;
}

int HandleError(Display* display, XErrorEvent* error)
{
    CErrorState& state = State();
    XErrorHandler previous = nullptr;
    {
        std::lock_guard lock(state.mutex);
        if (state.trapped.count(display) != 0) {
            ++state.counts[display];
            if (error->error_code == BadWindow || error->error_code == BadDrawable)
                state.vanished[display].push_back(error->resourceid);
            return 0;
        }
        previous = state.previous;
    }
    return previous != nullptr ? previous(display, error) : 0;
}

} // namespace

CX11ErrorTrap::CX11ErrorTrap(Display* display) : m_display(display)
{
    CErrorState& state = State();
    std::lock_guard lock(state.mutex);
    ++state.trapped[display];
    if (state.depth++ == 0)
        state.previous = XSetErrorHandler(&HandleError);
}

CX11ErrorTrap::~CX11ErrorTrap()
{
    CErrorState& state = State();
    std::lock_guard lock(state.mutex);
    if (--state.trapped[m_display] == 0) {
        state.trapped.erase(m_display);
        state.vanished.erase(m_display);
        state.counts.erase(m_display);
    }
    if (--state.depth == 0) {
        // Someone who replaced our handler meanwhile keeps theirs.
        XErrorHandler current = XSetErrorHandler(state.previous);
        if (current != &HandleError)
            XSetErrorHandler(current);
        state.previous = nullptr;
    }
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
    windows.swap(state.vanished[m_display]);
    return windows;
}

int CX11ErrorTrap::GetErrorCount() const
{
    CErrorState& state = State();
    std::lock_guard lock(state.mutex);
    auto found = state.counts.find(m_display);
    return found != state.counts.end() ? found->second : 0;
}

} // namespace Platform::X11
