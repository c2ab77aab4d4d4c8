#include "Zorvik/Graphics/SVGImages.h"

#include "Zorvik/Graphics/IDrawSurface.h"

#include <cstring>
#include <librsvg/rsvg.h>

namespace Zorvik::Graphics {

namespace {

constexpr double svgDotsPerInch = 96.0;

// An image over a loaded librsvg handle, which it owns.
class CRsvgImage : public IConstSVGImage {
public:
    explicit CRsvgImage(RsvgHandle* handle) : m_handle(handle)
    {
        rsvg_handle_set_dpi(m_handle, svgDotsPerInch);
        if (rsvg_handle_get_intrinsic_size_in_pixels(m_handle, &m_width, &m_height))
            return;
        gboolean hasWidth = FALSE;
        gboolean hasHeight = FALSE;
        gboolean hasViewBox = FALSE;
        RsvgLength width;
        RsvgLength height;
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(m_handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
        m_width = hasViewBox ? viewBox.width : 0;
        m_height = hasViewBox ? viewBox.height : 0;
    }
    ~CRsvgImage() override { g_object_unref(m_handle); }
    CRsvgImage(const CRsvgImage&) = delete;
    CRsvgImage& operator=(const CRsvgImage&) = delete;

    double GetWidth() const override { return m_width; }
    double GetHeight() const override { return m_height; }
    void Draw(IDrawSurface& surface) const override { DrawSVGImage(m_handle, m_width, m_height, surface); }

private:
    RsvgHandle* m_handle;
    double m_width = 0;
    double m_height = 0;
};

IConstSVGImage* WrapLoadedHandle(RsvgHandle* handle, GError* error)
{
    if (error != nullptr)
        g_error_free(error);
    return handle != nullptr ? new CRsvgImage(handle) : nullptr;
}

} // namespace

IConstSVGImage* CreateSVGImageFromText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text), std::strlen(text), &error);
    return WrapLoadedHandle(handle, error);
}

IConstSVGImage* LoadSVGImageFile(const char* path)
{
    if (path == nullptr || *path == '\0')
        return nullptr;
    // Through a GFile, so the path is only ever a local file name, never a URI.
    GFile* file = g_file_new_for_path(path);
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_gfile_sync(file, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
    g_object_unref(file);
    return WrapLoadedHandle(handle, error);
}

void DrawSVGImage(_RsvgHandle* image, double width, double height, IDrawSurface& surface)
{
    auto* context = static_cast<cairo_t*>(surface.GetInterface(IDrawSurface::CairoContextGUID));
    if (image == nullptr || context == nullptr || !(width > 0) || !(height > 0))
        return;
    RsvgRectangle viewport{0, 0, width, height};
    GError* error = nullptr;
    rsvg_handle_render_document(image, context, &viewport, &error);
    if (error != nullptr)
        g_error_free(error);
    cairo_new_path(context);
}

} // namespace Zorvik::Graphics
