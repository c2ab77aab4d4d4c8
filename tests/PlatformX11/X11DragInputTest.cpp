// A drag loop in a window shown in a host's window, with the user's pointer and keys (XTest):
// the loop holds the pointer and the keyboard, so the release over a target drops and Escape
// cancels, wherever the host keeps the keyboard focus.
#include <gtest/gtest.h>

#include "HostedEditorPane.h"
#include "X11SelectionPeer.h"
#include "X11TestHost.h"

#include "Platform/DragDrop/DragDrop.h"
#include "Platform/DragDrop/DragImage.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/Windows.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using namespace Platform;
using X11Tests::CAdoptedHostWindow;
using X11Tests::CX11TestHost;
using X11Tests::PumpUntil;

class CTextData final : public IDataObject {
public:
    HRESULT GetData(UINT format, std::vector<BYTE>& data) override
    {
        if (format != 1)
            return DV_E_FORMATETC;
        ++rendered;
        data.assign(text.begin(), text.end());
        data.push_back(0);
        return S_OK;
    }
    HRESULT QueryGetData(UINT format) override { return format == 1 ? S_OK : DV_E_FORMATETC; }
    HRESULT SetData(UINT, const void*, std::size_t) override { return E_FAIL; }
    std::vector<UINT> EnumFormats() override { return {1}; }
    std::string text = "hi";
    int rendered = 0;
};

// Drops while the left button is down, cancels at Escape.
class CLeftButtonSource final : public IDropSource {
public:
    HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keyState) override
    {
        asked = true;
        if (escapePressed)
            return DRAGDROP_S_CANCEL;
        return (keyState & MK_LBUTTON) != 0 ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

    // The drag loop has asked once: it holds the pointer and the keyboard.
    std::atomic<bool> asked{false};
};

class CCountingTarget final : public IDropTarget {
public:
    HRESULT DragEnter(IDataObject*, DWORD, POINT, DWORD* effect) override
    {
        ++enters;
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT DragOver(DWORD, POINT, DWORD* effect) override
    {
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT DragLeave() override
    {
        ++leaves;
        return S_OK;
    }
    HRESULT Drop(IDataObject* data, DWORD, POINT, DWORD* effect) override
    {
        std::vector<BYTE> bytes;
        if (data->GetData(1, bytes) == S_OK && bytes.size() == 3)
            ++drops;
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    int enters = 0;
    int leaves = 0;
    int drops = 0;
};

// The pane starts a drag when the pointer moves more than 4 pixels from a left press.
struct CDrag {
    std::atomic<bool> started{false};
    std::atomic<bool> ended{false};
    HRESULT result = E_FAIL;
    DWORD effect = 0;
    POINT press{-1, -1};
    CTextData data;
    CLeftButtonSource source;
    // Shown under the pointer with its point (2, 3) there, when given.
    HBITMAP image = nullptr;
};
CDrag* currentDrag = nullptr;

LRESULT PaneProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT point{static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
    if (message == WM_LBUTTONDOWN)
        currentDrag->press = point;
    if (message == WM_MOUSEMOVE && (wParam & MK_LBUTTON) != 0 && currentDrag->press.x >= 0 && !currentDrag->started &&
        std::abs(point.x - currentDrag->press.x) > 4) {
        currentDrag->started = true;
        if (currentDrag->image != nullptr) {
            SHDRAGIMAGE image;
            image.sizeDragImage = SIZE{8, 6};
            image.ptOffset = POINT{2, 3};
            image.hbmpDragImage = currentDrag->image;
            EXPECT_EQ(InitializeDragImageFromBitmap(&image, &currentDrag->data), S_OK);
        }
        currentDrag->result = DoDragDrop(&currentDrag->data, &currentDrag->source, DROPEFFECT_COPY, &currentDrag->effect);
        currentDrag->ended = true;
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A green bitmap of 8 x 6.
HBITMAP MakeGreenImage()
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 8;
    info.bmiHeader.biHeight = -6;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, 0, &bits, nullptr, 0);
    if (bits != nullptr)
        std::fill_n(static_cast<DWORD*>(bits), 8 * 6, 0xFF00FF00u);
    return bitmap;
}

// The colour of a mapped window of 8 x 6 at the point of the screen; 0 when there is none.
unsigned long ImageWindowColourAt(Display* display, int x, int y)
{
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    unsigned long colour = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return colour;
    for (unsigned int i = 0; i < count && colour == 0; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) == 0 || attributes.map_state != IsViewable ||
            attributes.x != x || attributes.y != y || attributes.width != 8 || attributes.height != 6)
            continue;
        if (XImage* picture = XGetImage(display, children[i], 4, 3, 1, 1, AllPlanes, ZPixmap)) {
            colour = XGetPixel(picture, 0, 0) & 0xFFFFFF;
            XDestroyImage(picture);
        }
    }
    if (children != nullptr)
        XFree(children);
    return colour;
}

struct CDragCase {
    const char* what;
    bool escape;
    HRESULT result;
    int drops;
    // Dragged text of that size, "hi" when 0.
    std::size_t textSize = 0;
};

TEST(X11DragInput, AReleaseOverATargetDropsOnceAndEscapeCancels)
{
    const CDragCase cases[] = {
        {"released over the target", false, DRAGDROP_S_DROP, 1},
        {"Escape over the target", true, DRAGDROP_S_CANCEL, 0},
    };
    WNDCLASSEX record{};
    record.cbSize = sizeof record;
    record.lpfnWndProc = &PaneProc;
    record.lpszClassName = "ZorvikDragInputPane";
    ASSERT_NE(RegisterClassEx(&record), 0);
    for (const CDragCase& row : cases) {
        CX11TestHost host(200, 100);
        ASSERT_NE(host.GetDisplay(), nullptr);
        CDrag drag;
        currentDrag = &drag;
        CCountingTarget target;
        {
            CAdoptedHostWindow adopted(host);
            ASSERT_NE(adopted.GetWindow(), nullptr);
            const HWND pane = CreateWindowEx(0, "ZorvikDragInputPane", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100,
                                             adopted.GetWindow(), nullptr, nullptr, nullptr);
            const HWND right = CreateWindowEx(0, "ZorvikDragInputPane", "", WS_CHILD | WS_VISIBLE, 100, 0, 100, 100,
                                              pane, nullptr, nullptr, nullptr);
            ASSERT_EQ(RegisterDragDrop(right, &target), S_OK);
            ASSERT_TRUE(PumpUntil([&] { return host.IsShown(host.GetEditorWindow()); }));
            // The user, on a connection of their own, while the editor's thread runs the loop.
            std::thread user([&] {
                host.MovePointer(20, 50);
                host.Button(1, true);
                host.MovePointer(30, 50);
                // The user waits for what comes; the bound only ends a wait for what never does.
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                while (!drag.started && std::chrono::steady_clock::now() < end)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                host.MovePointer(120, 50);
                // Escape before the loop took the keyboard would go to the host's window.
                while (!drag.source.asked && std::chrono::steady_clock::now() < end)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                host.MovePointer(150, 60);
                if (row.escape)
                    host.TypeKey(XK_Escape);
                host.Button(1, false);
            });
            EXPECT_TRUE(PumpUntil([&] { return drag.ended.load(); })) << row.what;
            user.join();
            EXPECT_EQ(drag.result, row.result) << row.what;
            EXPECT_EQ(target.drops, row.drops) << row.what;
            EXPECT_EQ(target.enters, 1) << row.what;
            EXPECT_EQ(drag.effect, row.drops == 1 ? DROPEFFECT_COPY : DROPEFFECT_NONE) << row.what;
            RevokeDragDrop(right);
            DestroyWindow(pane);
        }
        currentDrag = nullptr;
    }
    UnregisterClass("ZorvikDragInputPane", nullptr);
}

// Past the host's window, over another program's window that takes drops: it is told our
// types, asks for the text twice and gets it rendered once; Escape there cancels the drag. The
// drag's image follows the pointer over that window without hiding it from the drag. Large data
// goes in pieces.
TEST(X11DragInput, ADragLeavingOurWindowsReachesAnotherProgram)
{
    const CDragCase cases[] = {
        {"released over the other program's window", false, DRAGDROP_S_DROP, 1},
        {"Escape over it", true, DRAGDROP_S_CANCEL, 0},
        {"1 MiB released there, sent in pieces", false, DRAGDROP_S_DROP, 1, 1u << 20},
    };
    WNDCLASSEX record{};
    record.cbSize = sizeof record;
    record.lpfnWndProc = &PaneProc;
    record.lpszClassName = "ZorvikDragInputPane";
    ASSERT_NE(RegisterClassEx(&record), 0);
    for (const CDragCase& row : cases) {
        CX11TestHost host(200, 100);
        ASSERT_NE(host.GetDisplay(), nullptr);
        X11Tests::CX11SelectionPeer other;
        ASSERT_TRUE(other.IsConnected());
        other.BecomeDropTarget(300, 0, 100, 100, "UTF8_STRING");
        CDrag drag;
        drag.image = MakeGreenImage();
        if (row.textSize != 0) {
            drag.data.text.resize(row.textSize);
            for (std::size_t i = 0; i < row.textSize; ++i)
                drag.data.text[i] = static_cast<char>('a' + (i * 7919 >> 3) % 26);
        }
        currentDrag = &drag;
        Display* looker = XOpenDisplay(nullptr);
        ASSERT_NE(looker, nullptr);
        std::atomic<unsigned long> imageSeen{0};
        {
            CAdoptedHostWindow adopted(host);
            const HWND pane = CreateWindowEx(0, "ZorvikDragInputPane", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100,
                                             adopted.GetWindow(), nullptr, nullptr, nullptr);
            ASSERT_TRUE(PumpUntil([&] { return host.IsShown(host.GetEditorWindow()); }));
            std::thread user([&] {
                host.MovePointer(20, 50);
                host.Button(1, true);
                host.MovePointer(30, 50);
                // The user waits for what comes; the bound only ends a wait for what never does.
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                while (!drag.started && std::chrono::steady_clock::now() < end)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                host.MovePointer(340, 50);
                host.MovePointer(350, 60);
                // The target's answer to a position comes before the drop or the Escape.
                while (other.GetEnteredTypes().empty() && std::chrono::steady_clock::now() < end)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                // The image follows the pointer, its point (2, 3) under it, over the target.
                while (imageSeen == 0 && std::chrono::steady_clock::now() < end) {
                    imageSeen = ImageWindowColourAt(looker, 348, 57);
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                if (row.escape)
                    host.TypeKey(XK_Escape);
                host.Button(1, false);
            });
            EXPECT_TRUE(PumpUntil([&] { return drag.ended.load(); })) << row.what;
            user.join();
            EXPECT_EQ(drag.result, row.result) << row.what;
            const std::vector<std::string> types = other.GetEnteredTypes();
            EXPECT_NE(std::find(types.begin(), types.end(), "UTF8_STRING"), types.end()) << row.what;
            EXPECT_EQ(imageSeen, 0x00FF00u) << row.what << ": the image under the pointer";
            EXPECT_TRUE(PumpUntil([&] { return ImageWindowColourAt(looker, 348, 57) == 0; }))
                << row.what << ": the image went with the drag";
            if (row.drops == 1) {
                EXPECT_EQ(drag.effect, DROPEFFECT_COPY) << row.what;
                EXPECT_TRUE(other.GetDropped() == (std::vector<std::string>{drag.data.text, drag.data.text}))
                    << row.what;
                EXPECT_EQ(drag.data.rendered, 1) << row.what << ": rendered once";
                EXPECT_EQ(other.WasDroppedInPieces(), row.textSize > (256u << 10)) << row.what;
            } else {
                EXPECT_TRUE(PumpUntil([&] { return other.WasLeft(); })) << row.what;
                EXPECT_TRUE(other.GetDropped().empty()) << row.what;
            }
            DestroyWindow(pane);
        }
        XCloseDisplay(looker);
        DeleteObject(drag.image);
        currentDrag = nullptr;
    }
    UnregisterClass("ZorvikDragInputPane", nullptr);
}

} // namespace
