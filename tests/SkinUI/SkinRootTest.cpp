/*
 * Builds whole skins from text and checks what the root element leaves on the host: background,
 * name and author, right-click action, opacity and the values published in the model. Names and
 * objects that a skin is to find in the model are put there before Build, which connects them. The
 * tests then read pixels, send clicks or look into the model.
 */
#include "SkinUI/CSkinBuildFixture.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Graphics/CColorDrawer.h"
#include "Zorvik/Layout/CGroupLayoutCell.h"

#include "BmpFile.h"
#include "NotificationCounter.h"
#include "TempFolder.h"

#include <fstream>
#include <memory>
#include <string>

namespace {

using SkinRoot = CSkinBuildFixture;

TEST_F(SkinRoot, ATopLevelSkinWithoutBackgroundIsBlackAndDescribesItself)
{
    ASSERT_TRUE(Build(R"(<SKIN width="30" height="20" name="Gain" author="A" refresh_priority="low"/>)"));
    EXPECT_EQ(host.GetSize(), Zorvik::Core::C2DSize(30, 20));
    EXPECT_EQ(Pixel(15, 10), 0u);
    EXPECT_NE(dynamic_cast<Zorvik::Graphics::CColorDrawer*>(Background()), nullptr);
    EXPECT_STREQ(host.GetName(), "Gain");
    EXPECT_STREQ(host.GetAuthor(), "A");
    EXPECT_STREQ(host.GetEngineVersion(), "2.4");
    EXPECT_EQ(host.GetSkinData().GetRefreshPriority(), 0);
}

TEST_F(SkinRoot, ASkinBuiltIntoACellOfAnotherSkinIsSeeThrough)
{
    Zorvik::Layout::CGroupLayoutCell enclosing(0, 0, 0, 0, 0, Zorvik::Layout::kLayoutVertical);
    Zorvik::AppEngine::CSkinUIElementsHandler::CHandlerState state;
    // A cell in the handler's state makes the next skin count as nested, so its background is
    // empty and transparent instead of black.
    state.cell = &enclosing;
    handler.SetHandlerState(state);
    Build("<SKIN/>");
    auto* background = Background();
    ASSERT_NE(dynamic_cast<Zorvik::Graphics::C2DEmptyGraphics*>(background), nullptr);
    EXPECT_TRUE(background->IsTransparent());
    // enclosing is a local and dies before the fixture does, so the skin is cleared while the cell
    // it was built into still exists.
    host.GetSkinData().Clear();
}

TEST_F(SkinRoot, AnEmptyRightClickActionSilencesTheOwnersMenu)
{
    CNotificationCounter menu;
    host.SetDefaultRightClickCommand(&menu, 0);
    // An empty attribute differs from a missing one: it sets an action that does nothing, which
    // hides the default command until the skin is cleared.
    ASSERT_TRUE(Build(R"(<SKIN width="30" height="20" right_click_action=""/>)"));
    driver.Click(10, 10, Platform::Headless::CHeadlessDriver::kRight);
    driver.PumpUntilIdle();
    EXPECT_EQ(menu.count, 0);
    host.GetSkinData().Clear();
    EXPECT_EQ(host.GetRightClickCommand(), &menu) << "the skin's action goes with the skin";
}

TEST_F(SkinRoot, ARightClickActionOfTheModelIsConnectedWhenTheBuildEnds)
{
    CNotificationCounter runs;
    auto* action = new Zorvik::DataModel::Objects::CAction(&runs, 0);
    host.GetSkinData().GetModel().AddAction("menu", action, nullptr, true);
    ASSERT_TRUE(Build(R"(<SKIN width="30" height="20" right_click_action="menu"/>)"));
    EXPECT_EQ(host.GetRightClickCommand(), action);
}

TEST_F(SkinRoot, ARightClickActionThatIsNotInTheModelFailsTheBuild)
{
    EXPECT_FALSE(Build(R"(<SKIN right_click_action="nothing"/>)"));
    EXPECT_TRUE(Logged(Zorvik::Core::kMessageError, "nothing: Unknown identifier (object does not exist)."));
}

TEST_F(SkinRoot, UnloadingLeavesTheRootEmptyForTheNextSkin)
{
    ASSERT_TRUE(Build(R"(<SKIN><WIDGET width="10" height="10"/><ROW><WIDGET width="5" height="5"/></ROW></SKIN>)"));
    std::unique_ptr<Zorvik::Containers::I2WaysIterator<Zorvik::GUI::ILightWidget>> children(
        host.GetLightWidget()->CreateChildrenIterator());
    children->MoveToBegin();
    // Without this check the last one would also pass for a skin that had built no children.
    ASSERT_FALSE(children->IsAtEnd());
    host.Unload();
    children.reset(host.GetLightWidget()->CreateChildrenIterator());
    children->MoveToBegin();
    EXPECT_TRUE(children->IsAtEnd());
}

TEST_F(SkinRoot, TheWindowsOpacityAndLoadedStateArePublishedWhenTheSkinNamesThem)
{
    host.GetSkinData().GetModel().GetUsedNames()->AddName("window.opacity");
    host.GetSkinData().GetModel().GetUsedNames()->AddName("window.loaded");
    ASSERT_TRUE(Build(R"(<SKIN window.opacity="50%"/>)"));
    const auto* objects = std::as_const(host.GetSkinData().GetModel()).GetObjects();
    auto* opacity = objects->GetParam("window.opacity", false);
    auto* loaded = objects->GetConstParam("window.loaded", false);
    ASSERT_NE(opacity, nullptr);
    ASSERT_NE(loaded, nullptr);
    // 50% becomes the parameter's default of 0.5, and a later SetValue carries through to the
    // window.
    EXPECT_EQ(opacity->GetInfo().GetDefaultValue(), 0.5);
    opacity->SetValue(0.25);
    EXPECT_FLOAT_EQ(host.GetOpacity(), 0.25f);
    EXPECT_EQ(loaded->GetValue(), 1.0) << "the window shows the skin";
    // The model outlives the window here, so loaded can still be read and falls from 1 to 0.
    host.DestroySystemObject();
    EXPECT_EQ(loaded->GetValue(), 0.0);
}

struct COpacityCase {
    const char* text;
    float expected;
};

class SkinRootOpacity : public CSkinBuildFixture, public ::testing::WithParamInterface<COpacityCase> {};

TEST_P(SkinRootOpacity, WindowOpacityIsAFractionOrAPercentageWithinZeroAndOne)
{
    ASSERT_TRUE(Build(std::string("<SKIN window.opacity=\"") + GetParam().text + "\"/>"));
    EXPECT_FLOAT_EQ(host.GetOpacity(), GetParam().expected);
}

// A percentage is divided by 100 and the result held within 0 and 1: 150% is 1.5 and ends as 1,
// while -1 ends as 0. The text nan leaves the window fully opaque.
INSTANTIATE_TEST_SUITE_P(Texts, SkinRootOpacity,
                         ::testing::Values(COpacityCase{"50%", 0.5f}, COpacityCase{"150%", 1.0f},
                                           COpacityCase{"-1", 0.0f}, COpacityCase{"0.25", 0.25f},
                                           COpacityCase{"nan", 1.0f}));

TEST_F(SkinRoot, AStretchedBackgroundWinsOverARepeatedOne)
{
    // Two pixels, red then blue: stretched over 40 pixels, each colour takes a half.
    Zorvik::Tests::TempFolder folder;
    const std::string path = (folder.GetPath() / "back.bmp").string();
    // Pixel bytes run blue, green, red, and the last two pad the 6-byte row to 8. The temporary
    // stream closes at the end of this statement, so the file is complete before Build reads it.
    std::ofstream(path, std::ios::binary) << Zorvik::Tests::MakeBmpFile(2, 1, 24, {0, 0, 255, 255, 0, 0, 0, 0});
    ASSERT_TRUE(Build("<SKIN width=\"40\" height=\"10\" repeat=\"true\" stretch=\"true\" background_image=\"" + path
                      + "\"/>"));
    // Stretched, the two pixel centres fall at x = 10 and x = 30. The samples at 3 and 36 lie
    // outside them, where smoothing has no second colour to mix in.
    EXPECT_EQ(Pixel(3, 5), 0xFF0000u) << "a tiled background would be blue there";
    EXPECT_EQ(Pixel(36, 5), 0x0000FFu);
}

} // namespace
