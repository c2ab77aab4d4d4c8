/*
 * Checks that the skin's root widget draws through its graphics wrapper, takes its size from the
 * graphics inside, and passes background clicks on to the skin's mouse target.
 */
#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/SkinEngine/UI/CInternalSkinLightWidget.h"

#include "GUI/GUIEventFakes.h"

#include <gtest/gtest.h>

#include <string>

using Zorvik::AppEngine::CInternalSkinLightWidget;

namespace {

struct CCountingCommand : Zorvik::Core::ICommand {
    bool Execute() override { return ++runs > 0; }
    int runs = 0;
};

TEST(CInternalSkinLightWidget, DrawsItsWrapperAndTakesBackgroundClicks)
{
    CInternalSkinLightWidget root;
    EXPECT_EQ(root.GetGraphics(), &root.GetGraphicsWrapper());

    Zorvik::Graphics::C2DEmptyGraphics background(false, true);
    background.SetSize(Zorvik::Core::C2DSize(40, 30));
    root.GetGraphicsWrapper().SetGraphics(&background);
    EXPECT_EQ(root.GetSize().width, 40) << "the widget's size is its graphics'";

    CCountingCommand menu;
    root.GetSkinMouseTarget().SetDefaultCommand(&menu, 0);
    const CFakeMouseEvent control({Zorvik::GUI::kModifierControl});
    root.GetMouseTarget()->OnRightClick(CFakeMouseEvent());
    // A left click with Control held runs the default command just as the right click does, hence
    // two runs.
    root.GetMouseTarget()->OnLeftClick(control);
    EXPECT_EQ(menu.runs, 2) << "clicks reach the skin's mouse target through the widget's own";

    // The background was declared after the root and is destroyed first, so the root must let go
    // of it here.
    root.GetGraphicsWrapper().SetGraphics(nullptr);
}

} // namespace
