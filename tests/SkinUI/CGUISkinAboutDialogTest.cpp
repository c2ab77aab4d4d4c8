/*
 * Runs an about dialog from skins that each test writes to a temporary folder. Create loads the
 * skin with the product info and defines set before it and makes the window at the skin's zoomed
 * size. The skin's CloseWindow action merely asks for a close; the window goes later, when
 * messages are handled, so the tests pump the driver or run the dialog modally before they look
 * again.
 */
#include "Zorvik/SkinEngine/UI/CGUISkinAboutDialog.h"

#include "Zorvik/DataModel/Objects/IConstAction.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/WindowGeometry.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

using Zorvik::AppEngine::CGUISkinAboutDialog;

class CGUISkinAboutDialogTest : public ::testing::Test {
protected:
    std::string WriteSkin(const std::string& content) { return folder.WriteFile("about.xml", content); }
    Zorvik::DataModel::Objects::IConstAction* CloseAction(CGUISkinAboutDialog& dialog)
    {
        const auto& model = std::as_const(dialog.GetSkinWidget().GetSkinUI().GetModel());
        return model.GetObjects()->GetAction("CloseWindow", false);
    }

    // The driver and the folder belong to the fixture, so they outlast the dialogs the test bodies
    // create.
    Platform::Headless::CHeadlessDriver driver;
    Zorvik::Tests::TempFolder folder;
};

// The skin names itself after what it was given, so that the test reads it back.
constexpr const char kNamingSkin[] = "<SKIN name=\"$SOFTWARE_NAME$|$SOFTWARE_VERSION$|$SOFTWARE_COPYRIGHT$|"
                                     "$SOFTWARE_COMMENT$|$SKIN_NAME$\"><WIDGET width=\"50\" height=\"40\"/></SKIN>";

TEST_F(CGUISkinAboutDialogTest, TheSkinReadsTheProductAndTheOwnersDefinesAndSizesTheWindow)
{
    const struct {
        const char* name;
        const char* title;
        const char* skinName;
    } cases[] = {
        {"Gain", "About Gain", "Gain|1.2|2026 Someone|A gain|No Name"},
        {"", "About ", "|1.2|2026 Someone|A gain|No Name"},
    };
    for (const auto& row : cases) {
        CGUISkinAboutDialog dialog(WriteSkin(kNamingSkin).c_str(), 2.0);
        // Both this and the define have to be set before Create, which loads the skin and fills in
        // the names between dollar signs. The maker appears in no expected text.
        dialog.SetProductInfo(Zorvik::DataModel::Objects::CProductInfo("Maker", row.name, "1.2", "2026 Someone", "A gain"));
        dialog.SetDefine("SKIN_NAME", "No Name");
        ASSERT_TRUE(dialog.Create(nullptr)) << row.title;
        EXPECT_STREQ(dialog.GetTitle(), row.title);
        EXPECT_STREQ(dialog.GetSkinWidget().GetName(), row.skinName);
        EXPECT_EQ(dialog.GetClientSize(), Zorvik::Core::C2DSize(100, 80)) << "the skin at the zoom";

        // A skin that resizes itself takes the window along.
        dialog.GetSkinWidget().SetSize(Zorvik::Core::C2DSize(130, 90));
        // The new size is taken as it stands; the zoom of 2.0 that made 50x40 into 100x80 isn't
        // applied to it again.
        EXPECT_EQ(dialog.GetClientSize(), Zorvik::Core::C2DSize(130, 90));
    }
}

TEST_F(CGUISkinAboutDialogTest, ASkinThatDoesNotLoadMakesNoWindow)
{
    CGUISkinAboutDialog dialog(WriteSkin("<SKIN><unclosed></SKIN>").c_str(), 1.0);
    // Off before Create, so the load error provoked here isn't reported.
    dialog.GetSkinWidget().SetReportLoadingMessages(false);
    EXPECT_FALSE(dialog.Create(nullptr));
}

// The skin's button asks for the close twice before the first close ran: the window goes after
// the clicks were handled, once, and the modal run ends.
TEST_F(CGUISkinAboutDialogTest, CloseWindowClosesOnceTheClicksThatAskedForItWereHandled)
{
    CGUISkinAboutDialog dialog(
        WriteSkin("<SKIN><INVISIBLE_ACTION_BUTTON action=\"CloseWindow\" width=\"60\" height=\"30\"/></SKIN>").c_str(),
        1.0);
    ASSERT_TRUE(dialog.Create(nullptr));
    Zorvik::DataModel::Objects::IConstAction* close = CloseAction(dialog);
    ASSERT_NE(close, nullptr);
    close->Execute();
    EXPECT_TRUE(dialog.IsCreated()) << "not while the click that ran it is handled";
    // Execute left the close pending; pumping the messages is what carries it out.
    driver.PumpUntilIdle();
    EXPECT_FALSE(dialog.IsCreated());

    ASSERT_TRUE(dialog.Create(nullptr));
    Platform::RECT frame{};
    Platform::GetWindowRect(dialog.GetSkinWidget().GetSystemObject(), &frame);
    // The window rectangle is in screen coordinates, so the offset of 10 lands inside the 60x30
    // button both times.
    driver.Click(frame.left + 10, frame.top + 10);
    driver.Click(frame.left + 10, frame.top + 10);
    dialog.RunModal(true);
    EXPECT_FALSE(dialog.IsCreated());
}

TEST_F(CGUISkinAboutDialogTest, ACloseAskedForADialogThatIsGoneIsDropped)
{
    auto dialog = std::make_unique<CGUISkinAboutDialog>(WriteSkin(kNamingSkin).c_str(), 1.0);
    ASSERT_TRUE(dialog->Create(nullptr));
    CloseAction(*dialog)->Execute();
    // Two requests are pending when the dialog is destroyed; the pump below must find neither of
    // them acting on the deleted object.
    CloseAction(*dialog)->Execute();
    dialog.reset();
    EXPECT_TRUE(driver.PumpUntilIdle());
}

} // namespace
