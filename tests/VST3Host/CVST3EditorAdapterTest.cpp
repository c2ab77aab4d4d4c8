/*
 * Opens a test plug-in's view in a window of the headless driver and checks the adapter that
 * serves the view as its frame and run loop. Size requests from the view come back as size events
 * and as calls to the view, while its timers and descriptors are served from the driver's loop.
 * The tests move the clock by hand and pump the loop afterwards, so they can expect exact tick
 * counts. The adapter is reference counted, so the fixture detaches and releases it before it lets
 * go of the view and the window.
 */
#include "NotificationCounter.h"
#include "VST3TestModule.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/Windows.h"
#include "Zorvik/Audio/VST3Host/CVST3EditorAdapter.h"

#include <gtest/gtest.h>

#include "pluginterfaces/gui/iplugview.h"

using Platform::Headless::CHeadlessDriver;
using Zorvik::Audio::VST3Host::CVST3EditorAdapter;

namespace {

// The offset makes the native id differ from the window handle, while each handle still gives the
// same id every time.
std::uintptr_t FakeNativeId(Platform::HWND window)
{
    return reinterpret_cast<std::uintptr_t>(window) + 0x1000;
}

class VST3EditorAdapterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(plugin.controller, nullptr);
        module.ClearLog();
        view = plugin.controller->createView("editor");
        ASSERT_NE(view, nullptr);
        // The new adapter starts with one reference, which TearDown gives back with release; it is
        // not deleted directly.
        editor = new CVST3EditorAdapter(view, &FakeNativeId);
        editor->GetSizeChangedEvent().AddListener(&sized);
        parent = driver.CreateHostWindow(0, 0, 640, 480);
    }

    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp has failed, so the editor and the view may
        // still be null.
        if (editor != nullptr) {
            // The listener goes first, so that a size change during Detach is no longer counted.
            editor->GetSizeChangedEvent().RemoveListener(&sized);
            editor->Detach();
            editor->release();
        }
        if (view != nullptr)
            view->release();
        Platform::DestroyWindow(parent);
    }

    // The driver is declared first and thus destroyed last, after the plug-in and the module. The
    // plug-in is made from the module and has to follow it.
    CHeadlessDriver driver;
    CVST3TestModule module {GetTestVst3Path()};
    CVST3TestPlugin plugin {module, "TestVst3"};
    Steinberg::IPlugView* view = nullptr;
    CVST3EditorAdapter* editor = nullptr;
    CNotificationCounter sized;
    Platform::HWND parent = nullptr;
};

TEST_F(VST3EditorAdapterTest, OpensInTheParentAndFollowsTheViewsSize)
{
    // The size is 0 x 0 before and after, so there is no change to report.
    editor->Close(); // never opened, already 0 x 0
    EXPECT_EQ(sized.count, 0);
    ASSERT_TRUE(editor->Open(parent));
    const TestVst3ViewLog log = module.GetViewLog();
    EXPECT_EQ(log.attached, 1);
    EXPECT_TRUE(log.gotRunLoop);
    EXPECT_EQ(log.resizeAnswer, Steinberg::kResultOk);
    // 200 x 100 before attaching, then the view's own resize to 300 x 120, which it is told.
    EXPECT_EQ(editor->GetSize(), Zorvik::Core::C2DSize(300, 120));
    EXPECT_EQ(sized.count, 2);
    EXPECT_EQ(log.onSizeCalls, 1);
    EXPECT_FALSE(editor->SetZoom(2.0));
    editor->Close();
    EXPECT_EQ(module.GetViewLog().removed, 1);
    EXPECT_EQ(editor->GetSize(), Zorvik::Core::C2DSize(0, 0));
    // The third event is the fall from 300 x 120 to 0 x 0 on closing.
    EXPECT_EQ(sized.count, 3);
}

TEST_F(VST3EditorAdapterTest, ResizeViewNotifiesOnceAndOnlyForItsView)
{
    Steinberg::ViewRect rect(0, 0, 400, 300);
    EXPECT_EQ(editor->resizeView(view, &rect), Steinberg::kResultOk);
    // Asking again for the size already in force succeeds, but neither the listener nor the view
    // is told a second time. This keeps a view that requests its size from within its own size
    // callback from going round in circles.
    EXPECT_EQ(editor->resizeView(view, &rect), Steinberg::kResultOk);
    EXPECT_EQ(sized.count, 1);
    EXPECT_EQ(module.GetViewLog().onSizeCalls, 1);
    Steinberg::IPlugView* other = plugin.controller->createView("editor");
    EXPECT_EQ(editor->resizeView(other, &rect), Steinberg::kInvalidArgument);
    EXPECT_EQ(editor->resizeView(view, nullptr), Steinberg::kInvalidArgument);
    // createView handed over a reference, and the adapter refused this view, so the test gives it
    // back.
    other->release();
}

TEST_F(VST3EditorAdapterTest, RunLoopTimersAndDescriptorsRunOnTheParentsThread)
{
    ASSERT_TRUE(editor->Open(parent));
    // Each step of 16 ms is pumped by itself and gives one tick of the view's timer.
    driver.AdvanceClock(16);
    driver.PumpUntilIdle();
    driver.AdvanceClock(16);
    driver.PumpUntilIdle();
    EXPECT_EQ(module.GetViewLog().timerTicks, 2);
    driver.AdvanceClock(CVST3EditorAdapter::DescriptorPollMilliseconds);
    driver.PumpUntilIdle();
    EXPECT_EQ(module.GetViewLog().descriptorEvents, 0);
    // Both writes are waiting when the next poll comes, and three polls still bring a single
    // event. What is reported is that the descriptor is readable, not how often it was written to.
    ASSERT_TRUE(module.WriteViewPipe());
    ASSERT_TRUE(module.WriteViewPipe());
    for (int i = 0; i < 3; ++i) {
        driver.AdvanceClock(CVST3EditorAdapter::DescriptorPollMilliseconds);
        driver.PumpUntilIdle();
    }
    EXPECT_EQ(module.GetViewLog().descriptorEvents, 1);
    editor->Close();
    const int ticks = module.GetViewLog().timerTicks;
    // 100 ms would be enough for six more ticks of the 16 ms timer, so an unchanged count shows
    // that closing ended it.
    driver.AdvanceClock(100);
    driver.PumpUntilIdle();
    EXPECT_EQ(module.GetViewLog().timerTicks, ticks);
}

TEST_F(VST3EditorAdapterTest, RegistrationsLeftAtRemovedAreDropped)
{
    // Lives on the stack, so release just counts down and deletes nothing. The count starts at 1
    // for the test itself; a second reference is the one the adapter holds while the timer is
    // registered.
    struct CTimer : Steinberg::Linux::ITimerHandler {
        Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID, void**) override
        {
            return Steinberg::kNoInterface;
        }
        Steinberg::uint32 PLUGIN_API addRef() override { return ++references; }
        Steinberg::uint32 PLUGIN_API release() override { return --references; }
        void PLUGIN_API onTimer() override { ++ticks; }
        int references = 1;
        int ticks = 0;
    } timer;
    ASSERT_TRUE(editor->Open(parent));
    EXPECT_EQ(editor->registerTimer(&timer, 20), Steinberg::kResultOk);
    EXPECT_EQ(timer.references, 2);
    driver.AdvanceClock(20);
    driver.PumpUntilIdle();
    EXPECT_EQ(timer.ticks, 1);
    editor->Close();
    EXPECT_EQ(timer.references, 1);
    // Closing has already dropped the registration, so there is nothing left to remove and the
    // handler is unknown to the adapter.
    EXPECT_EQ(editor->unregisterTimer(&timer), Steinberg::kInvalidArgument);
    driver.AdvanceClock(100);
    driver.PumpUntilIdle();
    EXPECT_EQ(timer.ticks, 1);
}

TEST_F(VST3EditorAdapterTest, AnswersItsInterfacesOnly)
{
    // Starts as a non-null pointer, so that the null below proves the refusal wrote to it.
    void* object = this;
    EXPECT_EQ(editor->queryInterface(Steinberg::Vst::IComponentHandler::iid, &object), Steinberg::kNoInterface);
    EXPECT_EQ(object, nullptr);
    for (const Steinberg::FUID* iid : {&Steinberg::IPlugFrame::iid, &Steinberg::Linux::IRunLoop::iid,
                                       &Steinberg::FUnknown::iid}) {
        ASSERT_EQ(editor->queryInterface(*iid, &object), Steinberg::kResultOk);
        EXPECT_NE(object, nullptr);
        // A successful query adds a reference, which has to be given back or the adapter would
        // outlive TearDown's release.
        static_cast<Steinberg::FUnknown*>(object)->release();
    }
}

} // namespace
