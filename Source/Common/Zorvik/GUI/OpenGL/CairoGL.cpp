#include "Zorvik/GUI/OpenGL/CairoGL.h"

#include "Zorvik/Graphics/DCClipping.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace Zorvik::Graphics {

class CCairoGLDevice {
public:
    explicit CCairoGLDevice(Platform::HGLRC context) : m_context(context) {}
    Platform::HGLRC GetContext() const { return m_context; }

private:
    Platform::HGLRC m_context;
};

namespace {

// GLEW built for GLX answers "no GLX display" under EGL after it loaded the entry points.
constexpr GLenum glewNoGLXDisplay = 4;

bool InitialiseGLEWOnce()
{
    static std::once_flag once;
    static bool initialised = false;
    std::call_once(once, [] {
        const GLenum result = glewInit();
        initialised = result == GLEW_OK || result == glewNoGLXDisplay;
        if (!initialised)
            std::fprintf(stderr, "OpenGL: GLEW could not be initialised (%u); OpenGL hosts draw nothing\n", result);
    });
    return initialised;
}

struct CPendingUpload {
    CCairoGLDevice* device;
    cairo_surface_t* image;
};

const cairo_user_data_key_t uploadKey{};

// Draws the image over the framebuffer: its rows from the top left, premultiplied.
void DrawImage(cairo_surface_t* image)
{
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    if (width <= 0 || height <= 0)
        return;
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
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, cairo_image_surface_get_stride(image) / 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 cairo_image_surface_get_data(image));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2i(0, 0);
    glTexCoord2f(1, 0);
    glVertex2i(width, 0);
    glTexCoord2f(1, 1);
    glVertex2i(width, height);
    glTexCoord2f(0, 1);
    glVertex2i(0, height);
    glEnd();
    glDeleteTextures(1, &texture);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}

// The context's last reference went: the drawing is over.
void UploadWhenDone(void* data)
{
    auto* pending = static_cast<CPendingUpload*>(data);
    if (Platform::wglGetCurrentContext() == pending->device->GetContext())
        DrawImage(pending->image);
    cairo_surface_destroy(pending->image);
    delete pending;
}

} // namespace

CCairoGLDevice* CreateCairoGLDevice(Platform::HGLRC context)
{
    if (context == nullptr || !InitialiseGLEWOnce())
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
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 0), std::max(height, 0));
    cairo_t* cr = cairo_create(image);
    ClipContextToDCClip(dc, cr);
    cairo_set_user_data(cr, &uploadKey, new CPendingUpload{device, image}, &UploadWhenDone);
    return cr;
}

} // namespace Zorvik::Graphics
