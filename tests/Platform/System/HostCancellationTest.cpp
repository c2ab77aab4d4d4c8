/*
 * Each case runs a real thread that requests its own cancellation and then walks through nested
 * deferrals ("doors") and callback scopes with that request pending. The walk writes a text after
 * each step it gets past, so the last text left in the string shows where the thread ended. The
 * test joins the thread, then compares both the join result and that text with the case's row. The
 * walks rely on scope: a door or callback takes effect at its declaration and is undone at the
 * closing brace.
 */
#include "Platform/System/HostCancellation.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <string>
#include <vector>

namespace HostCancellationTests {

using Platform::ActOnHostCancellation;
using Platform::CHostCallbackCancellation;
using Platform::CHostCancellationDeferral;

// A host's thread cancelled at its start, then passing the cancellation points of a case.
struct CCase {
    const char* name;
    bool hostDisables; // the host keeps its thread's cancellation disabled itself
    void (*walk)(std::string& at);
    const char* endsAt; // the last point passed before the cancellation ended the thread; null: it returned
};

// "door left" is written while the door is still in scope; its destructor runs after that, at the
// closing brace.
void InDoor(std::string& at)
{
    const CHostCancellationDeferral door;
    at = "door";
    pthread_testcancel();
    at = "door left";
}

void DoorThenActs(std::string& at)
{
    InDoor(at);
    // A cancelled thread must have "door left" as its last text, so it ends either as the door is
    // destroyed or in this call, and "acted" is never written.
    ActOnHostCancellation();
    at = "acted";
}

void CallbackInDoor(std::string& at)
{
    const CHostCancellationDeferral door;
    {
        const CHostCallbackCancellation callback;
        at = "callback";
        pthread_testcancel();
        at = "callback left";
    }
    at = "door left";
}

void DoorInCallbackInDoor(std::string& at)
{
    const CHostCancellationDeferral door;
    const CHostCallbackCancellation callback;
    {
        const CHostCancellationDeferral innerDoor;
        at = "inner door";
        pthread_testcancel();
        at = "inner door left";
    }
    ActOnHostCancellation();
    at = "acted";
}

void CallbackOutsideDoors(std::string& at)
{
    const CHostCallbackCancellation callback;
    at = "callback";
    pthread_testcancel();
    at = "callback left";
}

const std::vector<CCase>& Cases()
{
    static const std::vector<CCase> cases{
        {"a door defers it", false, &InDoor, nullptr},
        {"the door acts on it as it leaves", false, &DoorThenActs, "door left"},
        {"the host's callback inside a door acts on it", false, &CallbackInDoor, "callback"},
        {"a door the host comes in by from its callback defers it, and acts as it leaves", false,
         &DoorInCallbackInDoor, "inner door left"},
        {"a callback outside every door acts on it as the host set", false, &CallbackOutsideDoors, "callback"},
        {"a callback outside every door keeps it disabled as the host set", true, &CallbackOutsideDoors, nullptr},
        {"a host that disabled it keeps it so in its callback", true, &CallbackInDoor, nullptr},
        {"a host that disabled it keeps it so as the door leaves", true, &DoorThenActs, nullptr},
    };
    return cases;
}

struct CRun {
    const CCase* item;
    // Still "started" after the join if the thread ended before its walk wrote anything.
    std::string at = "started";
};

void* RunCase(void* argument)
{
    auto* run = static_cast<CRun*>(argument);
    if (run->item->hostDisables)
        pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, nullptr);
    // This only leaves a request pending: under the default deferred type it acts at a later
    // cancellation point, and not while cancellation is disabled.
    pthread_cancel(pthread_self());
    run->item->walk(run->at);
    run->at = "returned";
    return nullptr;
}

TEST(HostCancellation, TheHostsCancellationWaitsInOurDoorsAndActsInItsCallbacksAndAsTheDoorLeaves)
{
    for (const CCase& item : Cases()) {
        CRun run{&item};
        pthread_t thread;
        ASSERT_EQ(pthread_create(&thread, nullptr, &RunCase, &run), 0);
        void* result = nullptr;
        // The thread writes into run, a local of this loop, so it has to be joined before run is
        // read or goes out of scope.
        pthread_join(thread, &result);
        EXPECT_EQ(result == PTHREAD_CANCELED, item.endsAt != nullptr) << item.name;
        EXPECT_EQ(run.at, item.endsAt != nullptr ? item.endsAt : "returned") << item.name;
    }
}

} // namespace HostCancellationTests
