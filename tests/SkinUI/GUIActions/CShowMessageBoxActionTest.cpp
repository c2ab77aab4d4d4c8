/*
 * Checks the message box action from its attributes to the box shown, and from the answer back to
 * the result parameter and the button's action. A test queues an answer with the driver, runs the
 * action and reads the last box, the result and the run count of the fixture's "run" action. That
 * count adds up over several Make calls in one test.
 */
#include "SkinUI/GUIActions/CGUIActionFixture.h"

#include "Zorvik/SkinEngine/UI/GUIActions/CShowMessageBoxAction.h"

#include "Platform/Shell/MessageBox.h"

#include <string>

namespace {

using namespace Zorvik::AppEngine::GUIActions;

class CShowMessageBoxActionTest : public CGUIActionFixture {
protected:
    // The latest box, or a default one when none was shown.
    Platform::Headless::CHeadlessMessageBoxes::CShown Shown()
    {
        const auto shown = driver.GetMessageBoxes().GetShown();
        return shown.empty() ? Platform::Headless::CHeadlessMessageBoxes::CShown{} : shown.back();
    }
    // Masks out the icon bits of the box type: 0x40 gives 64, for example, whatever buttons are
    // set beside it.
    static int IconOf(unsigned type) { return static_cast<int>(type & 0xF0); }

    CShowMessageBoxActionFactory factory;
};

// Counting stops at the first missing text: with button0 and button2 but no button1, only "Yes" is
// shown.
TEST_F(CShowMessageBoxActionTest, ButtonsAreTheConsecutiveTextsFromTheFirst)
{
    ASSERT_TRUE(Make(factory, {{"title", "Save"}, {"message", "Keep it?"}, {"button0", "Yes"}, {"button2", "No"},
                               {"button2_action_id", "missing"}, {"result_param_id", "result"}}));
    EXPECT_EQ(Messages(), "") << "an action of a button not shown is not looked up";
    // The answer of the first custom button, which is index 0. The result starts at 5 to make that
    // 0 visible.
    driver.GetMessageBoxes().AddAnswer(Platform::IDCUSTOM1);
    result->SetValue(5.0);
    Run();
    EXPECT_EQ(Shown().labels, "Yes");
    EXPECT_EQ(Shown().text, "Keep it?");
    EXPECT_EQ(Shown().caption, "Save");
    EXPECT_EQ(result->GetValue(), 0.0);

    ASSERT_TRUE(Make(factory, {{"button0_action_id", "run"}}));
    driver.GetMessageBoxes().AddAnswer(Platform::IDOK);
    Run();
    EXPECT_EQ(Shown().labels, "") << "the box's own button";
    EXPECT_EQ(run.runs, 0) << "no action without a button text";
}

// The index of the button that closed the box, else the close button's, is written (also -1)
// inside a capture, and that button's action runs.
TEST_F(CShowMessageBoxActionTest, TheClosingButtonIsWrittenAndRunsItsAction)
{
    // The timeout is given in seconds and reaches the box in milliseconds, so 5 becomes 5000.
    ASSERT_TRUE(Make(factory, {{"button0", "Stay"}, {"button1", "Go"}, {"button1_action_id", "run"},
                               {"close_button", "button1"}, {"timeout", "5"}, {"result_param_id", "result"}}));
    // Nobody presses a button here, so close_button decides: index 1 is written and "run" is
    // executed.
    driver.GetMessageBoxes().AddTimeOutAnswer();
    events.Take();
    Run();
    EXPECT_EQ(Shown().timeout, 5000);
    EXPECT_EQ(events.Take(), "( result )");
    EXPECT_EQ(result->GetValue(), 1.0);
    EXPECT_EQ(run.runs, 1);

    ASSERT_TRUE(Make(factory, {{"button0", "Stay"}, {"button0_action_id", "run"}, {"result_param_id", "result"}}));
    // With no close_button the result is -1, and "run" keeps its count of 1 although button0 names
    // it.
    driver.GetMessageBoxes().AddAnswer(Platform::IDCANCEL);
    Run();
    EXPECT_EQ(result->GetValue(), -1.0);
    EXPECT_EQ(run.runs, 1) << "closed without a button and no close button: nothing runs";

    // This button is shown, so its action id is looked up, and "path" is a string rather than an
    // action.
    EXPECT_FALSE(Make(factory, {{"button0", "A"}, {"button0_action_id", "path"}, {"result_param_id", "nothing"}}));
    EXPECT_EQ(Messages(), "0:path: Unknown action identifier (wrong object type).\n"
                          "0:nothing: Unknown identifier (object does not exist).\n");
}

// Text that is no number and negative numbers give no timeout, 2 gives 2000, and the largest int
// is limited to 86400000 milliseconds, which is 24 hours. The capital in "Warning" makes it an
// unknown style, which gets the same icon as "info".
TEST_F(CShowMessageBoxActionTest, StylesAndTimeOuts)
{
    struct Row {
        const char* style;
        const char* timeout;
        int icon;
        int shownTimeout;
    } rows[] = {
        {"none", "0", 0, 0},
        {"info", "soon", 64, 0},
        {"error", "-4", 16, 0},
        {"warning", "2", 48, 2000},
        {"Warning", "2147483647", 64, 86400000},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(Make(factory, {{"style", row.style}, {"timeout", row.timeout}}));
        Run();
        EXPECT_EQ(IconOf(Shown().type), row.icon) << row.style;
        EXPECT_EQ(Shown().timeout, row.shownTimeout) << row.timeout;
    }
}

} // namespace
