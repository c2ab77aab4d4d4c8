#include "Zorvik/Audio/Plugin/Editor/CEditorLibrariesAhead.h"
#include "Zorvik/SkinEngine/XercesLibrary.h"

#include <gtest/gtest.h>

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
    EXPECT_TRUE(Zorvik::AppEngine::InitializeXercesLibrary());
    next.reset();
    EXPECT_EQ(nullptr, CEditorLibrariesAhead::Acquire()) << "started once per process";
}

} // namespace
