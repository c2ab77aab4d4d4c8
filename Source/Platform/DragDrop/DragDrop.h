#pragma once

#include "Platform/Win32/Types.h"

#include <cstddef>
#include <vector>

// Drag and drop between windows: drop targets registered per window, a drag loop run on the
// calling thread until the source drops or cancels, and data objects that hold data under
// clipboard format numbers. Objects are not reference-counted: each stays its creator's and
// must outlive its use (a registration, a drag).
namespace Platform {

using HRESULT = LONG;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
inline constexpr HRESULT DRAGDROP_S_DROP = 0x40100;
inline constexpr HRESULT DRAGDROP_S_CANCEL = 0x40101;
inline constexpr HRESULT DRAGDROP_S_USEDEFAULTCURSORS = 0x40102;
inline constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = static_cast<HRESULT>(0x80040101);
inline constexpr HRESULT DRAGDROP_E_NOTREGISTERED = static_cast<HRESULT>(0x80040100);
inline constexpr HRESULT DRAGDROP_E_INVALIDHWND = static_cast<HRESULT>(0x80040102);
inline constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064);
inline constexpr HRESULT DV_E_CLIPFORMAT = static_cast<HRESULT>(0x8004006A);

inline constexpr DWORD DROPEFFECT_NONE = 0;
inline constexpr DWORD DROPEFFECT_COPY = 1;
inline constexpr DWORD DROPEFFECT_MOVE = 2;
inline constexpr DWORD DROPEFFECT_LINK = 4;

// Key states of a drag: the MK_ bits of the mouse messages, with Alt as 0x20.
inline constexpr DWORD MK_ALT = 0x20;

inline bool SUCCEEDED(HRESULT result)
{
    return result >= 0;
}

// The data of a drag, by clipboard format number.
class IDataObject {
public:
    // The bytes of the format; DV_E_FORMATETC or DV_E_CLIPFORMAT when there are none.
    virtual HRESULT GetData(UINT format, std::vector<BYTE>& data) = 0;
    virtual HRESULT QueryGetData(UINT format) = 0;
    virtual HRESULT SetData(UINT format, const void* data, std::size_t size) = 0;
    virtual std::vector<UINT> EnumFormats() = 0;
    virtual ~IDataObject() = default;
};

// Points are in screen coordinates; effects are DROPEFFECT_ masks in, one of them out.
class IDropTarget {
public:
    virtual HRESULT DragEnter(IDataObject* data, DWORD keyState, POINT point, DWORD* effect) = 0;
    virtual HRESULT DragOver(DWORD keyState, POINT point, DWORD* effect) = 0;
    virtual HRESULT DragLeave() = 0;
    virtual HRESULT Drop(IDataObject* data, DWORD keyState, POINT point, DWORD* effect) = 0;
    virtual ~IDropTarget() = default;
};

class IDropSource {
public:
    // S_OK goes on, DRAGDROP_S_DROP drops, DRAGDROP_S_CANCEL cancels.
    virtual HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keyState) = 0;
    virtual HRESULT GiveFeedback(DWORD effect) = 0;
    virtual ~IDropSource() = default;
};

// One state of the pointer and keys during a drag, as a back-end reports it.
struct DRAGINPUT {
    POINT point;
    DWORD keyState = 0;
    bool escapePressed = false;
};

// The picture a drag shows under the pointer: rows from the top of premultiplied 0xAARRGGBB
// pixels, and the point of it that lies under the pointer.
struct DRAGIMAGE {
    int width = 0;
    int height = 0;
    POINT hotSpot;
    std::vector<DWORD> pixels;
};

// Where a drag's input comes from: the back-end's pointer and keys, held by the drag loop
// from its begin to its end.
class IDragInputProvider {
public:
    // False when they cannot be had, which cancels the drag.
    virtual bool BeginDragInput() = 0;
    // False when there is no more input, which cancels the drag.
    virtual bool NextDragInput(DRAGINPUT& input) = 0;
    // After every drag that began, however it ended; the image goes with it.
    virtual void EndDragInput() = 0;
    // Once the input began, for a drag that has an image: shown with its hot spot at the
    // pointer, and following it, until the input ends.
    virtual void ShowDragImage(const DRAGIMAGE& image) = 0;
    // Where no window of the process takes the drag: the effect another program's window
    // under the point takes (none where there is none).
    virtual DWORD DragOverOutside(IDataObject* data, POINT point, DWORD okEffects) = 0;
    // The drop on that window; the effect performed.
    virtual DWORD DropOutside() = 0;
    // The drag went back over a window of the process.
    virtual void LeaveOutside() = 0;
    virtual ~IDragInputProvider() = default;
};

// The provider stays the caller's; null returns to the default one.
void SetDragInputProvider(IDragInputProvider* provider);
// The input used while none is set: a back-end's; without one, drags cancel at once.
void RegisterDefaultDragInputProvider(IDragInputProvider* provider);

HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* target);
HRESULT RevokeDragDrop(HWND hwnd);
// The registered target of the window, or null.
IDropTarget* GetDropTarget(HWND hwnd);
// The registered target of the window under the screen point or of its nearest parent, and
// that window; null when there is none.
IDropTarget* FindDropTargetAt(POINT point, HWND* window);
// Runs the drag until the source drops or cancels, holding the pointer (the capture of the
// calling thread's windows ends): the target is the registered one of the
// window under the pointer or of its nearest parent. The effect is the one performed (0 when
// cancelled or dropped where nothing takes it).
HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD okEffects, DWORD* effect);

} // namespace Platform
