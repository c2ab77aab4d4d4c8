#include "Zorvik/Graphics/SVGImages.h"

#include "Zorvik/Graphics/CRsvgLibrary.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include "Platform/System/RegularFiles.h"

#include <cstring>
#include <string>

namespace Zorvik::Graphics {

namespace {

constexpr double svgDotsPerInch = 96.0;

// An image over a loaded librsvg handle, which it owns.
class CRsvgImage : public IConstSVGImage {
public:
    CRsvgImage(const CRsvgLibrary& library, RsvgHandle* handle) : m_library(library), m_handle(handle)
    {
        m_library.setDotsPerInch(m_handle, svgDotsPerInch);
        if (m_library.getSizeInPixels(m_handle, &m_width, &m_height))
            return;
        gboolean hasWidth = FALSE;
        gboolean hasHeight = FALSE;
        gboolean hasViewBox = FALSE;
        RsvgLength width;
        RsvgLength height;
        RsvgRectangle viewBox{};
        m_library.getDimensions(m_handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
        m_width = hasViewBox ? viewBox.width : 0;
        m_height = hasViewBox ? viewBox.height : 0;
    }
    ~CRsvgImage() override { m_library.unreference(m_handle); }
    CRsvgImage(const CRsvgImage&) = delete;
    CRsvgImage& operator=(const CRsvgImage&) = delete;

    double GetWidth() const override { return m_width; }
    double GetHeight() const override { return m_height; }
    void Draw(IDrawSurface& surface) const override { DrawSVGImage(m_handle, m_width, m_height, surface); }

private:
    const CRsvgLibrary& m_library;
    RsvgHandle* m_handle;
    double m_width = 0;
    double m_height = 0;
};

IConstSVGImage* WrapLoadedHandle(const CRsvgLibrary& library, RsvgHandle* handle, GError* error)
{
    if (error != nullptr)
        library.freeError(error);
    return handle != nullptr ? new CRsvgImage(library, handle) : nullptr;
}

} // namespace

IConstSVGImage* CreateSVGImageFromText(const char* text)
{
    const CRsvgLibrary* library = CRsvgLibrary::Get();
    if (text == nullptr || library == nullptr)
        return nullptr;
    GError* error = nullptr;
    RsvgHandle* handle = library->newFromData(reinterpret_cast<const guint8*>(text), std::strlen(text), &error);
    return WrapLoadedHandle(*library, handle, error);
}

IConstSVGImage* LoadSVGImageFile(const char* path)
{
    const CRsvgLibrary* library = CRsvgLibrary::Get();
    if (path == nullptr || *path == '\0' || library == nullptr)
        return nullptr;
    // Read here, bounded and never waiting for a writer, and handed over from memory: the file
    // may be anything a path leads to.
    std::string text;
    if (Platform::ReadRegularFile(path, Platform::kMaxPictureFileBytes, text) != Platform::EFileReading::kRead)
        return nullptr;
    GInputStream* stream = library->newMemoryStream(text.data(), static_cast<gssize>(text.size()), nullptr);
    // The file stays the document's base, through a GFile (a local file name, never a URI), so
    // that the files it refers to are found as before.
    GFile* file = library->newFileForPath(path);
    GError* error = nullptr;
    RsvgHandle* handle = library->newFromStream(stream, file, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
    library->unreference(file);
    library->unreference(stream);
    return WrapLoadedHandle(*library, handle, error);
}

void DrawSVGImage(_RsvgHandle* image, double width, double height, IDrawSurface& surface)
{
    auto* context = static_cast<cairo_t*>(surface.GetInterface(IDrawSurface::CairoContextGUID));
    // A handle exists only once the library is loaded.
    const CRsvgLibrary* library = image != nullptr ? CRsvgLibrary::Get() : nullptr;
    if (library == nullptr || context == nullptr || !(width > 0) || !(height > 0))
        return;
    RsvgRectangle viewport{0, 0, width, height};
    GError* error = nullptr;
    library->renderDocument(image, context, &viewport, &error);
    if (error != nullptr)
        library->freeError(error);
    cairo_new_path(context);
}

} // namespace Zorvik::Graphics
