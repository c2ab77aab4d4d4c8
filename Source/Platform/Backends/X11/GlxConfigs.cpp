/*
 * Finds GLX framebuffer configurations for the layer's OpenGL windows. One shared query selects by
 * buffers and exact sample count; the sample count list and the final choice both build on it, so
 * a count reported as available is found again when choosing for the same screen. When the library
 * is not loaded, the results are empty, null or false.
 */
#include "Platform/Backends/X11/GlxConfigs.h"

#include "Platform/Backends/X11/GlxLibrary.h"

#include <algorithm>

namespace Platform::X11 {

namespace {

// An attribute that can't be read counts as 0.
int ReadAttribute(const CGlxLibrary& glx, Display* display, GLXFBConfig config, int attribute)
{
    int value = 0;
    return glx.getConfigAttribute(display, config, attribute, &value) == Success ? value : 0;
}

// The configurations with the buffers every window of the layer asks for, in the server's
// order of preference.
std::vector<GLXFBConfig> GetWindowConfigs(Display* display, int screen, int samples)
{
    std::vector<GLXFBConfig> found;
    const CGlxLibrary* glx = CGlxLibrary::Get();
    if (glx == nullptr)
        return found;
    // The sizes and sample values are minimums to GLX, so a request for 2 samples may also return
    // configurations with 4. The loop below therefore keeps exact matches only.
    const int attributes[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                              GLX_X_VISUAL_TYPE, GLX_TRUE_COLOR, GLX_DOUBLEBUFFER, True, GLX_RED_SIZE, 8,
                              GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_ALPHA_SIZE, 8, GLX_DEPTH_SIZE, 16,
                              GLX_SAMPLE_BUFFERS, samples > 0 ? 1 : 0, GLX_SAMPLES, samples, None};
    int count = 0;
    GLXFBConfig* configs = glx->chooseConfig(display, screen, attributes, &count);
    for (int i = 0; configs != nullptr && i < count; ++i)
        if (ReadAttribute(*glx, display, configs[i], GLX_SAMPLES) == samples
            && (samples > 0 || ReadAttribute(*glx, display, configs[i], GLX_SAMPLE_BUFFERS) == 0))
            found.push_back(configs[i]);
    // Frees only the array; the handles copied into `found` stay usable.
    if (configs != nullptr)
        XFree(configs);
    return found;
}

} // namespace

bool HasGlx(Display* display)
{
    const CGlxLibrary* glx = CGlxLibrary::Get();
    if (glx == nullptr)
        return false;
    int errorBase = 0;
    int eventBase = 0;
    int major = 0;
    int minor = 0;
    // Framebuffer configurations came with GLX 1.3, so 1.2 is refused while 1.4 and 2.0 pass.
    return glx->queryExtension(display, &errorBase, &eventBase) && glx->queryVersion(display, &major, &minor)
        && (major > 1 || (major == 1 && minor >= 3));
}

std::vector<int> GetGlxSampleCounts(Display* display, int screen)
{
    std::vector<int> counts;
    for (int samples : {2, 4})
        if (!GetWindowConfigs(display, screen, samples).empty())
            counts.push_back(samples);
    return counts;
}

// Takes the first configuration whose visual has the wanted depth, else the first with any visual,
// else null. For depth 24 and visuals of 32, 32 and 24, the third is chosen.
GLXFBConfig ChooseGlxConfig(Display* display, int screen, int samples, int depth)
{
    const std::vector<GLXFBConfig> configs = GetWindowConfigs(display, screen, samples);
    GLXFBConfig chosen = nullptr;
    for (GLXFBConfig config : configs) {
        // Configurations come only from the loaded library.
        XVisualInfo* visual = CGlxLibrary::Get()->getVisualFromConfig(display, config);
        if (visual == nullptr)
            continue;
        // Read before the visual is freed.
        const bool sameDepth = visual->depth == depth;
        XFree(visual);
        if (chosen == nullptr || sameDepth)
            chosen = config;
        if (sameDepth)
            break;
    }
    return chosen;
}

} // namespace Platform::X11
