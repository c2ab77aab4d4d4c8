// The test plug-in module: a factory of three processor classes with their controllers, the
// module's entry points, and the log the tests read.
#include "TestVst3Internal.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <unistd.h>

using namespace Steinberg;


namespace TestVst3 {

namespace {

// Kinds run from 0 to 2, as in TestVst3Kind, and index kNames. Each kind gives two classes, a
// component and its controller, so the factory counts six.
constexpr int kKinds = 3;
constexpr const char* kNames[kKinds] = {"TestVst3", "TestVst3 Mono", "TestVst3 Many"};
constexpr int kLogCapacity = 4096;
// A variant's behaviour from its load on, for hosts that cannot switch it (TestVst3Behaviour
// flags); the tests' own switch replaces it.
#ifdef TESTVST3_BEHAVIOUR
constexpr int kBuiltBehaviour = TESTVST3_BEHAVIOUR;
#else
constexpr int kBuiltBehaviour = 0;
#endif

// The module's whole shared state, reached through Log(). LogCall writes calls and count under the
// mutex and then signals changed; the exported call readers take the same mutex.
struct CLog {
    std::mutex mutex;
    std::condition_variable changed;
    TestVst3Call calls[kLogCapacity];
    // Calls made since the last clear, not calls kept: it grows past kLogCapacity, and the slot of
    // a call is its number modulo the capacity.
    long long count = 0;
    TestVst3ViewLog view {};
    // A negative value means no view has a descriptor registered; TestVst3WriteViewPipe then
    // answers false without writing.
    int pipeWriteEnd = -1;
    int behaviour = kBuiltBehaviour;
    char subCategories[128] = "Fx|Dynamics";
    int programs = 0;
    TestVst3Lifecycle lifecycle {};
};

// Being a function-local static, the log is built on first use, so any file of the module can
// reach it whatever the order of static initialisation.
CLog& Log()
{
    static CLog log;
    return log;
}

// The kind goes into the first word and the role into the last: 1 for a component, 2 for a
// controller. Kind 2's controller thus differs from its component only in the last word, and from
// the other controllers only in the first.
FUID MakeId(int kind, int role)
{
    return FUID(0x7E57A000u + static_cast<uint32>(kind), 0x56535433u, 0x48455245u, static_cast<uint32>(role));
}

// Keeps no state of its own: the flags are read anew in the calls that depend on them, so a switch
// made by the tests shows at the host's next call.
class TestFactory : public IPluginFactory2 {
public:
    tresult PLUGIN_API queryInterface(const TUID iid, void** object) override
    {
        // Tested before the other answers, so this flag wins over TestVst3NoFactory2: with both
        // set, a request for IPluginFactory2 gets kResultOk and a null object.
        if ((Behaviour() & TestVst3NullOptionalInterfaces) != 0 && !FUnknownPrivate::iidEqual(iid, FUnknown::iid)
            && !FUnknownPrivate::iidEqual(iid, IPluginFactory::iid)) {
            *object = nullptr;
            return kResultOk;
        }
        if (FUnknownPrivate::iidEqual(iid, IPluginFactory2::iid) && (Behaviour() & TestVst3NoFactory2) != 0) {
            *object = nullptr;
            return kNoInterface;
        }
        if (FUnknownPrivate::iidEqual(iid, IPluginFactory2::iid) || FUnknownPrivate::iidEqual(iid, IPluginFactory::iid)
            || FUnknownPrivate::iidEqual(iid, FUnknown::iid)) {
            *object = static_cast<IPluginFactory2*>(this);
            return kResultOk;
        }
        *object = nullptr;
        return kNoInterface;
    }
    // One factory for the module's life.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) override
    {
        if ((Behaviour() & TestVst3NullClassInfo) != 0)
            return kResultFalse;
        *info = PFactoryInfo("Zorvik Tests", "", "", PFactoryInfo::kUnicode);
        return kResultOk;
    }
    int32 PLUGIN_API countClasses() override { return kKinds * 2; }

    // Even indexes are components and odd ones their controllers: index 5 gives kind 2 and the
    // controller. Both share the kind's name and differ in id and category.
    tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) override
    {
        if ((Behaviour() & TestVst3NullClassInfo) != 0)
            return kResultFalse;
        if (index < 0 || index >= kKinds * 2)
            return kInvalidArgument;
        const int kind = index / 2;
        const bool controller = index % 2 == 1;
        TUID id;
        (controller ? ControllerId(kind) : ComponentId(kind)).toTUID(id);
        *info = PClassInfo(id, PClassInfo::kManyInstances,
                           controller ? kVstComponentControllerClass : kVstAudioEffectClass, kNames[kind]);
        return kResultOk;
    }

    // Builds on getClassInfo, so a bad index or TestVst3NullClassInfo fails here with the same
    // result and leaves the caller's info untouched. Only the audio classes, at even indexes,
    // carry sub-categories.
    tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) override
    {
        PClassInfo base;
        if (const tresult result = getClassInfo(index, &base); result != kResultOk)
            return result;
        *info = PClassInfo2(base.cid, base.cardinality, base.category, base.name, 0,
                            index % 2 == 0 ? SubCategories() : "", "Zorvik Tests", "1.0.0", kVstVersionString);
        return kResultOk;
    }

    // Compares the id with both classes of each kind in turn. An id that matches none falls
    // through the loop to kNoInterface, with the object already null.
    tresult PLUGIN_API createInstance(FIDString cid, FIDString iid, void** object) override
    {
        *object = nullptr;
        for (int kind = 0; kind < kKinds; ++kind) {
            const bool component = FUnknownPrivate::iidEqual(cid, ComponentId(kind).toTUID());
            const bool controller = FUnknownPrivate::iidEqual(cid, ControllerId(kind).toTUID());
            // Answers success with the object still null, before anything is made, so
            // controllersMade does not count such a request.
            if ((component && (Behaviour() & TestVst3NullComponent) != 0)
                || (controller && (Behaviour() & TestVst3NullController) != 0))
                return kResultOk;
            FUnknown* made = nullptr;
            if (component)
                made = CreateComponent(kind);
            else if (controller) {
                made = CreateController(kind);
                // Counted before the interface is asked for, so a controller that refuses the
                // host's iid is counted too.
                ++Lifecycle().controllersMade;
            }
            if (made == nullptr)
                continue;
            // A successful query gives the host a reference of its own; the release then drops the
            // one held here. Without it the object would outlive the host's last release.
            const tresult result = made->queryInterface(iid, object);
            made->release();
            return result;
        }
        return kNoInterface;
    }
};

} // namespace

FUID ComponentId(int kind)
{
    return MakeId(kind, 1);
}

FUID ControllerId(int kind)
{
    return MakeId(kind, 2);
}

int Behaviour()
{
    return Log().behaviour;
}

const char* SubCategories()
{
    return Log().subCategories;
}

int ProgramsCount()
{
    return Log().programs;
}

TestVst3Lifecycle& Lifecycle()
{
    return Log().lifecycle;
}

// Copies the call in under the lock but notifies after letting it go, so a woken waiter need not
// block on a mutex still held here.
void LogCall(const TestVst3Call& call)
{
    CLog& log = Log();
    {
        std::lock_guard lock(log.mutex);
        // The array is a ring: call 4096 lands in slot 0 again and replaces call 0.
        log.calls[log.count++ % kLogCapacity] = call;
    }
    log.changed.notify_all();
}

TestVst3ViewLog& ViewLog()
{
    return Log().view;
}

int ViewPipeWriteEnd()
{
    return Log().pipeWriteEnd;
}

void SetViewPipeWriteEnd(int fd)
{
    Log().pipeWriteEnd = fd;
}

} // namespace TestVst3

#ifndef TESTVST3_NO_FACTORY
// Hands out the same static object at each call. Its addRef and release count nothing, so a host's
// releases cannot destroy it.
extern "C" SMTG_EXPORT_SYMBOL IPluginFactory* PLUGIN_API GetPluginFactory()
{
    static TestVst3::TestFactory factory;
    return &factory;
}
#endif

extern "C" SMTG_EXPORT_SYMBOL bool ModuleEntry(void*)
{
    // Counted before the answer, so a variant built to fail its entry still records that the host
    // called it.
    ++TestVst3::Lifecycle().moduleEntries;
#ifdef TESTVST3_ENTRY_FAILS
    return false;
#else
    return true;
#endif
}

extern "C" SMTG_EXPORT_SYMBOL bool ModuleExit()
{
    ++TestVst3::Lifecycle().moduleExits;
    return true;
}

// Behaviours for the classes made from now on (TestVst3Behaviour flags); sub-categories of
// the audio classes (null: the default); programs of the full class's root unit (0: none).
extern "C" SMTG_EXPORT_SYMBOL void TestVst3SetBehaviour(int flags, const char* subCategories, int programs)
{
    TestVst3::CLog& log = TestVst3::Log();
    log.behaviour = flags;
    // Cuts longer text to 127 characters and always terminates it, so SubCategories() stays a
    // valid string.
    std::snprintf(log.subCategories, sizeof log.subCategories, "%s",
                  subCategories != nullptr ? subCategories : "Fx|Dynamics");
    log.programs = programs;
}

extern "C" SMTG_EXPORT_SYMBOL void TestVst3GetLifecycle(TestVst3Lifecycle* lifecycle)
{
    *lifecycle = TestVst3::Lifecycle();
}

// TestVst3ClearLog sets both values back to 0, so a test that needs them sets them after clearing.
extern "C" SMTG_EXPORT_SYMBOL void TestVst3SetStates(int componentValue, int controllerValue)
{
    TestVst3::Lifecycle().componentValue = componentValue;
    TestVst3::Lifecycle().controllerValue = controllerValue;
}

// Besides the calls, this resets the view's record, the lifecycle, the behaviour flags, the
// programs and the sub-categories, so TestVst3SetBehaviour belongs after it. The registered pipe
// descriptor stays.
extern "C" SMTG_EXPORT_SYMBOL void TestVst3ClearLog()
{
    TestVst3::CLog& log = TestVst3::Log();
    std::lock_guard lock(log.mutex);
    // The old records stay in the array, but with a count of 0 TestVst3GetCall refuses all
    // indexes.
    log.count = 0;
    log.view = TestVst3ViewLog {};
    log.lifecycle = TestVst3Lifecycle {};
    log.behaviour = 0;
    log.programs = 0;
    std::snprintf(log.subCategories, sizeof log.subCategories, "%s", "Fx|Dynamics");
}

// Includes calls the ring has already overwritten, so the result may exceed what TestVst3GetCall
// can still return.
extern "C" SMTG_EXPORT_SYMBOL long long TestVst3CallsCount()
{
    TestVst3::CLog& log = TestVst3::Log();
    std::lock_guard lock(log.mutex);
    return log.count;
}

// False when the call is no longer kept (or not made yet).
extern "C" SMTG_EXPORT_SYMBOL bool TestVst3GetCall(long long index, TestVst3Call* call)
{
    TestVst3::CLog& log = TestVst3::Log();
    std::lock_guard lock(log.mutex);
    // With 5,000 calls made, index 904 is the oldest kept (5000 - 904 = 4096) and 903 is refused.
    // On refusal the caller's record is left as it was.
    if (index < 0 || index >= log.count || log.count - index > TestVst3::kLogCapacity)
        return false;
    *call = log.calls[index % TestVst3::kLogCapacity];
    return true;
}

// Waits until that many calls were made since the log was cleared.
extern "C" SMTG_EXPORT_SYMBOL bool TestVst3WaitForCalls(long long count, int timeoutMilliseconds)
{
    TestVst3::CLog& log = TestVst3::Log();
    std::unique_lock lock(log.mutex);
    // The condition is tested before waiting and after each wake, so a count already reached
    // returns at once and a spurious wake does no harm. The lock is released during the wait,
    // which lets LogCall add calls; a timeout gives false.
    return log.changed.wait_for(lock, std::chrono::milliseconds(timeoutMilliseconds),
                                [&] { return log.count >= count; });
}

extern "C" SMTG_EXPORT_SYMBOL void TestVst3GetViewLog(TestVst3ViewLog* view)
{
    *view = TestVst3::ViewLog();
}

// Makes the view's registered descriptor readable; false without one.
extern "C" SMTG_EXPORT_SYMBOL bool TestVst3WriteViewPipe()
{
    const int fd = TestVst3::ViewPipeWriteEnd();
    const char byte = 1;
    // The sign test comes first, so nothing is written without a descriptor; a failed write gives
    // false as well.
    return fd >= 0 && ::write(fd, &byte, 1) == 1;
}
