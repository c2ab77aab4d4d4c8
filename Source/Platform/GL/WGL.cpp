#include "Platform/GL/WGL.h"

#include "Platform/GL/CEglContexts.h"
#include "Platform/GL/CForeignGLCurrent.h"
#include "Platform/Gdi/CGdiDeviceContext.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/DisplayBackend.h"
#include "Platform/Win32/IGLWindowProvider.h"
#include "Platform/Win32/WindowInternals.h"
#include "Platform/Win32/Windows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

namespace {

// A window's pixel format, and the back-end that shows it as a real GL window, if any.
struct CWindowFormat {
    int format = 0;
    IGLWindowProvider* provider = nullptr;
};

// A context: the back-end's own for a real GL window, else an off-screen one.
struct CContextRecord {
    IGLWindowProvider* provider = nullptr;
    IGLWindowProvider::NativeContext native = nullptr;
    HGLRC offscreen = nullptr;
    // An off-screen context's rows read back at each swap; the context is current on one
    // thread at a time.
    std::shared_ptr<std::vector<std::uint32_t>> pixels;
};

std::mutex tableMutex;
std::map<HWND, CWindowFormat> windowFormats;
std::map<std::uintptr_t, CContextRecord> contexts;
std::uintptr_t nextContext = 1;

CWindowFormat FindWindowFormat(HWND hwnd)
{
    std::lock_guard lock(tableMutex);
    auto found = windowFormats.find(hwnd);
    return found != windowFormats.end() ? found->second : CWindowFormat{};
}

bool FindContext(HGLRC context, CContextRecord& record)
{
    std::lock_guard lock(tableMutex);
    auto found = contexts.find(reinterpret_cast<std::uintptr_t>(context));
    if (found == contexts.end())
        return false;
    record = found->second;
    return true;
}

IGLWindowProvider* GetProvider()
{
    IDisplayBackend* backend = GetDisplayBackend();
    return backend != nullptr ? backend->GetGLWindowProvider() : nullptr;
}

// The sample counts a window's formats offer: the display's for a window it shows (the
// back-end is then the one that shows it), else the off-screen implementation's.
std::vector<int> GetWindowSampleCounts(HWND hwnd, IGLWindowProvider** shownBy = nullptr)
{
    std::vector<int> counts;
    IGLWindowProvider* provider = GetProvider();
    const bool shown = hwnd != nullptr && provider != nullptr && provider->GetSampleCounts(hwnd, counts);
    if (shownBy != nullptr)
        *shownBy = shown ? provider : nullptr;
    return shown ? counts : GetOfferedSampleCounts();
}

int GetFormatSamples(const std::vector<int>& counts, int format)
{
    return format >= 2 && format - 2 < static_cast<int>(counts.size()) ? counts[static_cast<std::size_t>(format - 2)] : 0;
}

thread_local HGLRC currentContext = nullptr;
thread_local HDC currentDC = nullptr;
thread_local IGLWindowProvider* currentProvider = nullptr;
// What was current on the thread before one of our contexts was.
thread_local CForeignGLCurrent foreignCurrent;

BOOL ChoosePixelFormatARB(HDC dc, const int* integerAttributes, const float*, UINT maximumFormats, int* formats,
                          UINT* formatCount)
{
    int samples = 0;
    bool sampleBuffers = false;
    for (const int* a = integerAttributes; a != nullptr && (a[0] != 0 || a[1] != 0); a += 2) {
        if (a[0] == WGL_SAMPLES_ARB)
            samples = a[1];
        else if (a[0] == WGL_SAMPLE_BUFFERS_ARB)
            sampleBuffers = a[1] != 0;
    }
    const std::vector<int> offered = GetWindowSampleCounts(WindowFromDC(dc));
    int format = sampleBuffers ? 0 : 1;
    for (std::size_t i = 0; sampleBuffers && i < offered.size(); ++i)
        if (offered[i] == samples)
            format = static_cast<int>(i) + 2;
    if (formatCount != nullptr)
        *formatCount = format != 0 && maximumFormats > 0 ? 1 : 0;
    if (format != 0 && maximumFormats > 0 && formats != nullptr)
        formats[0] = format;
    return 1;
}

// Our context current on the calling thread goes, whichever implementation made it current.
// Only ours: releasing with nothing of ours current would release the host's.
bool ReleaseCurrent()
{
    if (currentContext == nullptr)
        return true;
    const bool released = currentProvider != nullptr ? currentProvider->ReleaseCurrent() : CEglContexts::GetInstance().Release();
    currentContext = nullptr;
    currentDC = nullptr;
    currentProvider = nullptr;
    return released;
}

// The thread is as it was before our context was made current on it.
bool ReleaseCurrentAndRestore()
{
    const bool released = ReleaseCurrent();
    foreignCurrent.Restore();
    return released;
}

} // namespace

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor)
{
    if (dc == nullptr || descriptor == nullptr)
        return 0;
    IGLWindowProvider* shownBy = nullptr;
    GetWindowSampleCounts(WindowFromDC(dc), &shownBy);
    return shownBy != nullptr || CEglContexts::GetInstance().IsAvailable() ? 1 : 0;
}

// A window the display shows gets its real GL window here, with the format's visual.
bool SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*)
{
    const HWND hwnd = WindowFromDC(dc);
    if (hwnd == nullptr)
        return false;
    IGLWindowProvider* shownBy = nullptr;
    const std::vector<int> counts = GetWindowSampleCounts(hwnd, &shownBy);
    if (format < 1 || format > static_cast<int>(counts.size()) + 1)
        return false;
    {
        std::lock_guard lock(tableMutex);
        std::erase_if(windowFormats, [](const auto& entry) { return !IsWindow(entry.first); });
        auto [entry, added] = windowFormats.emplace(hwnd, CWindowFormat{format, nullptr});
        if (!added)
            return entry->second.format == format;
    }
    // Without a real window the off-screen path serves it.
    if (shownBy != nullptr && shownBy->AttachWindow(hwnd, GetFormatSamples(counts, format))) {
        std::lock_guard lock(tableMutex);
        windowFormats[hwnd].provider = shownBy;
    }
    return true;
}

int GetPixelFormat(HDC dc)
{
    return FindWindowFormat(WindowFromDC(dc)).format;
}

int GetPixelFormatSamples(int format)
{
    return GetFormatSamples(GetOfferedSampleCounts(), format);
}

HGLRC wglCreateContext(HDC dc)
{
    const HWND hwnd = WindowFromDC(dc);
    const CWindowFormat format = FindWindowFormat(hwnd);
    if (format.format == 0)
        return nullptr;
    CContextRecord record;
    record.provider = format.provider;
    if (format.provider != nullptr)
        record.native = format.provider->CreateContext(hwnd);
    else {
        record.offscreen = CEglContexts::GetInstance().Create(GetFormatSamples(GetWindowSampleCounts(hwnd), format.format),
                                                              format.format);
        record.pixels = std::make_shared<std::vector<std::uint32_t>>();
    }
    if (record.native == nullptr && record.offscreen == nullptr)
        return nullptr;
    std::lock_guard lock(tableMutex);
    const std::uintptr_t handle = nextContext++;
    contexts[handle] = record;
    return reinterpret_cast<HGLRC>(handle);
}

bool wglDeleteContext(HGLRC context)
{
    if (context != nullptr && context == currentContext)
        ReleaseCurrentAndRestore();
    CContextRecord record;
    {
        std::lock_guard lock(tableMutex);
        auto found = contexts.find(reinterpret_cast<std::uintptr_t>(context));
        if (found == contexts.end())
            return false;
        record = found->second;
        contexts.erase(found);
    }
    return record.provider != nullptr ? record.provider->DeleteContext(record.native)
                                      : CEglContexts::GetInstance().Delete(record.offscreen);
}

bool wglMakeCurrent(HDC dc, HGLRC context)
{
    if (context == nullptr)
        return ReleaseCurrentAndRestore();
    const HWND hwnd = WindowFromDC(dc);
    CContextRecord record;
    RECT client;
    if (hwnd == nullptr || !FindContext(context, record) || !GetClientRect(hwnd, &client))
        return false;
    const CWindowFormat format = FindWindowFormat(hwnd);
    // A context serves only windows of its own kind.
    if (format.provider != record.provider)
        return false;
    if (currentContext == nullptr)
        foreignCurrent.Save();
    else if (currentProvider != record.provider)
        ReleaseCurrent();
    const bool made = record.provider != nullptr
        ? record.provider->MakeCurrent(hwnd, record.native)
        : CEglContexts::GetInstance().MakeCurrent(record.offscreen, format.format, client.right, client.bottom);
    // A failure leaves none of ours current (whatever the attempt left goes through the
    // context's own implementation), and what the thread had before comes back.
    if (!made) {
        currentProvider = record.provider;
        currentContext = context;
        ReleaseCurrentAndRestore();
        return false;
    }
    currentContext = context;
    currentDC = dc;
    currentProvider = record.provider;
    return true;
}

HGLRC wglGetCurrentContext()
{
    return currentContext;
}

HDC wglGetCurrentDC()
{
    return currentDC;
}

PROC wglGetProcAddress(const char* name)
{
    if (name == nullptr)
        return nullptr;
    if (std::strcmp(name, "wglChoosePixelFormatARB") == 0)
        return reinterpret_cast<PROC>(&ChoosePixelFormatARB);
    if (currentProvider != nullptr)
        return currentProvider->GetProcAddress(name);
    return CEglContexts::GetInstance().GetProcAddress(name);
}

// A real GL window shows its back buffer; an off-screen one is copied into the window's
// pixels.
bool SwapBuffers(HDC dc)
{
    const HWND hwnd = WindowFromDC(dc);
    CContextRecord record;
    if (currentContext == nullptr || hwnd == nullptr || !FindContext(currentContext, record))
        return false;
    if (record.provider != nullptr)
        return record.provider->SwapBuffers(hwnd);
    CDCTarget target;
    RECT client;
    if (!GetClientRect(hwnd, &client) || !GetWindowTarget(hwnd, target))
        return false;
    // Only the part of the window that shows in its top-level's image is read.
    const RECT& b = target.bounds;
    const int left = std::max<int>(b.left, target.originX);
    const int top = std::max<int>(b.top, target.originY);
    const int right = std::min<int>(b.right, target.originX + client.right);
    const int bottom = std::min<int>(b.bottom, target.originY + client.bottom);
    if (right <= left || bottom <= top)
        return true;
    const int width = right - left;
    const int height = bottom - top;
    // GL's rows run from the bottom up.
    std::vector<std::uint32_t>& pixels = *record.pixels;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (!CEglContexts::GetInstance().ReadPixels(record.offscreen, left - target.originX,
                                                client.bottom - (bottom - target.originY), width, height, pixels.data()))
        return false;
    cairo_surface_flush(target.image);
    unsigned char* data = cairo_image_surface_get_data(target.image);
    const int stride = cairo_image_surface_get_stride(target.image);
    for (int y = top; y < bottom; ++y) {
        // A window is opaque whatever alpha GL left.
        const std::uint32_t* source = pixels.data() + static_cast<std::size_t>(bottom - 1 - y) * width;
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride) + left;
        for (int x = 0; x < width; ++x)
            row[x] = source[x] | 0xFF000000u;
    }
    cairo_surface_mark_dirty(target.image);
    if (target.owner != nullptr)
        NotifyPixelsChanged(target.owner, RECT{left, top, right, bottom});
    return true;
}

void SetOfferedSampleCounts(const std::vector<int>& counts)
{
    CEglContexts::GetInstance().SetOfferedSampleCounts(counts);
}

std::vector<int> GetOfferedSampleCounts()
{
    return CEglContexts::GetInstance().GetOfferedSampleCounts();
}

} // namespace Platform
