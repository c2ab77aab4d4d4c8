// The GL libraries are opened when a skin first shows a 3-D view or an OpenGL host, and once
// for the whole process. Each check runs in a process of its own, started afresh, so that no
// earlier test has opened them.
#include "SkinUIOpenGL/COpenGLSkinFixture.h"

#include "LoadedObjects.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::atomic<int> g_glOpens{0};

} // namespace

// Every request of the process to open the GL library, whoever makes it, is counted here and
// passed on.
extern "C" void* dlopen(const char* file, int mode)
{
    using TDlopen = void* (*)(const char*, int);
    static const auto next = reinterpret_cast<TDlopen>(dlsym(RTLD_NEXT, "dlopen"));
    if (file != nullptr && std::strstr(file, "libGL.so") != nullptr && (mode & RTLD_NOLOAD) == 0)
        ++g_glOpens;
    return next(file, mode);
}

namespace {

using Zorvik::Tests::IsObjectLoaded;

int Fail(const std::string& why)
{
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
}

const char* const kGLLibraries[] = {"libGL.", "libGLX", "libGLdispatch", "libEGL", "libGLU", "libOpenGL"};

// The checks run in the child: they say what went wrong on standard error and answer 1, else 0.
class GLLibraryLoading : public COpenGLSkinFixture {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    // The check's process ends here. No destructor runs after _Exit, so the fixture goes first:
    // its windows, its skin file and the user folders of the headless driver.
    [[noreturn]] void EndCheck(int status)
    {
        this->~GLLibraryLoading();
        std::_Exit(status);
    }

    // In place of the skin shown.
    bool Show(const std::string& body)
    {
        skin.Unload();
        return Load(body);
    }

    int CheckASkinWithoutGLOpensNoGLLibrary()
    {
        if (!Show(R"(<PARAM id="p" max="1"/><TEXT value="text"/><WIDGET width="40" height="20" opengl="false"/>
                     <INVISIBLE_PARAM_BUTTON param_id="p" width="10" height="10"/>)"))
            return Fail("the skin without GL did not load");
        for (const char* library : kGLLibraries)
            if (IsObjectLoaded(library))
                return Fail(std::string(library) + " was loaded by a skin without GL");
        if (g_glOpens.load() != 0)
            return Fail("the GL library was asked for");
        // What the check looks for does show once a skin asks for GL.
        if (!Show(R"(<VIEW_3D width="40" height="40"/>)"))
            return Fail("the skin with a 3-D view did not load");
        if (!IsObjectLoaded("libGL.") || g_glOpens.load() == 0)
            return Fail("a 3-D view was shown without the GL library");
        return 0;
    }

    int CheckTheGLLibraryIsOpenedOnce()
    {
        const std::string views = R"(<VIEW_3D width="40" height="40"/><VIEW_3D width="40" height="40"/>
            <WIDGET width="30" height="30" opengl="true"/><WIDGET width="30" height="30" opengl="true"/>)";
        if (!Show(views) || !Show(views + R"(<VIEW_3D width="20" height="20"/>)"))
            return Fail("the skins with GL did not load");
        if (g_glOpens.load() != 1)
            return Fail("the GL library was opened " + std::to_string(g_glOpens.load()) + " times");
        return 0;
    }
};

TEST_F(GLLibraryLoading, ASkinWithoutGLOpensNoGLLibrary)
{
    EXPECT_EXIT(EndCheck(CheckASkinWithoutGLOpensNoGLLibrary()), testing::ExitedWithCode(0), "");
}

TEST_F(GLLibraryLoading, TheGLLibraryIsOpenedOnceHoweverManyViewsAsk)
{
    EXPECT_EXIT(EndCheck(CheckTheGLLibraryIsOpenedOnce()), testing::ExitedWithCode(0), "");
}

} // namespace
