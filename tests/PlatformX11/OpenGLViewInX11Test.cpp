// A 3-D view inside an editor window shown in the host's X window.
#include <gtest/gtest.h>

#include "X11TestHost.h"

#include "GUI/TestWidget.h"
#include "Zorvik/GUI/OpenGL/COpenGLWidget.h"

#include "Platform/Win32/DisplayBackend.h"

namespace {

TEST(OpenGLViewInX11, TheTestSceneShowsInTheHostsWindow)
{
    X11Tests::CX11TestHost host(400, 300);
    ASSERT_NE(host.GetDisplay(), nullptr);
    const Platform::HWND hostWindow = Platform::AdoptHostWindow(host.GetWindowId());
    ASSERT_NE(hostWindow, nullptr);
    CTestWidget::RegisterClass();
    {
        CTestWidget editor;
        ASSERT_TRUE(editor.Create(hostWindow, 0, 0, 400, 300));
        Zorvik::GUI::OpenGL::COpenGLWidget view;
        view.SetPosition(Zorvik::Core::C2DPoint(100, 50));
        view.SetSize(Zorvik::Core::C2DSize(190, 190));
        ASSERT_TRUE(view.CreateInWidget(editor));
        view.SetSize(Zorvik::Core::C2DSize(200, 200));
        view.SetDefaultTranslateZ(-6.0f);
        view.ResetViewpoint();
        // The cube's front face is red, right of the view's middle; outside the view the
        // editor's own pixels stay as they were.
        EXPECT_TRUE(X11Tests::PumpUntil([&] {
            const Window shown = host.GetEditorWindow();
            return host.GetPixel(shown, 100 + 150, 50 + 100) == 0xFF0000 && host.GetPixel(shown, 100 + 100, 50 + 5) == 0;
        }));
        view.DestroySystemObject();
        editor.DestroySystemObject();
    }
    Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    Platform::ReleaseHostWindow(hostWindow);
}

} // namespace
