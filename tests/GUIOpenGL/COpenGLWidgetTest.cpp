/*
 * Drives a COpenGLWidget through its mouse target with fake events and checks the viewpoint it
 * ends up with, the change events it raises and the state of its mouse capture. The wheel, right
 * button and setter tests work on a view that has no window; the drag test creates one inside a
 * visible parent and reads pixels from the headless driver. A further test checks that rotation
 * matrices and angles convert into each other. Counters are attached after the setup calls, so
 * that setup notifications are not counted.
 */
#include "GUI/GUIEventFakes.h"
#include "CountedEvent.h"
#include "GUI/TestWidget.h"

#include "Zorvik/GUI/OpenGL/COpenGLWidget.h"
#include "Zorvik/GUI/OpenGL/ViewRotation.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/Painting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Zorvik::GUI;
using namespace Zorvik::GUI::OpenGL;
using Zorvik::Core::C2DPoint;
using Zorvik::Core::C2DSize;

class COpenGLWidgetTest : public ::testing::Test {
protected:
    COpenGLWidgetTest()
    {
        CTestWidget::RegisterClass();
        parent.Create(nullptr, 0, 0, 300, 300, Platform::WS_VISIBLE);
        view.SetSize(C2DSize(200, 200));
    }
    ~COpenGLWidgetTest() override
    {
        // The child window goes before its parent, and the class is unregistered once neither
        // window uses it.
        view.DestroySystemObject();
        parent.DestroySystemObject();
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    // Declared first, so it is built before the widgets and destroyed after them.
    Platform::Headless::CHeadlessDriver driver;
    CTestWidget parent;
    COpenGLWidget view;
};

TEST_F(COpenGLWidgetTest, WheelMovesTheSceneWithinItsRange)
{
    struct CCase {
        const char* name;
        float z;
        int notches;
        bool shift;
        float expected;
    };
    // One notch away lowers z by 0.3 and Shift reduces the step to a tenth, so -2.0 becomes -2.3
    // or -2.03. From -9.9 a full step would reach -10.2, which is cut to -10.
    for (const CCase& c : {CCase{"one notch away", -2.0f, 1, false, -2.3f}, CCase{"with Shift", -2.0f, 1, true, -2.03f},
                           CCase{"toward the user", -2.0f, -1, false, -1.7f},
                           CCase{"held at -10", -10.0f, 1, false, -10.0f}, CCase{"held at 0", 0.0f, -1, false, 0.0f},
                           CCase{"cut at -10", -9.9f, 1, false, -10.0f}}) {
        SCOPED_TRACE(c.name);
        view.SetTranslateZ(c.z);
        CCountedEvent changes(view.GetTranslateZChangedEvent());
        CCountedEvent captures(view.GetCapture()->GetEndCaptureEvent());
        std::set<EModifierKey> modifiers;
        if (c.shift)
            modifiers.insert(kModifierShift);
        view.GetMouseTarget()->OnMouseWheel(CFakeWheelEvent(c.notches, modifiers));
        EXPECT_FLOAT_EQ(view.GetTranslateZ(), c.expected);
        // In the two held cases the expected z equals the starting z, so no change may be told;
        // the cut case still moves by 0.1 and counts as one change.
        EXPECT_EQ(changes.GetCount(), c.expected != c.z ? 1 : 0);
        EXPECT_EQ(captures.GetCount(), 1) << "a gesture of its own";
    }
}

TEST_F(COpenGLWidgetTest, RightButtonRestoresTheDefaultsAndTellsAllSixEvents)
{
    view.SetDefaultTranslateZ(-2.0f);
    view.SetDefaultRotateY(30.0f);
    // Brings the view to its defaults before the counters exist, so the right click below changes
    // no value and its notifications cannot come from a difference.
    view.ResetViewpoint();
    std::vector<std::unique_ptr<CCountedEvent>> counters;
    for (Zorvik::Core::IEventProvider* event :
         {view.GetTranslateXChangedEvent(), view.GetTranslateYChangedEvent(), view.GetTranslateZChangedEvent(),
          view.GetRotateXChangedEvent(), view.GetRotateYChangedEvent(), view.GetRotateZChangedEvent()})
        counters.push_back(std::make_unique<CCountedEvent>(event));
    view.GetMouseTarget()->OnRightButtonDown(CFakeMouseEvent());
    for (const auto& counter : counters)
        EXPECT_EQ(counter->GetCount(), 1) << "even with the defaults shown already";
    EXPECT_FLOAT_EQ(view.GetTranslateZ(), -2.0f);
    EXPECT_NEAR(view.GetRotateY(), 30.0f, 1e-4);
    EXPECT_FALSE(view.GetCapture()->IsCaptured());
}

TEST_F(COpenGLWidgetTest, SettersTellOnlyRealChanges)
{
    CCountedEvent changes(view.GetTranslateXChangedEvent());
    view.SetTranslateX(1.5f);
    view.SetTranslateX(1.5f);
    // NaN compares unequal to everything, itself included, so a plain inequality check would take
    // it for a change. It must leave 1.5 in place.
    view.SetTranslateX(std::nanf(""));
    EXPECT_EQ(changes.GetCount(), 1);
    EXPECT_FLOAT_EQ(view.GetTranslateX(), 1.5f);
    view.SetRotateX(90.0f);
    EXPECT_NEAR(view.GetRotateX(), 90.0f, 1e-4);
}

TEST(ViewRotation, AnglesComeBackFromTheirMatrixAlsoAtTheYPoles)
{
    const float quarter = static_cast<float>(M_PI / 2);
    for (const CAngles& angles : {CAngles{0.3f, -0.4f, 1.1f}, CAngles{-2.0f, 0.1f, -0.2f}, CAngles{0.5f, quarter, 0.0f},
                                  CAngles{-0.7f, -quarter, 0.0f}}) {
        // At y = ±90 degrees the x and z rotations share an axis, so several angle triples
        // describe one rotation. The matrices are therefore compared, not the angles.
        const CMatrix4 matrix = MakeRotationMatrix(angles);
        const CMatrix4 again = MakeRotationMatrix(GetRotationAngles(matrix));
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(again[i], matrix[i], 1e-5) << "element " << i;
    }
}

TEST_F(COpenGLWidgetTest, TheTestSceneShowsAndALeftDragTurnsIt)
{
    view.SetPosition(C2DPoint(50, 50));
    // Differs from the size given after creation, so that the later call is a real resize.
    view.SetSize(C2DSize(190, 190));
    ASSERT_TRUE(view.CreateInWidget(parent));
    // Laid out after its creation, as a skin does: the resize sets the projection.
    view.SetSize(C2DSize(200, 200));
    view.SetDefaultTranslateZ(-6.0f);
    view.ResetViewpoint();
    Platform::UpdateWindow(view.GetSystemObject());
    // The cube's front face (red) lies right of the middle.
    EXPECT_EQ(driver.GetWindowPixel(view.GetSystemObject(), 150, 100) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(driver.GetWindowPixel(view.GetSystemObject(), 100, 5) & 0xFFFFFF, 0u) << "the clear colour";

    CCountedEvent turned(view.GetRotateYChangedEvent());
    CFakeMouseEvent down({}, C2DPoint(100, 100));
    view.GetMouseTarget()->OnLeftButtonDown(down);
    EXPECT_TRUE(view.GetCapture()->IsCaptured());
    // The pointer moves 40 pixels in x and none in y, so one y rotation event is expected and the
    // x rotation stays at 0.
    EXPECT_TRUE(view.GetMouseTarget()->OnMouseDrag(CFakeMouseEvent({}, C2DPoint(140, 100))));
    view.GetMouseTarget()->OnLeftButtonUp(CFakeMouseEvent({}, C2DPoint(140, 100)));
    EXPECT_EQ(turned.GetCount(), 1);
    EXPECT_GT(std::fabs(view.GetRotateY()), 10.0f) << "dragged sideways turns the scene about y";
    EXPECT_NEAR(view.GetRotateX(), 0.0f, 1e-3);
    EXPECT_EQ(Platform::wglGetCurrentContext(), nullptr);

    CFakeMouseEvent panStart({kModifierControl}, C2DPoint(100, 100));
    view.GetMouseTarget()->OnLeftButtonDown(panStart);
    view.GetMouseTarget()->OnMouseDrag(CFakeMouseEvent({kModifierControl}, C2DPoint(120, 100)));
    // The release reports the starting point again; the slide made by the drag must outlast it.
    view.GetMouseTarget()->OnLeftButtonUp(panStart);
    EXPECT_GT(view.GetTranslateX(), 0.0f) << "with Control it slides";
}

} // namespace
