#include "Zorvik/GUI/OpenGL/CairoGL.h"

#include "Zorvik/Graphics/DCClipping.h"

#include "Platform/GL/GLCalls.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Zorvik::Graphics {

// The rendering context it draws for, with the image and the texture of the last drawing,
// kept for the next one of the same size: a paint clears only what the last one drew and
// uploads only what its clip let it draw.
class CCairoGLDevice {
public:
    // A rectangle of whole pixels, right and bottom excluded.
    struct CPixelRect {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool IsEmpty() const { return right <= left || bottom <= top; }
    };

    explicit CCairoGLDevice(Platform::HGLRC context) : m_context(context) {}
    ~CCairoGLDevice();
    CCairoGLDevice(const CCairoGLDevice&) = delete;
    CCairoGLDevice& operator=(const CCairoGLDevice&) = delete;

    Platform::HGLRC GetContext() const { return m_context; }
    // A transparent image of that size, owned by the caller.
    cairo_surface_t* TakeImage(int width, int height);
    // The drawing into the image is over: its dirty part goes over the framebuffer when the
    // context is current.
    void FinishDrawing(cairo_surface_t* image, const CPixelRect& dirty);

private:
    void DrawImage(cairo_surface_t* image, const CPixelRect& dirty);
    void FitTexture(int width, int height);

    Platform::HGLRC m_context;
    cairo_surface_t* m_image = nullptr;
    CPixelRect m_drawn;
    GLuint m_texture = 0;
    int m_textureWidth = 0;
    int m_textureHeight = 0;
};

namespace {

using CPixelRect = CCairoGLDevice::CPixelRect;

// The one-time set-up: the GL library opened and its entry points looked up, once per
// process (a caller meanwhile waits).
bool IsGLReady()
{
    return Platform::GetGLEntryPoints().loaded;
}

struct CPendingUpload {
    CCairoGLDevice* device;
    cairo_surface_t* image;
    CPixelRect dirty;
};

const cairo_user_data_key_t uploadKey{};

CPixelRect Intersect(const CPixelRect& a, const CPixelRect& b)
{
    return CPixelRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom)};
}

// What the context's clip lets it draw into the image.
CPixelRect GetClipPixels(cairo_t* context, int width, int height)
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    cairo_clip_extents(context, &left, &top, &right, &bottom);
    return Intersect(CPixelRect{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                                static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(bottom))},
                     CPixelRect{0, 0, width, height});
}

// The context's last reference went: the drawing is over.
void UploadWhenDone(void* data)
{
    auto* pending = static_cast<CPendingUpload*>(data);
    pending->device->FinishDrawing(pending->image, pending->dirty);
    cairo_surface_destroy(pending->image);
    delete pending;
}

} // namespace

// The texture goes with the device when its context is current, else with the context.
CCairoGLDevice::~CCairoGLDevice()
{
    if (m_texture != 0 && Platform::wglGetCurrentContext() == m_context)
        glDeleteTextures(1, &m_texture);
    if (m_image != nullptr)
        cairo_surface_destroy(m_image);
}

cairo_surface_t* CCairoGLDevice::TakeImage(int width, int height)
{
    // Kept only while no drawing of before still holds it.
    const bool reusable = m_image != nullptr && cairo_surface_get_reference_count(m_image) == 1
        && cairo_image_surface_get_width(m_image) == width && cairo_image_surface_get_height(m_image) == height;
    if (!reusable) {
        if (m_image != nullptr)
            cairo_surface_destroy(m_image);
        m_image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        m_drawn = CPixelRect{};
    } else if (!m_drawn.IsEmpty()) {
        cairo_surface_flush(m_image);
        unsigned char* data = cairo_image_surface_get_data(m_image);
        const int stride = cairo_image_surface_get_stride(m_image);
        for (int y = m_drawn.top; y < m_drawn.bottom; ++y)
            std::memset(data + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(m_drawn.left) * 4, 0,
                        static_cast<std::size_t>(m_drawn.right - m_drawn.left) * 4);
        cairo_surface_mark_dirty(m_image);
        m_drawn = CPixelRect{};
    }
    return cairo_surface_reference(m_image);
}

void CCairoGLDevice::FitTexture(int width, int height)
{
    if (m_texture == 0)
        glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    if (m_textureWidth == width && m_textureHeight == height)
        return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    m_textureWidth = width;
    m_textureHeight = height;
}

void CCairoGLDevice::FinishDrawing(cairo_surface_t* image, const CPixelRect& dirty)
{
    if (image == m_image)
        m_drawn = dirty;
    if (!dirty.IsEmpty() && Platform::wglGetCurrentContext() == m_context)
        DrawImage(image, dirty);
}

// Over the framebuffer's top left corner, whatever the projection and the state the GL
// drawing left, which are put back afterwards.
void CCairoGLDevice::DrawImage(cairo_surface_t* image, const CPixelRect& dirty)
{
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, viewport[2], viewport[3], 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    FitTexture(width, height);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, cairo_image_surface_get_stride(image) / 4);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, dirty.left);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, dirty.top);
    glTexSubImage2D(GL_TEXTURE_2D, 0, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, cairo_image_surface_get_data(image));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Outside the dirty part the image is transparent: blending it would change nothing.
    const auto u = [&](int x) { return static_cast<GLfloat>(x) / static_cast<GLfloat>(width); };
    const auto v = [&](int y) { return static_cast<GLfloat>(y) / static_cast<GLfloat>(height); };
    glBegin(GL_QUADS);
    glTexCoord2f(u(dirty.left), v(dirty.top));
    glVertex2i(dirty.left, dirty.top);
    glTexCoord2f(u(dirty.right), v(dirty.top));
    glVertex2i(dirty.right, dirty.top);
    glTexCoord2f(u(dirty.right), v(dirty.bottom));
    glVertex2i(dirty.right, dirty.bottom);
    glTexCoord2f(u(dirty.left), v(dirty.bottom));
    glVertex2i(dirty.left, dirty.bottom);
    glEnd();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}

CCairoGLDevice* CreateCairoGLDevice(Platform::HGLRC context)
{
    if (context == nullptr || !IsGLReady())
        return nullptr;
    return new CCairoGLDevice(context);
}

void DestroyCairoGLDevice(CCairoGLDevice* device)
{
    delete device;
}

cairo_t* CreateCairoGLContext(CCairoGLDevice* device, Platform::HDC dc, int width, int height)
{
    if (device == nullptr || dc == nullptr)
        return nullptr;
    width = std::max(width, 0);
    height = std::max(height, 0);
    cairo_surface_t* image = device->TakeImage(width, height);
    cairo_t* cr = cairo_create(image);
    ClipContextToDCClip(dc, cr);
    cairo_set_user_data(cr, &uploadKey, new CPendingUpload{device, image, GetClipPixels(cr, width, height)},
                        &UploadWhenDone);
    return cr;
}

} // namespace Zorvik::Graphics
