/*
 * Tests the tree of 3D objects: which changes an object tells, how they pass to its parent, in
 * what order a tree draws, and that a viewer repaints after a change. Named objects add their name
 * to a shared list when drawn, so the list shows both the order and what was left out. Counters on
 * the changed events show how often a change was told. Objects added to a parent are not deleted
 * by the tests, and neither is the root given to the viewer.
 */
#include "CountedEvent.h"
#include "GUI/TestWidget.h"

#include "Zorvik/GUI/OpenGL/C3DObjectBase.h"
#include "Zorvik/GUI/OpenGL/CGUI3DObjectViewer.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/Painting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Zorvik::GUI::OpenGL;

// Records its drawing by name.
class CNamedObject : public C3DObjectBase {
public:
    CNamedObject(std::string name, std::vector<std::string>& drawn) : m_name(std::move(name)), m_drawn(drawn) {}

protected:
    void DrawObject() override { m_drawn.push_back(m_name); }

private:
    std::string m_name;
    std::vector<std::string>& m_drawn;
};

TEST(C3DObjectBase, ChangesReachTheParentOnlyWhileItIsVisible)
{
    std::vector<std::string> drawn;
    C3DCompositeObject root;
    auto* child = new CNamedObject("child", drawn);
    root.AddChild(child, nullptr);
    CCountedEvent rootChanges(root.GetChangedEvent());
    CCountedEvent childChanges(child->GetChangedEvent());

    const float position[3] = {1, 2, 3};
    child->SetPosition(position);
    EXPECT_EQ(childChanges.GetCount(), 2) << "a visible object tells a move twice";
    child->SetVisible(false);
    EXPECT_EQ(childChanges.GetCount(), 3) << "hiding tells";
    // The root is counted from here on, so the test does not depend on how often the earlier
    // changes reached it.
    const int rootBefore = rootChanges.GetCount();
    child->SetOpacity(0.5f);
    EXPECT_EQ(childChanges.GetCount(), 3) << "the opacity of a hidden object tells nobody";
    EXPECT_EQ(rootChanges.GetCount(), rootBefore);
    // The position is the same as before and is told all the same.
    child->SetPosition(position);
    EXPECT_EQ(childChanges.GetCount(), 4) << "a hidden one tells a move once";
    EXPECT_EQ(rootChanges.GetCount(), rootBefore + 1);

    root.SetVisible(false);
    // Read after the root was hidden, so that its own change is not counted.
    const int hiddenRoot = rootChanges.GetCount();
    child->SetVisible(true);
    EXPECT_EQ(rootChanges.GetCount(), hiddenRoot) << "a hidden parent passes nothing on";
}

TEST(C3DObjectBase, ChildrenDrawInTheirOrderAndHiddenOnesWithTheirSubtreesNot)
{
    std::vector<std::string> drawn;
    C3DCompositeObject root;
    auto* a = new CNamedObject("a", drawn);
    auto* b = new CNamedObject("b", drawn);
    auto* c = new CNamedObject("c", drawn);
    auto* stranger = new CNamedObject("stranger", drawn);
    root.AddChild(a, nullptr);
    // The second argument names the child to go in front of, so b is drawn before a although it
    // was added later.
    root.AddChild(b, a);
    root.AddChild(c, stranger);
    auto* grandchild = new CNamedObject("grandchild", drawn);
    a->AddChild(grandchild, nullptr);
    root.Draw();
    EXPECT_EQ(drawn, (std::vector<std::string>{"b", "a", "grandchild", "c"}))
        << "before a, then at the end for an object that is no child";
    drawn.clear();
    a->SetVisible(false);
    root.Draw();
    EXPECT_EQ(drawn, (std::vector<std::string>{"b", "c"}));
    // It was never added to a parent, so nobody else deletes it.
    delete stranger;
}

TEST(CGUI3DObjectViewer, AChangeInTheTreeRepaintsTheView)
{
    Platform::Headless::CHeadlessDriver driver;
    CTestWidget::RegisterClass();
    CTestWidget parent;
    parent.Create(nullptr, 0, 0, 100, 100, Platform::WS_VISIBLE);
    std::vector<std::string> drawn;
    auto* root = new C3DCompositeObject;
    auto* child = new CNamedObject("child", drawn);
    root->AddChild(child, nullptr);
    {
        CGUI3DObjectViewer viewer(root);
        viewer.SetSize(Zorvik::Core::C2DSize(50, 50));
        ASSERT_TRUE(viewer.CreateInWidget(parent));
        Platform::UpdateWindow(viewer.GetSystemObject());
        EXPECT_EQ(drawn, std::vector<std::string>{"child"});
        // Nothing may be left to paint here, or the check after SetOpacity would pass without the
        // change having done anything.
        ASSERT_FALSE(Platform::GetUpdateRect(viewer.GetSystemObject(), nullptr, false));
        child->SetOpacity(0.25f);
        EXPECT_TRUE(Platform::GetUpdateRect(viewer.GetSystemObject(), nullptr, false));
        Platform::UpdateWindow(viewer.GetSystemObject());
        root->SetVisible(false);
        drawn.clear();
        Platform::UpdateWindow(viewer.GetSystemObject());
        EXPECT_TRUE(drawn.empty()) << "an invisible root draws nothing";
        // The viewer's window goes before its parent's, and both go before the class is
        // unregistered.
        viewer.DestroySystemObject();
    }
    parent.DestroySystemObject();
    Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
}

} // namespace
