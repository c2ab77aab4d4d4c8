/*
 * Plays both sides of a script path's hand-over on one thread. The asking side learns from Ask
 * whether it has to wake the worker; the loading side repeats TakePath and EndLoad until EndLoad
 * returns true. The request holds one waiting path, so a newer one replaces it.
 */
#include "PluginsFilters/CQuilloryScriptRequest.h"
#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using PluginsFilters::CQuilloryScriptRequest;
using Zorvik::Core::CCharString;

namespace {

// A path asked for while a load runs is loaded right after it, the latest of them, and loading
// ends only then; asking never allocates, whatever the path's length.
TEST(CQuilloryScriptRequest, AsksDuringALoadAreLoadedNextTheLatestWinning)
{
    CQuilloryScriptRequest request;
    // Built before the counter exists, so that the string's own allocation is not counted.
    const std::string longPath = "/" + std::string(400, 'a') + "/second.cxx";
    CCharString taken;

    Zorvik::Tests::AllocationCounter allocations;
    const bool firstHandsOver = request.Ask("/first.cxx");
    const bool loadingAfterFirst = request.IsLoading();
    allocations.Stop();
    EXPECT_TRUE(firstHandsOver) << "nothing loads yet: the caller wakes the worker";
    EXPECT_TRUE(loadingAfterFirst);
    request.TakePath(taken);
    EXPECT_STREQ("/first.cxx", taken.GetString());

    // The counter runs only around the asks: TakePath and the checks between them are left out.
    allocations.Start();
    const bool secondHandsOver = request.Ask("/ignored.cxx");
    const bool thirdHandsOver = request.Ask(longPath.c_str());
    allocations.Stop();
    EXPECT_FALSE(secondHandsOver) << "the load underway takes it";
    EXPECT_FALSE(thirdHandsOver);
    EXPECT_EQ(0, allocations.GetCount());
    EXPECT_TRUE(request.WasAsked(longPath.c_str()));

    EXPECT_FALSE(request.EndLoad()) << "another path waits";
    EXPECT_TRUE(request.IsLoading()) << "blocks stay away from the script between the two loads";
    request.TakePath(taken);
    EXPECT_EQ(longPath, taken.GetString());
    EXPECT_TRUE(request.EndLoad());
    EXPECT_FALSE(request.IsLoading());

    // The argument is the request's own stored text, so Ask has to cope with a source that is its
    // destination.
    EXPECT_TRUE(request.Ask(request.GetAskedPath())) << "asking again for the same path loads it again";
    request.TakePath(taken);
    EXPECT_EQ(longPath, taken.GetString());
    EXPECT_TRUE(request.EndLoad());
}

TEST(CQuilloryScriptRequest, APathLongerThanAnyIsCut)
{
    CQuilloryScriptRequest request;
    // PATH_MAX includes the terminating null, so PATH_MAX - 1 characters are kept and eleven of
    // these are dropped.
    const std::string tooLong(PATH_MAX + 10, 'b');
    request.Ask(tooLong.c_str());
    EXPECT_EQ(std::string(PATH_MAX - 1, 'b'), request.GetAskedPath());
    EXPECT_TRUE(request.WasAsked(tooLong.c_str())) << "the same path asked again is no new request";
    CCharString taken;
    request.TakePath(taken);
    EXPECT_EQ(PATH_MAX - 1, taken.GetLength());
}

} // namespace
