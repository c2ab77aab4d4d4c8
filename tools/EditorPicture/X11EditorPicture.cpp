#include "X11EditorPicture.h"

#include "PlatformX11/X11TestHost.h"
#include "VSTPlugin/VstTestHost.h"

#include "Platform/System/FileWriting.h"

#include <X11/extensions/Xcomposite.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace ZorvikEditorPicture {

namespace {

namespace Vst2 = Platform::Vst2;

// A host idles an editor about every 50 ms; its timers refresh what it shows at that pace. On a
// busy machine the editor's thread can miss a few of those rounds, and a window its skin has not
// reached yet shows one colour, so the picture is taken once it shows more than one colour and has
// held still for a whole second. A skin that never holds still (an animation) is taken as it
// shows after ten seconds. Only an editor that never draws is given up on: a machine busy with
// other work may take tens of seconds over a large skin.
constexpr std::chrono::milliseconds kIdlePeriod(50);
constexpr int kSettlingRounds = 20;
constexpr int kMostRounds = 200;
constexpr std::chrono::seconds kDrawLimit(60);

bool IsOneColour(const std::vector<std::uint32_t>& pixels)
{
    return std::adjacent_find(pixels.begin(), pixels.end(), std::not_equal_to<>()) == pixels.end();
}

Platform::EFileWriting WritePng(const std::vector<std::uint32_t>& pixels, int width, int height, const char* path)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return Platform::EFileWriting::kFailed;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride, pixels.data() + static_cast<std::size_t>(y) * width,
                    static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    cairo_surface_mark_dirty(surface);
    const Platform::EFileWriting written =
        Platform::WriteNamedFile(path, ".zorvik-editor-picture-", [surface](const char* file) {
            return cairo_surface_write_to_png(surface, file) == CAIRO_STATUS_SUCCESS;
        });
    cairo_surface_destroy(surface);
    return written;
}

} // namespace

CX11EditorPicture::CX11EditorPicture() : m_window(std::make_unique<X11Tests::CX11TestHost>(400, 300))
{
    // The editor's boxes, shown where nobody answers them, are windows of their own over the
    // editor's, and the server keeps no contents for what they cover: read from the screen, a
    // box not painted yet is a black hole in the picture, and one painted covers the panel. The
    // window is drawn off the screen instead, into contents of its own that the picture is read
    // from, as the editor draws it whatever lies over it.
    Display* display = m_window->GetDisplay();
    int event = 0;
    int error = 0;
    if (display != nullptr && XCompositeQueryExtension(display, &event, &error) != 0) {
        XCompositeRedirectWindow(display, m_window->GetWindow(), CompositeRedirectAutomatic);
        XSync(display, False);
    }
}

CX11EditorPicture::~CX11EditorPicture() = default;

bool CX11EditorPicture::HasDisplay() const
{
    return m_window->GetDisplay() != nullptr;
}

bool CX11EditorPicture::Save(ZorvikTest::CVstTestHost& host, const std::function<void()>& whileOpen, const char* path,
                             std::string& error)
{
    Vst2::ERect* rect = nullptr;
    if (host.Dispatch(Vst2::effEditGetRect, 0, 0, &rect) != 1 || rect == nullptr || rect->right <= rect->left ||
        rect->bottom <= rect->top) {
        error = "the plug-in gives no size for its editor (did its skin load?)";
        return false;
    }
    int width = rect->right - rect->left;
    int height = rect->bottom - rect->top;
    X11Tests::CX11TestHost& window = *m_window;
    XResizeWindow(window.GetDisplay(), window.GetWindow(), static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(window.GetDisplay(), False);
    if (host.Dispatch(Vst2::effEditOpen, 0, 0, window.GetWindowId()) != 1) {
        error = "the plug-in did not open its editor";
        return false;
    }
    whileOpen();
    // As a host does, the window takes the size the editor asks for from an idle call: a skin
    // still loading when the size was asked was answered with a size for the time being.
    std::size_t sizesTaken = host.CallsOf(Vst2::audioMasterSizeWindow).size();
    const auto idle = [&] {
        host.Dispatch(Vst2::effEditIdle);
        const std::vector<ZorvikTest::HostCall> sizes = host.CallsOf(Vst2::audioMasterSizeWindow);
        for (; sizesTaken < sizes.size(); ++sizesTaken) {
            width = sizes[sizesTaken].index;
            height = static_cast<int>(sizes[sizesTaken].value);
            XResizeWindow(window.GetDisplay(), window.GetWindow(), static_cast<unsigned>(width),
                          static_cast<unsigned>(height));
            XSync(window.GetDisplay(), False);
        }
    };
    std::vector<std::uint32_t> shown;
    std::vector<std::uint32_t> previous;
    int rounds = 0;
    int stillRounds = 0;
    const bool shows = X11Tests::IdleUntil(
        [&] {
            previous.swap(shown);
            shown = window.GetPixels(window.GetEditorWindow(), width, height);
            if (shown.empty())
                return false;
            stillRounds = shown == previous && !IsOneColour(shown) ? stillRounds + 1 : 0;
            return stillRounds >= kSettlingRounds || ++rounds > kMostRounds;
        },
        idle, kIdlePeriod, kDrawLimit);
    host.Dispatch(Vst2::effEditClose);
    idle();
    if (!shows) {
        error = "the editor did not show in its window";
        return false;
    }
    if (const Platform::EFileWriting written = WritePng(shown, width, height, path);
        written != Platform::EFileWriting::kWritten) {
        error = std::string("cannot write ") + path + ": " + Platform::DescribeFileWriting(written);
        return false;
    }
    return true;
}

} // namespace ZorvikEditorPicture
