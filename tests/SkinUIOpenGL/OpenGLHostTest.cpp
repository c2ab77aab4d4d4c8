/*
 * Checks where the content of a widget element is drawn, first as a decision and then on screen.
 * The first suite gives the skin handler a prepared state, starts one element and looks at the
 * container that is then current: it holds either the outer host itself or a new adapter. The
 * second loads a whole skin into a window and reads its pixels back.
 */
#include "SkinUI/CHandlerFixture.h"
#include "SkinUIOpenGL/COpenGLSkinFixture.h"

#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/GUI/OpenGL/CGLLightWidgetAdapter.h"

#include <string>

namespace {

using Zorvik::AppEngine::CSkinUIElementsHandler;

using OpenGLHostChoice = CHandlerFixture;

// A widget element inside the host's light container, the handler state's OpenGL flag set as a
// snapshot taken inside an OpenGL host would have it.
TEST_F(OpenGLHostChoice, TheHostFollowsTheAttributesAndTheStatesFlag)
{
    enum EHost { kOpenGLHost, kPlainHost, kLight };
    struct CCase {
        const char* name;
        const char* opengl;
        const char* systemWidget;
        int stateFlag;
        EHost expected;
    };
    // The second and third cases differ only in system_widget: inside an OpenGL host, opengl alone
    // stays light, and a system widget gets an OpenGL host of its own. The attribute's case
    // matters, so "True" counts as not set.
    for (const CCase& c : {CCase{"opengl", "true", "false", 0, kOpenGLHost},
                           CCase{"opengl in an OpenGL host", "true", "false", 1, kLight},
                           CCase{"a system widget in an OpenGL host", "true", "true", 1, kOpenGLHost},
                           CCase{"opengl written True", "True", "false", 0, kLight},
                           CCase{"a system widget", "false", "true", 0, kPlainHost}}) {
        SCOPED_TRACE(c.name);
        CSkinUIElementsHandler::CHandlerState state;
        state.container = {nullptr, &host, host.GetLightWidget(), c.stateFlag};
        handler.SetHandlerState(state);
        handler.BeginElement();
        ASSERT_TRUE(handler.StartWidget(Attributes({{"opengl", c.opengl}, {"system_widget", c.systemWidget}})));
        const CSkinUIElementsHandler::CContainer& container = handler.GetCurrentContainer();
        if (c.expected == kLight) {
            EXPECT_EQ(container.widget, &host) << "drawn in the host's window";
        } else {
            ASSERT_NE(container.widget, &host);
            // Both casts are checked in each case, so an adapter that answered to both types would
            // fail.
            EXPECT_EQ(dynamic_cast<Zorvik::GUI::OpenGL::CGLLightWidgetAdapter*>(container.widget) != nullptr,
                      c.expected == kOpenGLHost);
            EXPECT_EQ(dynamic_cast<Zorvik::GUI::CLightWidgetAdapter*>(container.widget) != nullptr,
                      c.expected == kPlainHost);
        }
        handler.EndElement();
        handler.ClearStacks();
    }
    EXPECT_EQ(log.GetMessageCount(Zorvik::Core::kMessageWarning), 0);
}

using OpenGLHosts = COpenGLSkinFixture;

// Each host draws its own widgets through cairo over its GL framebuffer.
TEST_F(OpenGLHosts, TwoHostsShowTheirWidgets)
{
    const auto square = [](const char* colour) {
        return std::string("<WIDGET opengl=\"true\" width=\"20\" height=\"20\"><svg width=\"20\" height=\"20\">"
                           "<rect width=\"20\" height=\"20\" fill=\"")
               + colour + "\"/></svg></WIDGET>";
    };
    ASSERT_TRUE(Load("<ROW>" + square("#ff0000") + square("#0000ff") + "</ROW>"));
    // The squares are 20 wide and stand side by side, so x = 10 and x = 30 are their middles.
    EXPECT_EQ(Pixel(10, 10), 0xFF0000u);
    EXPECT_EQ(Pixel(30, 10), 0x0000FFu);
}

} // namespace
