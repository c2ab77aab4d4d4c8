/*
 * Creates, destroys and describes windows, and delivers messages to their procedures. The windows
 * are owned by CWindowTable and reached by handle through its Access, which answers false once a
 * window is gone. CreateWindowEx copies the class's values into a new window, adds it to the table
 * and then sends the two creation messages; DestroyWindow sends its own two, with the children
 * going in between, and then takes the window out. Procedures are called outside Access, so their
 * code may create, change or destroy windows. CallProcedureOf picks the window's procedure, with
 * DefWindowProc as the fallback.
 */
#include "Platform/Win32/Windows.h"
#include "Platform/Win32/ScrollBarInternals.h"

#include "Platform/System/Threads.h"
#include "Platform/Win32/AsciiCase.h"
#include "Platform/Win32/CThreadQueues.h"
#include "Platform/Win32/CWindowClassTable.h"
#include "Platform/Win32/CWindowTable.h"
#include "Platform/Win32/LastError.h"
#include "Platform/Win32/WindowInternals.h"

#include "Platform/Win32/Painting.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {

// The outer size a top-level window gets when its creator leaves the choice to the system.
constexpr int DefaultWidth = 640;
constexpr int DefaultHeight = 480;

CWindowTable& Windows()
{
    return CWindowTable::GetInstance();
}

LRESULT CopyTitle(HWND hwnd, char* buffer, int capacity);

} // namespace

ATOM RegisterClassEx(const WNDCLASSEX* record)
{
    if (record == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return CWindowClassTable::GetInstance().Register(*record);
}

bool UnregisterClass(const char* className, HINSTANCE instance)
{
    return CWindowClassTable::GetInstance().Unregister(className, instance);
}

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param)
{
    if (parent == HWND_MESSAGE)
        parent = nullptr;
    else if (parent != nullptr && !IsWindow(parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // HWND_MESSAGE has become null by now, so a child asked for under it is refused here.
    if ((style & WS_CHILD) != 0 && parent == nullptr) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    CWindowClassUse use;
    // Takes a use of the class, which ReleaseWindow gives back in DestroyWindow. The checks above
    // come first, so that a refused call holds none.
    if (!CWindowClassTable::GetInstance().UseForWindow(className, instance, use))
        return nullptr;

    auto window = std::make_unique<CWindow>();
    window->thread = GetCurrentThreadId();
    window->parent = parent;
    // Copies, so that later questions about the class style or cursor need the window alone and
    // not the class table.
    window->classAtom = use.atom;
    window->classStyle = use.style;
    window->classCursor = use.cursor;
    window->classBackground = use.background;
    window->procedure = use.procedure;
    window->instance = instance;
    window->style = style;
    window->exStyle = exStyle;
    window->title = windowName != nullptr ? windowName : "";
    window->extra.assign(static_cast<std::size_t>(use.windowExtra), 0);
    // CW_USEDEFAULT in x puts the window at (0, 0) whatever y says; in y alone it zeroes just y,
    // so (50, CW_USEDEFAULT) becomes (50, 0).
    window->x = x != CW_USEDEFAULT ? ClampWindowCoordinate(x) : 0;
    window->y = x != CW_USEDEFAULT && y != CW_USEDEFAULT ? ClampWindowCoordinate(y) : 0;
    window->width = ClampWindowExtent(width);
    window->height = ClampWindowExtent(height);
    // A default width sets the height too, even when one was given. On a screen of 600 by 800 the
    // size becomes 600 by 480.
    if (width == CW_USEDEFAULT && (style & WS_CHILD) == 0) {
        window->width = std::min(DefaultWidth, GetSystemMetrics(SM_CXSCREEN));
        window->height = std::min(DefaultHeight, GetSystemMetrics(SM_CYSCREEN));
    }
    if ((style & WS_CHILD) != 0)
        window->id = reinterpret_cast<LONG_PTR>(menu);
    // Held until the window is in the table, so that the queue is not given up meanwhile.
    const std::shared_ptr<CMessageQueue> queue = CThreadQueues::GetInstance().GetCurrentThreadQueue();
    HWND hwnd = Windows().Add(std::move(window));

    // Carries position and size as the caller gave them, before defaults and clamping, with height
    // before width and y before x. It lives on the stack, so handlers may use it during the two
    // messages and not later.
    CREATESTRUCT create{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style),
                        windowName, className, exStyle};
    auto createParam = reinterpret_cast<LPARAM>(&create);
    // The || skips WM_CREATE once WM_NCCREATE has refused. DestroyWindow then still sends
    // WM_DESTROY and WM_NCDESTROY and gives the class use back.
    if (CallProcedureOf(hwnd, WM_NCCREATE, 0, createParam) == 0
        || CallProcedureOf(hwnd, WM_CREATE, 0, createParam) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // A handler may have destroyed the window itself. CallProcedureOf answers 0 for a window
    // already gone, which counts as success for WM_CREATE, so the handle must be asked.
    if (!IsWindow(hwnd))
        return nullptr;
    NotifyWindowChanged(hwnd);
    if ((style & WS_VISIBLE) != 0)
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return hwnd;
}

HWND CreateForeignWindow(HWND parent, DWORD style, int x, int y, int width, int height)
{
    if (parent != nullptr && !IsWindow(parent))
        return nullptr;
    auto window = std::make_unique<CWindow>();
    window->thread = GetCurrentThreadId();
    window->parent = parent;
    window->style = style;
    window->x = ClampWindowCoordinate(x);
    window->y = ClampWindowCoordinate(y);
    window->width = ClampWindowExtent(width);
    window->height = ClampWindowExtent(height);
    // Tells DestroyWindow that there is no class use to give back. Without a procedure, messages
    // go to DefWindowProc until a subclass sets one.
    window->foreign = true;
    const std::shared_ptr<CMessageQueue> queue = CThreadQueues::GetInstance().GetCurrentThreadQueue();
    return Windows().Add(std::move(window));
}

bool DestroyWindow(HWND hwnd)
{
    DWORD self = GetCurrentThreadId();
    bool mine = false;
    bool started = false;
    // Ownership and the mark are settled in one access. A second call for the same window, such as
    // one from its WM_DESTROY handler, finds the mark and answers false without sending anything.
    bool alive = Windows().Access(hwnd, [&](CWindow& window) {
        mine = window.thread == self;
        started = mine && !window.destroying;
        if (mine)
            window.destroying = true;
    });
    if (!alive || !mine) {
        SetLastError(alive ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    if (!started)
        return false;

    CallProcedureOf(hwnd, WM_DESTROY, 0, 0);
    // A window can be destroyed by its own thread alone, so another thread's child is sent a
    // request instead.
    for (HWND child : Windows().GetChildren(hwnd)) {
        if (GetWindowThreadProcessId(child, nullptr) == self)
            DestroyWindow(child);
        else
            SendDestroyRequest(child);
    }
    CallProcedureOf(hwnd, WM_NCDESTROY, 0, 0);

    // Read while the handle still works; the parent's repaint further down needs both the
    // visibility and the place.
    const bool visible = IsWindowVisible(hwnd);
    CWindowPlacement placement;
    ReadPlacement(hwnd, placement);
    ForgetWindowInput(hwnd);
    NotifyWindowDestroyed(hwnd);
    std::unique_ptr<CWindow> window = Windows().Remove(hwnd);
    if (window != nullptr && !window->foreign)
        CWindowClassTable::GetInstance().ReleaseWindow(window->classAtom);
    if (visible && placement.child && placement.parent != nullptr)
        InvalidateClient(placement.parent, &placement.rect, true);
    CThreadQueues& queues = CThreadQueues::GetInstance();
    queues.GetCurrentThreadQueue()->ForgetWindow(hwnd);
    // A host's thread whose last window of ours went keeps nothing of the module.
    queues.ReleaseCurrentThreadQueueIfIdle();
    return true;
}

bool IsWindow(HWND hwnd)
{
    // The empty callback makes this a mere question. Another thread may destroy its window right
    // after a true answer.
    return Windows().Access(hwnd, [](CWindow&) {});
}

UINT GetWindowClassStyle(HWND hwnd)
{
    UINT style = 0;
    Windows().Access(hwnd, [&](CWindow& window) { style = window.classStyle; });
    return style;
}

HCURSOR GetWindowClassCursor(HWND hwnd)
{
    HCURSOR cursor = nullptr;
    Windows().Access(hwnd, [&](CWindow& window) { cursor = window.classCursor; });
    return cursor;
}

// The field holds a child's parent or a top-level window's owner, and either is given.
HWND GetParent(HWND hwnd)
{
    HWND parent = nullptr;
    Windows().Access(hwnd, [&](CWindow& window) { parent = window.parent; });
    return parent;
}

bool GetClientRect(HWND hwnd, RECT* rect)
{
    if (rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    bool alive = Windows().Access(hwnd, [&](CWindow& window) {
        // The floor at 0 keeps a window smaller than its frame from getting a negative size: width
        // 10 with margins of 8 and 8 gives 0, not -6.
        const RECT margins = GetNonClientMargins(window.style, window.exStyle);
        *rect = RECT{0, 0, std::max(window.width - margins.left - margins.right, 0),
                     std::max(window.height - margins.top - margins.bottom, 0)};
    });
    if (!alive)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return alive;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId)
{
    DWORD thread = 0;
    if (!Windows().Access(hwnd, [&](CWindow& window) { thread = window.thread; }))
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    if (processId != nullptr)
        *processId = thread != 0 ? GetCurrentProcessId() : 0;
    return thread;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // CreateWindowEx destroys a window whose WM_NCCREATE gives 0.
    case WM_NCCREATE:
        return 1;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    // The mask drops the low four bits, so 0xF063 still counts as SC_CLOSE, 0xF060. The close goes
    // through the window's own procedure, which may refuse it.
    case WM_SYSCOMMAND:
        // A class without the close box cannot be closed from its system menu either.
        if ((wParam & 0xFFF0) == SC_CLOSE && (GetWindowClassStyle(hwnd) & CS_NOCLOSE) == 0)
            CallProcedureOf(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_SETTEXT: {
        const bool alive = Windows().Access(hwnd, [&](CWindow& window) {
            window.title = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
        });
        if (alive)
            NotifyWindowChanged(hwnd);
        return alive ? 1 : 0;
    }
    case WM_GETTEXT:
        return CopyTitle(hwnd, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH: {
        LRESULT length = 0;
        Windows().Access(hwnd, [&](CWindow& window) { length = static_cast<LRESULT>(window.title.size()); });
        return length;
    }
    case WM_PRINT:
        return DefaultPrintProcedure(hwnd, message, wParam, lParam);
    case WM_ERASEBKGND:
        return EraseWithClassBackground(hwnd, reinterpret_cast<HDC>(wParam)) ? 1 : 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONUP:
        TrackScrollBarMouse(hwnd, message, wParam, lParam);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(hwnd, &paint);
        EndPaint(hwnd, &paint);
        return 0;
    }
    default:
        return DefaultInputProcedure(hwnd, message, wParam, lParam);
    }
}

LRESULT CallWindowProc(WNDPROC procedure, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return procedure != nullptr ? procedure(hwnd, message, wParam, lParam) : 0;
}

LRESULT CallProcedureOf(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The pointer is copied out and called after Access returns, so the procedure may replace
    // itself or destroy the window while it runs.
    WNDPROC procedure = nullptr;
    if (!Windows().Access(hwnd, [&](CWindow& window) { procedure = window.procedure; }))
        return 0;
    if (procedure == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    return procedure(hwnd, message, wParam, lParam);
}

namespace {

// The data word of an index, or null when the index is not one of the window's.
LONG_PTR* FindWord(CWindow& window, int index, LONG_PTR& scratch)
{
    // Words that are not kept as LONG_PTR are copied to scratch. Writing through the pointer then
    // changes the copy alone, so SetWindowLongPtr must call StoreWord afterwards; the id and the
    // user data are written in place.
    switch (index) {
    case GWLP_WNDPROC:
        scratch = reinterpret_cast<LONG_PTR>(window.procedure);
        return &scratch;
    case GWLP_HINSTANCE:
        scratch = reinterpret_cast<LONG_PTR>(window.instance);
        return &scratch;
    case GWLP_ID:
        return &window.id;
    case GWLP_USERDATA:
        return &window.userData;
    case GWL_STYLE:
    case GWL_EXSTYLE:
        scratch = static_cast<LONG_PTR>(index == GWL_STYLE ? window.style : window.exStyle);
        return &scratch;
    default:
        return nullptr;
    }
}

void StoreWord(CWindow& window, int index, LONG_PTR value)
{
    if (index == GWLP_WNDPROC)
        window.procedure = reinterpret_cast<WNDPROC>(value);
    else if (index == GWLP_HINSTANCE)
        window.instance = reinterpret_cast<HINSTANCE>(value);
    else if (index == GWL_STYLE)
        window.style = static_cast<DWORD>(value);
    else if (index == GWL_EXSTYLE)
        window.exStyle = static_cast<DWORD>(value);
}

bool IsExtraIndex(const CWindow& window, int index)
{
    // The whole word must fit: with 16 extra bytes and 8-byte words, index 8 passes and 9 does
    // not. The sign is tested first, since a negative index would turn huge as size_t. GWLP_*
    // indexes are negative and so stay apart from offsets.
    return index >= 0 && static_cast<std::size_t>(index) + sizeof(LONG_PTR) <= window.extra.size();
}

// Copies the title, cut to the capacity, always terminated; answers the bytes copied.
LRESULT CopyTitle(HWND hwnd, char* buffer, int capacity)
{
    if (buffer == nullptr || capacity <= 0)
        return 0;
    LRESULT copied = 0;
    Windows().Access(hwnd, [&](CWindow& window) {
        // One byte is kept for the terminator: capacity 5 cuts "Window" to "Wind".
        const std::size_t count = std::min(window.title.size(), static_cast<std::size_t>(capacity - 1));
        std::memcpy(buffer, window.title.data(), count);
        copied = static_cast<LRESULT>(count);
    });
    // Done outside Access, so a dead window gives an empty string.
    buffer[copied] = '\0';
    return copied;
}

// The data of a property (names are not case-sensitive), or null; removes it when asked.
HANDLE FindProp(HWND hwnd, const char* name, bool remove)
{
    HANDLE data = nullptr;
    if (name == nullptr)
        return nullptr;
    const std::string_view key(name);
    Windows().Access(hwnd, [&](CWindow& window) {
        auto found = window.properties.find(key);
        if (found != window.properties.end()) {
            // Null is also a value that SetProp can store, so a null answer does not prove that
            // the property is missing.
            data = found->second;
            if (remove)
                window.properties.erase(found);
        }
    });
    return data;
}

} // namespace

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    LONG_PTR previous = 0;
    bool valid = false;
    bool alive = false;
    if (index == GWLP_HWNDPARENT) {
        // Sets the owner of a top-level window; a child's parent changes only by SetParent.
        HWND owner = nullptr;
        alive = Windows().ChangeParent(hwnd, reinterpret_cast<HWND>(value), true, owner);
        previous = reinterpret_cast<LONG_PTR>(owner);
        valid = alive;
    } else {
        alive = Windows().Access(hwnd, [&](CWindow& window) {
            if (IsExtraIndex(window, index)) {
                // Copied as bytes because an offset need not be aligned for LONG_PTR.
                std::memcpy(&previous, window.extra.data() + index, sizeof previous);
                std::memcpy(window.extra.data() + index, &value, sizeof value);
                valid = true;
                return;
            }
            LONG_PTR scratch = 0;
            LONG_PTR* word = FindWord(window, index, scratch);
            if (word == nullptr)
                return;
            previous = *word;
            *word = value;
            StoreWord(window, index, value);
            valid = true;
        });
    }
    // An answer of 0 can mean failure or an old value of 0. The error is set here on failure
    // alone, so a caller who must tell them apart clears it first.
    if (!alive || !valid)
        SetLastError(alive ? ERROR_INVALID_INDEX : ERROR_INVALID_WINDOW_HANDLE);
    else if (index == GWL_STYLE || index == GWL_EXSTYLE || index == GWLP_HWNDPARENT)
        NotifyWindowChanged(hwnd);
    return previous;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index)
{
    LONG_PTR result = 0;
    bool valid = false;
    bool alive = Windows().Access(hwnd, [&](CWindow& window) {
        if (IsExtraIndex(window, index)) {
            std::memcpy(&result, window.extra.data() + index, sizeof result);
            valid = true;
            return;
        }
        // FindWord does not know this index, because writing it goes through ChangeParent.
        if (index == GWLP_HWNDPARENT) {
            result = reinterpret_cast<LONG_PTR>(window.parent);
            valid = true;
            return;
        }
        LONG_PTR scratch = 0;
        LONG_PTR* word = FindWord(window, index, scratch);
        if (word != nullptr) {
            result = *word;
            valid = true;
        }
    });
    if (!alive || !valid)
        SetLastError(alive ? ERROR_INVALID_INDEX : ERROR_INVALID_WINDOW_HANDLE);
    return result;
}

bool SetProp(HWND hwnd, const char* name, HANDLE data)
{
    if (name == nullptr)
        return false;
    const std::string_view key(name);
    return Windows().Access(hwnd, [&](CWindow& window) {
        // An existing property keeps the spelling of its first name and takes the new data; the
        // old data is dropped without being freed.
        auto found = window.properties.find(key);
        if (found != window.properties.end())
            found->second = data;
        else
            window.properties.emplace(std::string(key), data);
    });
}

HANDLE GetProp(HWND hwnd, const char* name)
{
    return FindProp(hwnd, name, false);
}

// The data is handed back, not freed: releasing it is left to the caller.
HANDLE RemoveProp(HWND hwnd, const char* name)
{
    return FindProp(hwnd, name, true);
}

} // namespace Platform
