/*
 * Checks when a button with one image per state runs the action it is connected to. Pointer and
 * key input goes through a window, and the tests mostly read two results: the run count of the
 * action and the grey of a button pixel, which is 100 plus the state shown. The fixture covers
 * clicks, Return, execute on mouse down and enabling. A separate test lets the action delete its
 * button from inside the input handler, so the handler may not use the button once Execute has
 * returned.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIImageActionButton.h"

#include "GUI/FakeAction.h"
#include "Widgets/FilmStrips.h"
#include "Widgets/WidgetInWindow.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::GUIWidgets;

namespace {

// Images 40 x 40 of grey 100 + state for each state of an action button.
void SetStateImages(CGUIImageActionButton& button, std::unique_ptr<Zorvik::Graphics::CDIBBitmap> (&images)[5])
{
    // The parameter is a reference to an array of exactly five, so the calls compile only while
    // kStateCount is 5.
    for (int state = 0; state < PushableWidget::kStateCount; ++state) {
        images[state] = MakeFilmStrip({40, 40}, 1, true, 0, 100 + state);
        button.GetImageGraphics().SetStateImage(state, *images[state]);
    }
    // The size is updated after the images are set, as nothing else here gives the button a size.
    button.GetImageGraphics().UpdateSize();
}

class ImageActionButton : public ::testing::Test {
protected:
    ImageActionButton()
    {
        // The window is already built around a button without images at this point, so the events
        // that follow from setting them are pumped before a test begins.
        SetStateImages(button, images);
        window.driver.PumpUntilIdle();
    }

    // Declared before the button that points to it, so the action is destroyed last.
    CFakeAction action{"Run"};
    CGUIImageActionButton button{&action};
    CWidgetInWindow window{button};
    std::unique_ptr<Zorvik::Graphics::CDIBBitmap> images[PushableWidget::kStateCount];
};

// An action that takes its button out of the window and deletes it, as unloading the skin does.
struct CDeletingAction : CFakeAction {
    CDeletingAction() : CFakeAction("Unload") {}
    bool Execute() override
    {
        // The run is counted before the deletion, so the test can check it afterwards. A second
        // run would delete the same address again, which is why exactly one is expected.
        CFakeAction::Execute();
        // The button leaves its parent before it is deleted, or the background would keep a child
        // that no longer exists.
        background->RemoveChild(button);
        delete button;
        return true;
    }
    Zorvik::GUI::ILightWidget* background = nullptr;
    Zorvik::GUI::ILightWidget* button = nullptr;
};

} // namespace

TEST_F(ImageActionButton, ACompletedClickRunsTheActionOnce)
{
    window.MoveTo(10, 10);
    window.Button(true);
    EXPECT_EQ(window.Shown(20, 20), 100 + PushableWidget::kPushed);
    // The point (200, 150) lies outside the 40 x 40 button while the mouse button is still down.
    // The release must reach the button even there, or it would stay pushed.
    window.MoveTo(200, 150);
    EXPECT_EQ(window.Shown(20, 20), 100 + PushableWidget::kFocus) << "let go up on leaving";
    window.Button(false);
    EXPECT_EQ(action.runs, 0) << "released outside";

    window.driver.AdvanceClock(1000); // no double click
    window.MoveTo(10, 10);
    window.Button(true);
    window.MoveTo(200, 150);
    window.MoveTo(12, 12);
    EXPECT_EQ(window.Shown(20, 20), 100 + PushableWidget::kPushed) << "pushed again on coming back";
    window.Button(false);
    EXPECT_EQ(action.runs, 1);

    window.Click(10, 10);
    EXPECT_EQ(action.runs, 2);
    // The driver takes screen coordinates, so (110, 110) is the same spot as (10, 10) in the
    // window. A button that ignored double click messages would stay at two runs.
    window.driver.Click(110, 110);
    window.driver.PumpUntilIdle();
    EXPECT_EQ(action.runs, 3) << "the second click of a double click";
}

TEST_F(ImageActionButton, ExecuteOnMouseDownRunsOnThePressOnly)
{
    button.GetUserControl().SetExecuteOnMouseDown(true);
    window.MoveTo(10, 10);
    window.Button(true);
    EXPECT_EQ(action.runs, 1);
    // The release must not add a second run to that of the press.
    window.Button(false);
    EXPECT_EQ(action.runs, 1);
}

TEST_F(ImageActionButton, ReturnRunsOnReleaseOrOnceOnThePressWithExecuteOnMouseDown)
{
    // Key input goes to the widget with the focus, so the button needs it before the first key.
    window.Focus(button);
    window.Key(Platform::VK_RETURN, true);
    EXPECT_EQ(action.runs, 0);
    EXPECT_EQ(window.Shown(20, 20), 100 + PushableWidget::kPushed);
    window.Key(Platform::VK_RETURN, false);
    EXPECT_EQ(action.runs, 1);

    button.GetUserControl().SetExecuteOnMouseDown(true);
    window.Key(Platform::VK_RETURN, true);
    // The key has not been released in between, so only the first of the two presses may run the
    // action and the count goes from 1 to 2.
    window.Key(Platform::VK_RETURN, true); // an auto-repeat
    EXPECT_EQ(action.runs, 2);
    window.Key(Platform::VK_RETURN, false);
    EXPECT_EQ(action.runs, 2);
}

TEST_F(ImageActionButton, TheButtonIsEnabledExactlyWhileItsActionIs)
{
    action.SetEnabled(false);
    // No input comes between the change and the check, so the button has to follow its action by
    // itself.
    EXPECT_EQ(window.Shown(20, 20), 100 + PushableWidget::kDisabled) << "at once";
    window.Click(10, 10);
    EXPECT_EQ(action.runs, 0);
    action.SetEnabled(true);
    EXPECT_NE(window.Shown(20, 20), 100 + PushableWidget::kDisabled);

    // A button without an action has nothing to run, so it shows the disabled image and a click
    // does not even push it.
    CGUIImageActionButton unconnected;
    std::unique_ptr<Zorvik::Graphics::CDIBBitmap> images[PushableWidget::kStateCount];
    SetStateImages(unconnected, images);
    CWidgetInWindow other(unconnected);
    EXPECT_EQ(other.Shown(20, 20), 100 + PushableWidget::kDisabled);
    other.Click(10, 10);
    EXPECT_FALSE(unconnected.GetPushableState().IsPushed());
}

// Nothing of the button is touched after its action deleted it (AddressSanitizer watches).
TEST(ImageActionButtonDeletion, AnActionThatDeletesItsButtonEndsTheHandlerCleanly)
{
    struct Case {
        const char* what;
        bool onPress;
        bool byKey;
    };
    const Case cases[] = {
        {"a click", false, false},
        {"a press with execute on mouse down", true, false},
        {"Return", false, true},
        {"Return with execute on mouse down", true, true},
    };
    for (const Case& c : cases) {
        CDeletingAction action;
        // Created with new because the action deletes it. The test itself has no delete, so a case
        // in which the action did not run would leak the button.
        auto* button = new CGUIImageActionButton(&action);
        std::unique_ptr<Zorvik::Graphics::CDIBBitmap> images[PushableWidget::kStateCount];
        SetStateImages(*button, images);
        button->GetUserControl().SetExecuteOnMouseDown(c.onPress);
        CWidgetInWindow window(*button, true);
        // The background belongs to the window, so the action can learn of it only after the
        // window is built.
        action.background = &window.GetBackground();
        action.button = button;
        if (c.byKey) {
            window.Focus(*button);
            window.Key(Platform::VK_RETURN, true);
            // In the cases with execute on mouse down the button is already gone when this release
            // arrives, so the window must cope with a key whose receiver has vanished.
            window.Key(Platform::VK_RETURN, false);
        } else {
            window.Click(10, 10);
        }
        EXPECT_EQ(action.runs, 1) << c.what;
        // More input goes to the place and the focus the button had. Were the window still to hold
        // the old pointer, this is where it would be used.
        window.Click(10, 10);
        window.TypeKey(Platform::VK_RETURN);
        EXPECT_EQ(window.Shown(20, 20), CWidgetInWindow::kBackground) << c.what;
    }
}
