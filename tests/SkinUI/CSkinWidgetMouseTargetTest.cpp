/*
 * Checks which clicks on a skin's background run a command and which events reach the target
 * behind. A right click and a left click with Control held count alike, and the skin's own command
 * takes precedence over the owner's default. Commands and the next target append words to strings,
 * so the order and number of calls can be compared.
 */
#include "Zorvik/SkinEngine/UI/CSkinWidgetMouseTarget.h"

#include "GUI/GUIEventFakes.h"

#include <gtest/gtest.h>

#include <string>

using Zorvik::AppEngine::CSkinWidgetMouseTarget;
using Zorvik::GUI::kModifierControl;

namespace {

// Records the name of each command that ran.
struct CNamedCommand : Zorvik::Core::ICommand {
    CNamedCommand(std::string& log, const char* name) : log(log), name(name) {}
    bool Execute() override
    {
        log += name;
        return true;
    }
    std::string& log;
    const char* name;
};

// The target behind the skin's: records what reached it.
struct CNextTarget : Zorvik::GUI::CMouseTarget {
    void OnLeftClick(const Zorvik::GUI::IMouseEvent&) override { log += "next-left "; }
    void OnRightClick(const Zorvik::GUI::IMouseEvent&) override { log += "next-right "; }
    void OnMouseMove(const Zorvik::GUI::IMouseEvent&) override { log += "next-move "; }
    std::string log;
};

TEST(CSkinWidgetMouseTarget, BackgroundClicksRunTheSkinsCommandOrTheOwnersDefault)
{
    std::string ran;
    // The command and the next target are declared before the target that holds pointers to them,
    // so they outlive it.
    CNamedCommand menu(ran, "menu ");
    CNextTarget next;
    CSkinWidgetMouseTarget target(&next);
    const CFakeMouseEvent plain;
    const CFakeMouseEvent control({kModifierControl});

    target.OnLeftClick(control);
    target.OnRightClick(plain);
    EXPECT_EQ(ran, "") << "no command at all";

    target.SetDefaultCommand(&menu, 0);
    target.OnLeftClick(plain);
    EXPECT_EQ(ran, "") << "a plain left click does nothing";
    target.OnLeftClick(control);
    target.OnRightClick(plain);
    EXPECT_EQ(ran, "menu menu ");

    ran.clear();
    // The default command stays set, so "skin " alone shows that it is replaced and not run as
    // well.
    target.SetRightClickCommand(new CNamedCommand(ran, "skin "), 1);
    target.OnLeftClick(control);
    EXPECT_EQ(ran, "skin ") << "only the skin's command runs";

    target.OnMouseMove(plain);
    // Six clicks came before this move, and none of them left a "next-left" or "next-right" in the
    // log.
    EXPECT_EQ(next.log, "next-move ") << "clicks stop here, other events go on";
}

} // namespace
