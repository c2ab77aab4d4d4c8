#include "Zorvik/Audio/Plugin/Editor/CEditorLibrariesAhead.h"
#include "Zorvik/SkinEngine/XercesLibrary.h"
#include "RunTestInNewProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Zorvik::Audio::Plugin::CEditorLibrariesAhead;

constexpr char kFreshProcess[] = "ZORVIK_TEST_LIBRARIES_AHEAD_FRESH";

// The instances of a process share one thread. Let go within its grace (a host scanning the
// module), the thread ends without starting anything, and the next holder starts it again; once
// the libraries are started, nothing is left to start ahead. In a process of its own, where no
// skin was read yet.
TEST(CEditorLibrariesAhead, OneThreadStartsTheLibrariesOnceUnlessLetGoWithinItsGrace)
{
    if (std::getenv(kFreshProcess) == nullptr) {
        EXPECT_EQ(0, Zorvik::Tests::RunTestInNewProcess(
                         "CEditorLibrariesAhead.OneThreadStartsTheLibrariesOnceUnlessLetGoWithinItsGrace",
                         {std::string(kFreshProcess) + "=1"}));
        return;
    }
    ASSERT_FALSE(Zorvik::AppEngine::IsXercesLibraryLoaded());
    {
        std::shared_ptr<CEditorLibrariesAhead> first = CEditorLibrariesAhead::Acquire();
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(first, CEditorLibrariesAhead::Acquire()) << "one thread for every instance";
    }
    std::shared_ptr<CEditorLibrariesAhead> next = CEditorLibrariesAhead::Acquire();
    ASSERT_NE(nullptr, next) << "a thread let go within its grace started nothing";
    next->WaitUntilStarted();
    EXPECT_TRUE(Zorvik::AppEngine::IsXercesLibraryLoaded()) << "the XML library is loaded ahead";
    next.reset();
    EXPECT_EQ(nullptr, CEditorLibrariesAhead::Acquire()) << "started once per process";
}

} // namespace
