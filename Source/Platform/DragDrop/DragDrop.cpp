#include "Platform/DragDrop/DragDrop.h"

#include "Platform/DragDrop/DragImage.h"

#include "Platform/Win32/Input.h"
#include "Platform/Win32/ModalLoops.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <map>
#include <mutex>

namespace Platform {

namespace {

struct CDragDropState {
    std::mutex mutex;
    std::map<HWND, IDropTarget*> targets;
    IDragInputProvider* provider = nullptr;
    IDragInputProvider* defaultProvider = nullptr;
};

CDragDropState& State()
{
    static CDragDropState state;
    return state;
}

IDragInputProvider* InputProvider()
{
    CDragDropState& state = State();
    std::lock_guard lock(state.mutex);
    return state.provider != nullptr ? state.provider : state.defaultProvider;
}

// One of the effects, when exactly one is set and allowed.
DWORD SingleEffect(DWORD effect, DWORD okEffects)
{
    effect &= okEffects;
    return effect == DROPEFFECT_COPY || effect == DROPEFFECT_MOVE || effect == DROPEFFECT_LINK ? effect
                                                                                             : DROPEFFECT_NONE;
}

} // namespace

void SetDragInputProvider(IDragInputProvider* provider)
{
    CDragDropState& state = State();
    std::lock_guard lock(state.mutex);
    state.provider = provider;
}

void RegisterDefaultDragInputProvider(IDragInputProvider* provider)
{
    CDragDropState& state = State();
    std::lock_guard lock(state.mutex);
    state.defaultProvider = provider;
}

IDropTarget* GetDropTarget(HWND hwnd)
{
    CDragDropState& state = State();
    std::lock_guard lock(state.mutex);
    auto found = state.targets.find(hwnd);
    return found != state.targets.end() ? found->second : nullptr;
}

IDropTarget* FindDropTargetAt(POINT point, HWND* window)
{
    for (HWND hwnd = WindowFromPoint(point); hwnd != nullptr; hwnd = GetParent(hwnd))
        if (IDropTarget* target = GetDropTarget(hwnd)) {
            if (window != nullptr)
                *window = hwnd;
            return target;
        }
    if (window != nullptr)
        *window = nullptr;
    return nullptr;
}

HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* target)
{
    if (!IsWindow(hwnd))
        return DRAGDROP_E_INVALIDHWND;
    if (target == nullptr)
        return E_INVALIDARG;
    CDragDropState& state = State();
    std::lock_guard lock(state.mutex);
    return state.targets.emplace(hwnd, target).second ? S_OK : DRAGDROP_E_ALREADYREGISTERED;
}

HRESULT RevokeDragDrop(HWND hwnd)
{
    CDragDropState& state = State();
    std::lock_guard lock(state.mutex);
    return state.targets.erase(hwnd) != 0 ? S_OK : DRAGDROP_E_NOTREGISTERED;
}

HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD okEffects, DWORD* effect)
{
    if (data == nullptr || source == nullptr || effect == nullptr)
        return E_INVALIDARG;
    *effect = DROPEFFECT_NONE;
    // The drag waits for the user as a box does, in the name of the window that began it (the one
    // with the capture, else the focus, else the one under the pointer): whoever drives the thread
    // may end it as cancelled, as an editor's close does, and runs nothing of that window's beneath
    // it meanwhile.
    HWND origin = GetCapture() != nullptr ? GetCapture() : GetFocus();
    if (POINT pointer{}; origin == nullptr && GetCursorPos(&pointer))
        origin = WindowFromPoint(pointer);
    CModalLoop loop(origin);
    // The drag loop takes the pointer: a window that held the capture loses it.
    ReleaseCapture();
    IDragInputProvider* provider = InputProvider();
    if (provider != nullptr && !provider->BeginDragInput())
        provider = nullptr;
    // The input goes back on every way out of the loop.
    struct CInputHeld {
        IDragInputProvider* provider;
        ~CInputHeld()
        {
            if (provider != nullptr)
                provider->EndDragInput();
        }
    } held{provider};
    // The image given for this data object goes with this drag, shown or not.
    DRAGIMAGE image;
    if (TakeDragImage(data, image) && provider != nullptr)
        provider->ShowDragImage(image);
    IDropTarget* current = nullptr;
    bool isOutside = false;
    DWORD lastEffect = DROPEFFECT_NONE;
    for (;;) {
        DRAGINPUT input;
        if (provider == nullptr || !provider->NextDragInput(input))
            input.escapePressed = true;
        const HRESULT state = loop.IsCancelled() ? DRAGDROP_S_CANCEL
                                                 : source->QueryContinueDrag(input.escapePressed, input.keyState);
        if (state == DRAGDROP_S_CANCEL || (state != S_OK && state != DRAGDROP_S_DROP)) {
            if (current != nullptr)
                current->DragLeave();
            if (isOutside)
                provider->LeaveOutside();
            return DRAGDROP_S_CANCEL;
        }
        IDropTarget* found = FindDropTargetAt(input.point, nullptr);
        // Another program's window may take what no window of ours does.
        DWORD outside = DROPEFFECT_NONE;
        if (found == nullptr && provider != nullptr) {
            outside = provider->DragOverOutside(data, input.point, okEffects);
            isOutside = true;
        } else if (isOutside) {
            provider->LeaveOutside();
            isOutside = false;
        }
        DWORD offered = okEffects;
        if (found != current) {
            if (current != nullptr)
                current->DragLeave();
            current = found;
            if (current == nullptr)
                offered = outside;
            else if (!SUCCEEDED(current->DragEnter(data, input.keyState, input.point, &offered)))
                offered = DROPEFFECT_NONE;
        } else if (current != nullptr) {
            if (!SUCCEEDED(current->DragOver(input.keyState, input.point, &offered)))
                offered = DROPEFFECT_NONE;
        } else {
            offered = outside;
        }
        lastEffect = SingleEffect(offered, okEffects);
        if (state == DRAGDROP_S_DROP) {
            // Another program's window decides when its answer to the last position is in.
            if (isOutside) {
                *effect = SingleEffect(provider->DropOutside(), okEffects);
            } else if (current != nullptr && lastEffect != DROPEFFECT_NONE) {
                DWORD performed = okEffects;
                if (SUCCEEDED(current->Drop(data, input.keyState, input.point, &performed)))
                    *effect = SingleEffect(performed, okEffects);
            } else if (current != nullptr) {
                current->DragLeave();
            }
            return DRAGDROP_S_DROP;
        }
        source->GiveFeedback(lastEffect);
    }
}

} // namespace Platform
