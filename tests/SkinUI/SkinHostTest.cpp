#include "Zorvik/DataModel/Objects/CAction.h"

#include "GUI/GUIEventFakes.h"
#include "SkinUI/CTestSkinWidget.h"

#include <gtest/gtest.h>

using Zorvik::DataModel::Objects::CAction;

namespace {

struct CCounting : Zorvik::Core::ICommand {
    explicit CCounting(int& runs) : runs(runs) {}
    bool Execute() override { return ++runs > 0; }
    int& runs;
};

TEST(SkinHost, TheRightClickActionOfTheSkinStandsBeforeTheOwnersDefault)
{
    int skinRuns = 0;
    int menuRuns = 0;
    CCounting menu(menuRuns);
    CTestSkinWidget host;
    host.root.GetSkinMouseTarget().SetDefaultCommand(&menu, 0);
    EXPECT_EQ(host.GetRightClickCommand(), &menu);

    auto* action = new CAction(new CCounting(skinRuns), 1);
    host.SetRightClickAction(action, true);
    EXPECT_EQ(host.GetRightClickCommand(), action);
    host.GetLightWidget()->GetMouseTarget()->OnRightClick(CFakeMouseEvent());
    EXPECT_EQ(skinRuns, 1);
    EXPECT_EQ(menuRuns, 0);

    // An empty action of the skin silences the background; none gives the default back.
    auto* empty = new CAction(nullptr, 1);
    host.SetRightClickAction(empty, true);
    host.GetLightWidget()->GetMouseTarget()->OnRightClick(CFakeMouseEvent());
    EXPECT_EQ(skinRuns + menuRuns, 1);
    host.SetRightClickAction(nullptr);
    host.GetLightWidget()->GetMouseTarget()->OnRightClick(CFakeMouseEvent());
    EXPECT_EQ(menuRuns, 1);
}

} // namespace
