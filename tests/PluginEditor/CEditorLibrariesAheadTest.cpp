#include "Zorvik/AppEngineAngelScript/CASAppScriptEngineFactory.h"
#include "Zorvik/AppEngineAngelScript/CASSkinEnginePool.h"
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
    // A holder that comes while the rest of the run is under way joins it; once it is over, none
    // is made again.
    next->WaitUntilEnded();
    next.reset();
    EXPECT_EQ(nullptr, CEditorLibrariesAhead::Acquire()) << "started once per process";
}

// Where skins run scripts, the thread leaves an engine ready for the first one; the thread of a
// process whose skins have no scripting makes none. Each in a process of its own.
TEST(CEditorLibrariesAhead, AScriptEngineIsMadeAheadOnlyWhereSkinsRunScripts)
{
    constexpr char kScripting[] = "ZORVIK_TEST_LIBRARIES_AHEAD_SCRIPTING";
    const char* scripting = std::getenv(kScripting);
    if (scripting == nullptr) {
        for (const char* value : {"0", "1"})
            EXPECT_EQ(0, Zorvik::Tests::RunTestInNewProcess(
                             "CEditorLibrariesAhead.AScriptEngineIsMadeAheadOnlyWhereSkinsRunScripts",
                             {std::string(kScripting) + "=" + value}))
                << "scripting " << value;
        return;
    }
    const bool registered = std::string(scripting) == "1";
    if (registered)
        Zorvik::AppEngineAngelScript::RegisterSkinScripting();
    std::shared_ptr<CEditorLibrariesAhead> ahead = CEditorLibrariesAhead::Acquire();
    ASSERT_NE(nullptr, ahead);
    ahead->WaitUntilEnded();
    ahead.reset();
    EXPECT_EQ(Zorvik::AppEngineAngelScript::CASSkinEnginePool::CountIdle(), registered ? 1u : 0u);
}

} // namespace
