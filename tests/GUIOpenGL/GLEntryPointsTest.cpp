#include "Platform/GL/GLEntryPoints.h"

#include <gtest/gtest.h>

namespace {

// A process whose GL libraries could not be opened keeps these: every call does nothing and
// answers zero (no error, no text, no context), so that nothing crashes without GL.
TEST(GLEntryPoints, WithoutTheLibrariesEveryCallDoesNothing)
{
    const Platform::CGLEntryPoints missing;
    EXPECT_FALSE(missing.loaded);
    missing.glBegin(GL_LINES);
    missing.glVertex3f(0.0f, 0.0f, 0.0f);
    missing.glEnd();
    EXPECT_EQ(missing.glGetError(), 0u);
    EXPECT_EQ(missing.glGetString(GL_VENDOR), nullptr);
    EXPECT_EQ(missing.eglGetCurrentContext(), EGL_NO_CONTEXT);
    EXPECT_EQ(missing.eglMakeCurrent(EGL_NO_DISPLAY, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT), EGL_FALSE);
    EXPECT_EQ(missing.eglGetProcAddress("glBegin"), nullptr);
    EXPECT_EQ(missing.gluProject(0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(GLEntryPoints, TheLibrariesAreOpenedOnceWithEveryFunction)
{
    const Platform::CGLEntryPoints& entries = Platform::GetGLEntryPoints();
    ASSERT_TRUE(entries.loaded);
    EXPECT_EQ(&entries, &Platform::GetGLEntryPoints());
    const Platform::CGLEntryPoints missing;
#define ZORVIK_EXPECT_FOUND(name) EXPECT_NE(entries.name, missing.name) << #name;
    ZORVIK_GL_FUNCTIONS(ZORVIK_EXPECT_FOUND)
    ZORVIK_GLU_FUNCTIONS(ZORVIK_EXPECT_FOUND)
    ZORVIK_EGL_FUNCTIONS(ZORVIK_EXPECT_FOUND)
#undef ZORVIK_EXPECT_FOUND
    EXPECT_NE(Platform::GetGLFunction("glXGetCurrentContext"), nullptr);
}

} // namespace
