#include "Platform/GL/WGL.h"

#include "Platform/GL/CEglContexts.h"
#include "Platform/Gdi/CGdiDeviceContext.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/WindowInternals.h"
#include "Platform/Win32/Windows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>

namespace Platform {

namespace {

// The pixel format of each window that has one.
std::mutex formatMutex;
std::map<HWND, int> windowFormats;

int FindWindowFormat(HWND hwnd)
{
    std::lock_guard lock(formatMutex);
    auto found = windowFormats.find(hwnd);
    return found != windowFormats.end() ? found->second : 0;
}

thread_local HGLRC currentContext = nullptr;
thread_local HDC currentDC = nullptr;

BOOL ChoosePixelFormatARB(HDC, const int* integerAttributes, const float*, UINT maximumFormats, int* formats,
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
    const std::vector<int> offered = GetOfferedSampleCounts();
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

} // namespace

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor)
{
    if (dc == nullptr || descriptor == nullptr || !CEglContexts::GetInstance().IsAvailable())
        return 0;
    return 1;
}

bool SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*)
{
    const HWND hwnd = WindowFromDC(dc);
    if (hwnd == nullptr || format < 1 || format > static_cast<int>(GetOfferedSampleCounts().size()) + 1)
        return false;
    std::lock_guard lock(formatMutex);
    std::erase_if(windowFormats, [](const auto& entry) { return !IsWindow(entry.first); });
    auto [entry, added] = windowFormats.emplace(hwnd, format);
    return added || entry->second == format;
}

int GetPixelFormat(HDC dc)
{
    return FindWindowFormat(WindowFromDC(dc));
}

int GetPixelFormatSamples(int format)
{
    const std::vector<int> offered = GetOfferedSampleCounts();
    return format >= 2 && format - 2 < static_cast<int>(offered.size()) ? offered[static_cast<std::size_t>(format - 2)] : 0;
}

HGLRC wglCreateContext(HDC dc)
{
    const int format = GetPixelFormat(dc);
    return format != 0 ? CEglContexts::GetInstance().Create(GetPixelFormatSamples(format), format) : nullptr;
}

bool wglDeleteContext(HGLRC context)
{
    if (context != nullptr && context == currentContext)
        wglMakeCurrent(nullptr, nullptr);
    return CEglContexts::GetInstance().Delete(context);
}

bool wglMakeCurrent(HDC dc, HGLRC context)
{
    CEglContexts& contexts = CEglContexts::GetInstance();
    if (context == nullptr) {
        currentContext = nullptr;
        currentDC = nullptr;
        return contexts.Release();
    }
    const HWND hwnd = WindowFromDC(dc);
    RECT client;
    if (hwnd == nullptr || !GetClientRect(hwnd, &client) || !contexts.MakeCurrent(context, FindWindowFormat(hwnd), client.right, client.bottom))
        return false;
    currentContext = context;
    currentDC = dc;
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
    return CEglContexts::GetInstance().GetProcAddress(name);
}

bool SwapBuffers(HDC dc)
{
    const HWND hwnd = WindowFromDC(dc);
    CDCTarget target;
    RECT client;
    if (currentContext == nullptr || hwnd == nullptr || !GetClientRect(hwnd, &client) || !GetWindowTarget(hwnd, target))
        return false;
    const int width = client.right;
    const int height = client.bottom;
    std::vector<std::uint32_t> pixels;
    if (!CEglContexts::GetInstance().ReadPixels(currentContext, width, height, pixels))
        return false;
    cairo_surface_flush(target.image);
    unsigned char* data = cairo_image_surface_get_data(target.image);
    const int stride = cairo_image_surface_get_stride(target.image);
    const RECT& b = target.bounds;
    const int left = std::max<int>(b.left, target.originX);
    const int right = std::min<int>(b.right, target.originX + width);
    for (int y = std::max<int>(b.top, target.originY); y < std::min<int>(b.bottom, target.originY + height); ++y) {
        // GL's rows run from the bottom up; a window is opaque whatever alpha GL left.
        const std::uint32_t* source = pixels.data() + static_cast<std::size_t>(height - 1 - (y - target.originY)) * width;
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = left; x < right; ++x)
            row[x] = source[x - target.originX] | 0xFF000000u;
    }
    cairo_surface_mark_dirty(target.image);
    if (right > left && target.owner != nullptr)
        NotifyPixelsChanged(target.owner, RECT{left, std::max<LONG>(b.top, target.originY), right,
                                               std::min<LONG>(b.bottom, target.originY + height)});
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
