/*
 * Headless tests of a skin window that sits inside a host's top-level window. They cover its
 * opacity, saved state, edit gestures, timer ticks, deferred work and registered action types. The
 * fixture prepares the skin but opens no window, so a test can look at the skin before it calls
 * Create(). Work that the skin posts to the window's thread only arrives when the message queue
 * runs, so tests call PumpUntilIdle() before they check its effects. Events are observed through
 * counters on the test's stack, which are removed as listeners before the test returns.
 */
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/UI/CGUISkinWidget.h"

#include "GUI/TestWidget.h"
#include "NotificationCounter.h"
#include "TempFolder.h"
#include "SkinUI/TestHistory.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using Zorvik::AppEngine::CGUISkinWidget;
using Zorvik::DataModel::Objects::CCaptureParam;

namespace {

// A skin window of 100 x 50 in a host window, with a model parameter "gain" whose value is
// part of the skin's state.
class CGUISkinWidgetTest : public ::testing::Test {
protected:
    CGUISkinWidgetTest()
    {
        CTestWidget::RegisterClass();
        top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 0, 0,
                                       300, 200, nullptr, nullptr, nullptr, &host);
        skin.SetBackground(new Zorvik::Graphics::C2DEmptyGraphics(false, true));
        skin.GetLightWidget()->SetSize(Zorvik::Core::C2DSize(100, 50));
        Zorvik::AppEngine::ISkinModel& model = skin.GetSkinUI().GetModel();
        gain = new CCaptureParam;
        // Type 2 is a real number. With the maximum of 1.0 and the default of 0.5, the values the
        // tests write, 0.1 to 0.7, all lie in range.
        gain->GetWritableInfo().SetType(2);
        gain->GetWritableInfo().SetMax(1.0);
        gain->GetWritableInfo().SetDefaultValue(0.5);
        // The model takes ownership here, so the gain pointer is only borrowed and no test deletes
        // it.
        model.AddCaptureParam("gain", gain, nullptr, true);
        // This makes the value part of the saved state; without it the tests that store and reload
        // the skin would not get their value back.
        model.AddStateObject("gain", nullptr, true);
    }
    ~CGUISkinWidgetTest() override
    {
        // The skin's window goes before the parent that contains it, and the class is unregistered
        // last because Win32 refuses that while a window of the class still exists. The first call
        // also runs for tests that never opened the window or have already closed it.
        skin.DestroySystemObject();
        Platform::DestroyWindow(top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    bool Create() { return skin.CreateInWindow(top); }

    // Returns the window's alpha from 0 to 255, or -1 when it has no layered attributes, so that a
    // plain window can't be mistaken for a fully transparent one.
    static int AlphaOf(Platform::HWND hwnd)
    {
        Platform::BYTE alpha = 0;
        Platform::DWORD flags = 0;
        if (!Platform::GetLayeredWindowAttributes(hwnd, nullptr, &alpha, &flags))
            return -1;
        return alpha;
    }

    // Members are destroyed in reverse order, so the driver, declared first, outlives the host
    // widget and the skin that run on it.
    Platform::Headless::CHeadlessDriver driver;
    CTestWidget host;
    Platform::HWND top = nullptr;
    CGUISkinWidget skin;
    CCaptureParam* gain = nullptr;
};

// Follows one opacity through a skin without a window, a new window, the lowest and the full
// value, and the closing of the window. The count of 1 after the first change in the open window
// includes the creation, so opening raises no event of its own.
TEST_F(CGUISkinWidgetTest, OpacityShowsOnTheTopLevelWindowNeverBelowAFloor)
{
    CNotificationCounter changed;
    skin.GetOpacityChangedEvent()->AddListener(&changed);
    skin.SetOpacity(0.5);
    EXPECT_EQ(changed.count, 0) << "no window: no event";
    EXPECT_FLOAT_EQ(skin.GetOpacity(), 0.5f);

    // Creation does not carry over the 0.5 set before; the opacity is back at 1.0 afterwards.
    ASSERT_TRUE(Create());
    EXPECT_TRUE(skin.IsLoaded()) << "the skin starts with its window";
    EXPECT_FLOAT_EQ(skin.GetOpacity(), 1.0f) << "a new window starts opaque";

    // Alpha is opacity x 220 + 35.5, cut to a whole number: 0.0 gives 35, 0.25 gives 90 and 1.0
    // gives 255. The floor exists only in the window's alpha, as GetOpacity() still reports the
    // 0.0 that was asked for.
    skin.SetOpacity(0.0);
    EXPECT_EQ(changed.count, 1);
    EXPECT_TRUE(Platform::GetWindowLong(top, Platform::GWL_EXSTYLE) & Platform::WS_EX_LAYERED);
    EXPECT_EQ(AlphaOf(top), 35) << "(0 x 220 + 35.5) / 255 of full";
    EXPECT_FLOAT_EQ(skin.GetOpacity(), 0.0f);

    skin.SetOpacity(1.0);
    EXPECT_EQ(changed.count, 2);
    EXPECT_FALSE(Platform::GetWindowLong(top, Platform::GWL_EXSTYLE) & Platform::WS_EX_LAYERED)
        << "full opacity is no layered window";
    EXPECT_FLOAT_EQ(skin.GetOpacity(), 1.0f);

    // The window is left translucent on purpose, so that closing the skin has a layered style to
    // take off the host's window.
    skin.SetOpacity(0.25);
    skin.DestroySystemObject();
    EXPECT_FALSE(Platform::GetWindowLong(top, Platform::GWL_EXSTYLE) & Platform::WS_EX_LAYERED)
        << "the host's window gets its own style back";
    skin.GetOpacityChangedEvent()->RemoveListener(&changed);
}

TEST_F(CGUISkinWidgetTest, AWindowMovedUnderAnotherTopLevelWindowTakesItsOpacityAlong)
{
    ASSERT_TRUE(Create());
    EXPECT_FALSE(skin.IsAutoFocus()) << "the skin's widgets take the focus, not the window";
    skin.SetOpacity(0.0);
    CTestWidget otherHost;
    const Platform::HWND other = Platform::CreateWindowEx(0, CTestWidget::ClassName, "",
                                                          Platform::WS_POPUP | Platform::WS_VISIBLE, 0, 0, 300, 200,
                                                          nullptr, nullptr, nullptr, &otherHost);
    // The move is made through the window system and not through the skin. The redraw and the
    // emptied queue then give the skin its chance to act before the alpha of the new top-level
    // window is read.
    Platform::SetParent(skin.GetSystemObject(), other);
    skin.RedrawRect(Zorvik::Core::C2DRectangle(0, 0, 10, 10), false);
    driver.PumpUntilIdle();
    EXPECT_EQ(AlphaOf(other), 35);
    // The skin's window is now a child of the other window, and destroying a parent destroys its
    // children, so the skin has to let go first.
    skin.DestroySystemObject();
    Platform::DestroyWindow(other);
}

TEST_F(CGUISkinWidgetTest, ModelValuesSurviveTheWindowAndGoWithTheState)
{
    ASSERT_TRUE(Create());
    gain->SetValue(0.7);
    skin.DestroySystemObject();
    EXPECT_FALSE(skin.IsLoaded());
    // Written while no window exists. If reopening the window reloaded the model or restored an
    // older value, the check below would find 0.5 or 0.7 in place of 0.1.
    gain->SetValue(0.1);
    ASSERT_TRUE(Create());
    EXPECT_TRUE(skin.IsLoaded());
    EXPECT_DOUBLE_EQ(gain->GetValue(), 0.1) << "the model stays loaded while the window is gone";

    gain->SetValue(0.7);
    Zorvik::Serialization::CMemDataObject stored;
    EXPECT_TRUE(skin.SerializeTo(stored));
    int version = 0;
    EXPECT_TRUE(stored.ReadInt32("version", &version));
    EXPECT_EQ(version, 2);
    // Moves the value away from the stored 0.7, so that reading 0.7 afterwards can only come from
    // the stored state.
    gain->SetValue(0.2);
    EXPECT_TRUE(skin.DeSerializeFrom(stored));
    EXPECT_DOUBLE_EQ(gain->GetValue(), 0.7) << "the state taken while shown";

    // A complete stream without a state applies an empty one: the value goes back to its default.
    Zorvik::Serialization::CMemDataObject empty;
    empty.WriteInt32("version", 2);
    EXPECT_TRUE(skin.DeSerializeFrom(empty));
    EXPECT_DOUBLE_EQ(gain->GetValue(), gain->GetInfo().GetDefaultValue());
}

// A gesture runs from BeginCapture() to EndCapture(), and its end is announced only if a model
// value was edited in between. The three gestures here are empty, edited and empty again, which
// leaves the count at 0, 1 and 1.
TEST_F(CGUISkinWidgetTest, OnlyAGestureThatEditedTheModelEndsAsAnEdit)
{
    ASSERT_TRUE(Create());
    CNotificationCounter edits;
    skin.GetGestureEndEvent()->AddListener(&edits);
    Zorvik::AppEngine::ISkinUI& skinData = skin.GetSkinUI();
    skinData.BeginCapture();
    skinData.EndCapture();
    EXPECT_EQ(edits.count, 0) << "nothing changed";
    skinData.BeginCapture();
    gain->SetValue(0.3);
    skinData.EndCapture();
    EXPECT_EQ(edits.count, 1);
    skinData.BeginCapture();
    skinData.EndCapture();
    EXPECT_EQ(edits.count, 1) << "the edit flag was cleared";

    // Values a stored state brings are no edit.
    Zorvik::Serialization::CMemDataObject stored;
    skin.SerializeTo(stored);
    // The stored state holds 0.3. Changing the value to 0.5 before the gesture begins gives the
    // load a real change to make inside it, and the count must still stay at 1.
    gain->SetValue(0.5);
    skinData.BeginCapture();
    skin.DeSerializeFrom(stored);
    skinData.EndCapture();
    EXPECT_DOUBLE_EQ(gain->GetValue(), 0.3);
    EXPECT_EQ(edits.count, 1);
    skin.GetGestureEndEvent()->RemoveListener(&edits);
}

// With nothing loaded, neither an empty nor a null path counts as a match, and Unload() may be
// called although there is nothing to unload.
TEST_F(CGUISkinWidgetTest, NothingLoadedMatchesNoFile)
{
    EXPECT_FALSE(skin.IsLoadedFrom("", 0.0));
    EXPECT_FALSE(skin.IsLoadedFrom(nullptr, 0.0));
    skin.Unload();
    EXPECT_FALSE(skin.IsLoaded());
}

// A timer command that records the thread of its ticks.
struct CThreadProbe : Zorvik::Core::ICommand {
    bool Execute() override
    {
        // The thread is written before the atomic count goes up, so whoever sees the new count
        // also sees the thread that belongs to it.
        thread = std::this_thread::get_id();
        ticks.fetch_add(1);
        return true;
    }
    std::thread::id thread;
    std::atomic<int> ticks{0};
};

// Priority 0 ticks from the window's timer, which follows the driver's virtual clock. A raised
// priority ticks from a thread in real time, but the command must still run on the window's
// thread. The test goes from one source to the other and back.
TEST_F(CGUISkinWidgetTest, RaisedPriorityTicksComeFromTheTimerThreadOntoTheWindowsThread)
{
    ASSERT_TRUE(Create());
    CThreadProbe probe;
    Zorvik::System::ITimerProvider* timers = skin.GetSkinUI().GetModel().GetTimerProvider();
    timers->AddTimer(10, &probe);
    // Advancing by 20 passes the timer's 10, so at least one tick is due once the queue has run.
    driver.AdvanceClock(20);
    driver.PumpUntilIdle();
    ASSERT_GE(probe.ticks.load(), 1) << "priority 0: the window's own timer on the virtual clock";

    skin.SetRefreshPriority(2);
    // Repeats the priority already in force; the value read back and the ticks below must hold all
    // the same.
    skin.SetRefreshPriority(2);
    EXPECT_EQ(skin.GetSkinUI().GetRefreshPriority(), 2);
    // The timer thread measures real time: wait for its hand-overs on this thread's queue.
    const int before = probe.ticks.load();
    Platform::MSG message;
    // GetMessage() blocks until a message arrives, and dispatching it is what runs the tick here.
    // Three further ticks end the loop, as does a quit message or an error, for which GetMessage()
    // returns zero or less.
    while (probe.ticks.load() < before + 3 && Platform::GetMessage(&message, nullptr, 0, 0) > 0)
        Platform::DispatchMessage(&message);
    EXPECT_EQ(probe.thread, std::this_thread::get_id()) << "ticks run on the window's thread";

    skin.SetRefreshPriority(0);
    const int threaded = probe.ticks.load();
    driver.AdvanceClock(20);
    driver.PumpUntilIdle();
    EXPECT_GT(probe.ticks.load(), threaded) << "back on the window's timer";
    // The probe lives on this test's stack, so the timer must forget it before the test returns.
    timers->RemoveTimer(&probe, false);
}

} // namespace

// Undo steps and announcements are both tied to the window's queue. An announcement made on the
// window's thread is raised at once, one from another thread is posted, and an undo mark waits for
// the queue even on the window's own thread.
TEST_F(CGUISkinWidgetTest, PendingUndoStepsAreRecordedOnceOnTheWindowsThread)
{
    ZorvikTest::CTestHistory history;
    skin.SetUndoHistory(&history);
    CNotificationCounter undoable;
    CNotificationCounter announced;
    skin.GetUndoableChangeEvent()->AddListener(&undoable);
    skin.GetModelChangedEvent()->AddListener(&announced);

    skin.GetAnnounceCommand()->Execute();
    EXPECT_EQ(announced.count, 0) << "no window: nothing to tell";

    ASSERT_TRUE(Create());
    skin.GetAnnounceCommand()->Execute();
    EXPECT_EQ(announced.count, 1) << "on the window's thread at once";
    // Announced from another thread: posted, raised here when the window's queue runs.
    std::thread([this] { skin.AnnounceModelChange(); }).join();
    // The thread has been joined, so its announcement has been made by now; the unchanged count
    // shows that it is waiting in the queue.
    EXPECT_EQ(announced.count, 1);
    driver.PumpUntilIdle();
    EXPECT_EQ(announced.count, 2);

    // The command and the direct call both mark a step before the queue runs, and together they
    // yield a single record.
    skin.GetMarkUndoStepCommand()->Execute();
    skin.MarkUndoStepPending();
    EXPECT_EQ(history.steps, 0) << "recorded later";
    driver.PumpUntilIdle();
    EXPECT_EQ(history.steps, 1) << "changes before the record make one step";
    EXPECT_EQ(undoable.count, 1);
    EXPECT_FALSE(skin.IsUndoStepPending());

    // Changes an undo brings are no new step.
    history.restoring = true;
    skin.MarkUndoStepPending();
    driver.PumpUntilIdle();
    EXPECT_EQ(history.steps, 1);
    EXPECT_EQ(undoable.count, 1);

    // Work handed to the window and then dropped never runs.
    history.restoring = false;
    skin.MarkUndoStepPending();
    std::thread([this] { skin.AnnounceModelChange(); }).join();
    // Two things are waiting here, an undo mark and an announcement from another thread. Both are
    // dropped, so the counts stay at 1 and 2.
    skin.DiscardPendingWork();
    driver.PumpUntilIdle();
    EXPECT_EQ(history.steps, 1);
    EXPECT_EQ(announced.count, 2);
    // Discarding must also clear the pending mark, or this new one would be taken as part of a
    // record that is no longer coming.
    skin.MarkUndoStepPending();
    driver.PumpUntilIdle();
    EXPECT_EQ(history.steps, 2) << "a new mark posts again";

    skin.GetUndoableChangeEvent()->RemoveListener(&undoable);
    skin.GetModelChangedEvent()->RemoveListener(&announced);
}

// Traces the ownership of factories through a shared count of deletions: a duplicate name brings
// it to 1, an empty name to 2, the first removal to 3 and the last removal to 4.
TEST_F(CGUISkinWidgetTest, ActionTypesAreRegisteredOnceByName)
{
    struct CFactory : Zorvik::AppEngine::ICustomActionFactory {
        explicit CFactory(int& deleted) : deleted(deleted) {}
        ~CFactory() override { ++deleted; }
        Zorvik::Core::IMessageLog* SetMessageLog(Zorvik::Core::IMessageLog*) override { return nullptr; }
        Zorvik::AppEngine::ICustomAction* CreateAction(const Zorvik::Containers::IConstNamedAttributes&) const override
        {
            // Counting the calls is enough to show which factory a parse reached, so no action is
            // built. The count is mutable because this method is const.
            ++created;
            return nullptr;
        }
        int& deleted;
        mutable int created = 0;
    };
    int deleted = 0;
    EXPECT_TRUE(skin.AddCustomActionFactory("load_plugin_action", new CFactory(deleted), true));
    EXPECT_FALSE(skin.AddCustomActionFactory("load_plugin_action", new CFactory(deleted), true));
    EXPECT_EQ(deleted, 1) << "a refused owned factory is deleted at once";
    EXPECT_FALSE(skin.AddCustomActionFactory("", new CFactory(deleted), true));
    EXPECT_EQ(deleted, 2);
    ASSERT_EQ(skin.GetCustomActionFactories().size(), 1u);
    // A skin load hands the type to the skin's model factory; removing it takes it back from
    // there too, so a later load reaches the type registered next and never the deleted one.
    Zorvik::Tests::TempFolder folder;
    const std::string path =
        folder.WriteFile("skin.xml", "<SKIN><MODEL><ACTION id=\"a\" type=\"load_plugin_action\"/></MODEL></SKIN>");
    skin.PreParse(path.c_str());
    EXPECT_TRUE(skin.RemoveCustomActionFactory("load_plugin_action"));
    EXPECT_EQ(deleted, 3);
    EXPECT_FALSE(skin.RemoveCustomActionFactory("load_plugin_action"));
    auto* next = new CFactory(deleted);
    EXPECT_TRUE(skin.AddCustomActionFactory("load_plugin_action", next, true));
    skin.PreParse(path.c_str());
    // This factory was registered after the first parse, so its single call comes from the second
    // one, for the one action in the file.
    EXPECT_EQ(next->created, 1);
    // The factory goes before the count it writes when deleted.
    EXPECT_TRUE(skin.RemoveCustomActionFactory("load_plugin_action"));
    EXPECT_EQ(deleted, 4);
}
