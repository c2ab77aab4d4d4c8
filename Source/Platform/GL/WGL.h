#pragma once

#include "Platform/Gdi/GdiTypes.h"
#include "Platform/Win32/Types.h"

#include <vector>

// OpenGL rendering contexts on windows, in the system's terms: a pixel format chosen for a
// window's device context, a context made for it, made current on it, and buffers swapped.
// A window that a display back-end shows as a real GL window (see IGLWindowProvider) gets the
// back-end's visual when its format is set, and contexts of the display's GL that draw into
// it. Any other window's context is an EGL context without a surface (Mesa's surfaceless
// platform); it draws into an off-screen framebuffer of the window's size, multisampled when
// the format asks, and a swap copies that framebuffer into the window's pixels at its place,
// from where a display back-end shows it like any other drawing.
namespace Platform {

using HGLRC = struct HGLRC__*;
using PROC = void (*)();

struct PIXELFORMATDESCRIPTOR {
    WORD nSize = 0;
    WORD nVersion = 0;
    DWORD dwFlags = 0;
    BYTE iPixelType = 0;
    BYTE cColorBits = 0;
    BYTE cRedBits = 0;
    BYTE cRedShift = 0;
    BYTE cGreenBits = 0;
    BYTE cGreenShift = 0;
    BYTE cBlueBits = 0;
    BYTE cBlueShift = 0;
    BYTE cAlphaBits = 0;
    BYTE cAlphaShift = 0;
    BYTE cAccumBits = 0;
    BYTE cAccumRedBits = 0;
    BYTE cAccumGreenBits = 0;
    BYTE cAccumBlueBits = 0;
    BYTE cAccumAlphaBits = 0;
    BYTE cDepthBits = 0;
    BYTE cStencilBits = 0;
    BYTE cAuxBuffers = 0;
    BYTE iLayerType = 0;
    BYTE bReserved = 0;
    DWORD dwLayerMask = 0;
    DWORD dwVisibleMask = 0;
    DWORD dwDamageMask = 0;
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);

inline constexpr DWORD PFD_DOUBLEBUFFER = 0x01;
inline constexpr DWORD PFD_DRAW_TO_WINDOW = 0x04;
inline constexpr DWORD PFD_SUPPORT_OPENGL = 0x20;
inline constexpr BYTE PFD_TYPE_RGBA = 0;
inline constexpr BYTE PFD_MAIN_PLANE = 0;

inline constexpr int WGL_DRAW_TO_WINDOW_ARB = 0x2001;
inline constexpr int WGL_ACCELERATION_ARB = 0x2003;
inline constexpr int WGL_SUPPORT_OPENGL_ARB = 0x2010;
inline constexpr int WGL_DOUBLE_BUFFER_ARB = 0x2011;
inline constexpr int WGL_COLOR_BITS_ARB = 0x2014;
inline constexpr int WGL_ALPHA_BITS_ARB = 0x201B;
inline constexpr int WGL_DEPTH_BITS_ARB = 0x2022;
inline constexpr int WGL_STENCIL_BITS_ARB = 0x2023;
inline constexpr int WGL_FULL_ACCELERATION_ARB = 0x2027;
inline constexpr int WGL_SAMPLE_BUFFERS_ARB = 0x2041;
inline constexpr int WGL_SAMPLES_ARB = 0x2042;

using PFNWGLCHOOSEPIXELFORMATARBPROC = BOOL (*)(HDC dc, const int* integerAttributes, const float* floatAttributes,
                                                UINT maximumFormats, int* formats, UINT* formatCount);

// Format 1 is the plain double-buffered RGBA format with a depth buffer; each further format
// adds the multisampling of one sample count the window's GL offers. 0 when there is no GL at
// all.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor);
// A window's format is set once; setting another one later fails.
bool SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);
int GetPixelFormat(HDC dc);
// The samples of an off-screen format (0 for the plain one).
int GetPixelFormatSamples(int format);

// Null when the window has no pixel format or the system has no GL.
HGLRC wglCreateContext(HDC dc);
// Releases the context from the calling thread first when it is current there.
bool wglDeleteContext(HGLRC context);
// With a null context: nothing is current on the calling thread any more.
bool wglMakeCurrent(HDC dc, HGLRC context);
HGLRC wglGetCurrentContext();
HDC wglGetCurrentDC();
// "wglChoosePixelFormatARB" gives the layer's own; other names are GL entry points.
PROC wglGetProcAddress(const char* name);
// Copies what the current context drew for the window into the window's pixels.
bool SwapBuffers(HDC dc);

// The sample counts of the multisampled formats (a test narrows them to stand for another
// driver; empty goes back to the implementation's own: 2 and 4 as far as it reaches).
void SetOfferedSampleCounts(const std::vector<int>& counts);
std::vector<int> GetOfferedSampleCounts();

} // namespace Platform
