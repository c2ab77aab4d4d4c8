#include "Zorvik/Audio/Plugin/Editor/CEditorLibrariesAhead.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

using Zorvik::Audio::Plugin::CEditorLibrariesAhead;

// The instances of a process share one thread. Let go within its grace (a host scanning the
// module), the thread ends without starting anything, and the next holder starts it again; once
// the libraries are started, nothing is left to start ahead.
TEST(CEditorLibrariesAhead, OneThreadStartsTheLibrariesOnceUnlessLetGoWithinItsGrace)
{
    {
        std::shared_ptr<CEditorLibrariesAhead> first = CEditorLibrariesAhead::Acquire();
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(first, CEditorLibrariesAhead::Acquire()) << "one thread for every instance";
    }
    std::shared_ptr<CEditorLibrariesAhead> next = CEditorLibrariesAhead::Acquire();
    ASSERT_NE(nullptr, next) << "a thread let go within its grace started nothing";
    next->WaitUntilStarted();
    void* xml = dlopen("libxerces-c-3.2.so", RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(nullptr, xml) << "the XML library is loaded ahead";
    if (xml != nullptr)
        dlclose(xml);
    next.reset();
    EXPECT_EQ(nullptr, CEditorLibrariesAhead::Acquire()) << "started once per process";
}

} // namespace
