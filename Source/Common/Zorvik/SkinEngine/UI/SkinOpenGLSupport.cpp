/*
 * Holds the process-wide OpenGL support pointer in an atomic, so that registration and lookup may
 * happen on different threads.
 */
#include "Zorvik/SkinEngine/UI/SkinOpenGLSupport.h"

#include <atomic>

namespace Zorvik::AppEngine {

namespace {
std::atomic<ISkinOpenGLSupport*> g_support{nullptr};
}

ISkinOpenGLSupport* GetSkinOpenGLSupport()
{
    return g_support.load();
}

ISkinOpenGLSupport* SetSkinOpenGLSupport(ISkinOpenGLSupport* support)
{
    return g_support.exchange(support);
}

} // namespace Zorvik::AppEngine
