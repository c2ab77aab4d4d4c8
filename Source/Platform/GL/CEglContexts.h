#pragma once

#include "Platform/GL/WGL.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

// The process's GL: one EGL display on Mesa's surfaceless platform, opened on first use, and
// its contexts by handle (numbers never given twice, so a deleted context's handle stays
// dead). Each context draws into a framebuffer of its own, sized to the window it is made
// current for.
class CEglContexts {
public:
    static CEglContexts& GetInstance();

    bool IsAvailable();
    // OpenGL 4.5 compatibility profile (fixed function included), samples for the format.
    HGLRC Create(int samples, int format);
    bool Delete(HGLRC context);
    // The context current on the calling thread with its framebuffer bound, of the window's
    // size (at least 1 by 1); false when the format differs from the context's.
    bool MakeCurrent(HGLRC context, int windowFormat, int width, int height);
    bool Release();
    // A rectangle of the current context's framebuffer (x and y from its bottom left corner),
    // resolved when multisampled: 0xAARRGGBB words, rows from the bottom up, width words
    // apart. False when the rectangle does not lie inside the framebuffer.
    bool ReadPixels(HGLRC context, int x, int y, int width, int height, std::uint32_t* pixels);
    PROC GetProcAddress(const char* name);

    void SetOfferedSampleCounts(const std::vector<int>& counts);
    std::vector<int> GetOfferedSampleCounts();

private:
    struct CContext;

    CEglContexts() = default;
    bool Open();
    CContext* Find(HGLRC context);

    std::mutex m_mutex;
    std::once_flag m_opened;
    void* m_display = nullptr;
    std::uintptr_t m_nextHandle = 1;
    std::map<std::uintptr_t, std::shared_ptr<CContext>> m_contexts;
    bool m_countsSet = false;
    std::vector<int> m_offeredCounts;
};

} // namespace Platform
