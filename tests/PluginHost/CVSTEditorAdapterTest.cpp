/*
 * Opens, resizes, idles and closes a plug-in's editor inside a headless window and compares three
 * records: the requests in the module's log, the size the adapter reports, and the number of size
 * notifications. The fixture writes the editor's rectangles into the module's settings, and Load
 * then attaches the listener. Forget clears the records between steps, so that a count covers just
 * what happened since. The listener has to be removed while the editor still exists, which matters
 * to the tests that destroy the plug-in themselves.
 */
#include "Zorvik/Audio/VSTHost/CVSTEditorAdapter.h"

#include "NotificationCounter.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/DisplayBackend.h"
#include "TestVst2Module.h"
#include "Zorvik/Audio/VSTHost/VSTHostCallback.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using PluginHostTests::CTestVst2Module;
using Zorvik::Audio::VSTHost::CVSTEditorAdapter;
using Zorvik::Audio::VSTHost::CVSTPluginAdapter;
using Zorvik::Core::C2DSize;
namespace Vst2 = Platform::Vst2;

// The test plug-in with an editor of 300 x 200 before it opens and 400 x 250 once open, in a
// headless window of ours.
class CVSTEditorAdapterTest : public ::testing::Test {
protected:
    // The two sizes differ so that a test can tell which reading the adapter took. The rectangle
    // test also calls this by hand, to restore good sizes before another load.
    void SetUp() override
    {
        ASSERT_TRUE(m_module.IsOpen());
        TestVst2Config& config = m_module.Config();
        config.hasEditor = 1;
        config.editorWidthBefore = 300;
        config.editorHeightBefore = 200;
        config.editorWidthAfter = 400;
        config.editorHeightAfter = 250;
    }
    // Keeps the plug-in in the fixture and listens from the moment it is loaded, so the size
    // changes during Open are counted too.
    CVSTEditorAdapter& Load()
    {
        m_plugin = m_module.Load();
        m_editor = m_plugin != nullptr ? m_plugin->GetVSTEditor() : nullptr;
        if (m_editor != nullptr)
            m_editor->GetSizeChangedEvent().AddListener(&m_changes);
        return *m_editor;
    }
    // Runs before the fixture's members are destroyed, while editor and listener both exist. Tests
    // that destroy the plug-in early call it first and then clear m_editor, so that the
    // framework's own call finds nothing left to do.
    void TearDown() override
    {
        if (m_editor != nullptr)
            m_editor->GetSizeChangedEvent().RemoveListener(&m_changes);
    }
    // Empties the plug-in's log and the notification count.
    void Forget()
    {
        // Resetting the count is enough: the next request is written at index 0, which the tests
        // rely on when they look at opcodes[0].
        m_module.Log().opcodeCount = 0;
        m_changes.count = 0;
    }

    // The order matters: the driver has to exist before it creates the window, and the plug-in,
    // declared after its module, is destroyed before it.
    Platform::Headless::CHeadlessDriver m_driver;
    Platform::HWND m_window = m_driver.CreateHostWindow(0, 0, 640, 480);
    CTestVst2Module m_module{"TestVst2"};
    std::unique_ptr<CVSTPluginAdapter> m_plugin;
    // Borrowed from m_plugin, so it must be cleared whenever the plug-in is released ahead of
    // TearDown.
    CVSTEditorAdapter* m_editor = nullptr;
    CNotificationCounter m_changes;
};

// Without an open editor the size is 0 x 0. Opening reads the rectangle twice, since a plug-in may
// know its real size only once its window exists, and both changes are notified. Closing returns
// the size to 0 x 0 with one notification, and closing again does nothing.
TEST_F(CVSTEditorAdapterTest, OpenHandsThePlugInOurWindowsIdAndTakesItsRectangleBeforeAndAfter)
{
    CVSTEditorAdapter& editor = Load();
    ASSERT_EQ(m_plugin->GetEditor(), &editor);
    EXPECT_EQ(editor.GetSize(), C2DSize(0, 0));
    EXPECT_FALSE(editor.SetZoom(2.0));
    ASSERT_TRUE(editor.Open(m_window));
    // The plug-in receives the native window's id, not the HWND that the host itself works with.
    EXPECT_EQ(m_module.Log().editorWindowId, reinterpret_cast<long long>(Platform::GetNativeWindowId(m_window)));
    EXPECT_EQ(editor.GetSize(), C2DSize(400, 250));
    EXPECT_EQ(m_changes.count, 2) << "300 x 200, then 400 x 250";

    Forget();
    ASSERT_TRUE(editor.Open(m_window));
    EXPECT_EQ(m_module.CountOpcode(Vst2::effEditClose), 1) << "an open editor is closed first";
    EXPECT_EQ(m_module.Log().opcodes[0], Vst2::effEditClose);
    EXPECT_EQ(m_module.LastValueOf(Vst2::effEditOpen), 0);
    EXPECT_EQ(m_module.CountOpcode(Vst2::effEditOpen), 1);

    Forget();
    editor.Close();
    EXPECT_EQ(m_module.CountOpcode(Vst2::effEditClose), 1);
    EXPECT_EQ(editor.GetSize(), C2DSize(0, 0));
    EXPECT_EQ(m_changes.count, 1);
    Forget();
    editor.Close();
    EXPECT_EQ(m_module.Log().opcodeCount, 0) << "a closed editor hears nothing";
    EXPECT_EQ(m_changes.count, 0);
}

// While open, an idle sends the general idle, the editor's idle and a request for the rectangle,
// so a size changed without notice is still seen. Once the plug-in has resized itself through the
// host, those reads stop and its own requests decide the size.
TEST_F(CVSTEditorAdapterTest, IdleReadsTheRectangleUntilThePlugInResizesItself)
{
    CVSTEditorAdapter& editor = Load();
    ASSERT_TRUE(editor.Open(m_window));
    Forget();
    editor.Idle();
    editor.Idle();
    EXPECT_EQ(m_module.CountOpcode(Vst2::effIdle), 2);
    EXPECT_EQ(m_module.CountOpcode(Vst2::effEditIdle), 2);
    EXPECT_EQ(m_module.CountOpcode(Vst2::effEditGetRect), 2);
    EXPECT_EQ(m_changes.count, 0) << "an unchanged rectangle notifies nothing";

    // From here the module asks for 500 x 320 during its idle; the host's answer of 1 means that
    // the request was accepted.
    m_module.Config().resizeWidth = 500;
    m_module.Config().resizeHeight = 320;
    Forget();
    editor.Idle();
    EXPECT_EQ(m_module.Log().sizeWindowAnswer, 1);
    EXPECT_EQ(editor.GetSize(), C2DSize(500, 320));
    EXPECT_EQ(m_changes.count, 1);
    Forget();
    editor.Idle();
    EXPECT_EQ(m_module.CountOpcode(Vst2::effEditGetRect), 0) << "no rectangle asked once it resized itself";
    EXPECT_EQ(m_changes.count, 0);
}

// A plug-in that asks whether the host supports sizeWindow is taken to announce its own resizes,
// so the question alone, without any resize, ends the reads.
TEST_F(CVSTEditorAdapterTest, AskingWhetherTheHostFollowsItsSizeAlsoEndsTheReadsAtIdle)
{
    CVSTEditorAdapter& editor = Load();
    ASSERT_TRUE(editor.Open(m_window));
    // A writable array, because the callback takes a non-const pointer and a string literal would
    // not convert to it.
    char sizeWindow[] = "sizeWindow";
    EXPECT_EQ(Zorvik::Audio::VSTHost::VSTHostCallback(m_plugin->GetEffect(), Vst2::audioMasterCanDo, 0, 0, sizeWindow, 0.0f), 1);
    Forget();
    editor.Idle();
    EXPECT_EQ(m_module.CountOpcode(Vst2::effEditGetRect), 0);
    editor.Close();
    Forget();
    editor.Idle();
    EXPECT_EQ(m_module.CountOpcode(Vst2::effIdle), 1);
    EXPECT_EQ(m_module.CountOpcode(Vst2::effEditIdle), 0) << "a closed editor gets no editor idle";
}

// Width and height must both lie between 1 and 16384. Anything else, or a null rectangle, leaves
// the last good size, whether it comes from a read at idle or from the plug-in's own request.
TEST_F(CVSTEditorAdapterTest, RectanglesOutOfReasonKeepTheLastSize)
{
    const struct {
        const char* name;
        int width, height;
        bool null;
    } cases[] = {
        {"null rectangle", 0, 0, true}, {"negative", -20, 100, false}, {"empty", 0, 0, false},
        {"past 16384", 20000, 100, false}, {"zero height", 100, 0, false},
    };
    for (const auto& c : cases) {
        m_module.Control().reset();
        SetUp();
        CVSTEditorAdapter& editor = Load();
        ASSERT_TRUE(editor.Open(m_window));
        // Changed after Open, so that 400 x 250 is already in place as the size to keep when the
        // next idle reads the bad rectangle.
        m_module.Config().editorNullRect = c.null ? 1 : 0;
        m_module.Config().editorWidthAfter = c.width;
        m_module.Config().editorHeightAfter = c.height;
        editor.Idle();
        EXPECT_EQ(editor.GetSize(), C2DSize(400, 250)) << c.name;
        editor.SetEditorSize(c.width, c.height);
        EXPECT_EQ(editor.GetSize(), C2DSize(400, 250)) << c.name << " through audioMasterSizeWindow";
        editor.SetEditorSize(16384, 1);
        EXPECT_EQ(editor.GetSize(), C2DSize(16384, 1)) << "the limits themselves hold";
        // Releases this case's plug-in in the order the fixture needs, listener first, before the
        // next pass resets the module.
        TearDown();
        m_editor = nullptr;
        m_plugin.reset();
    }
}

TEST_F(CVSTEditorAdapterTest, WithoutAWindowOfOursNothingOpensAndAnOpenEditorClosesBeforeThePlugIn)
{
    CVSTEditorAdapter& editor = Load();
    Forget();
    EXPECT_FALSE(editor.Open(nullptr));
    EXPECT_EQ(m_module.CountOpcode(Vst2::effEditOpen), 0);
    ASSERT_TRUE(editor.Open(m_window));
    // The listener leaves before the editor is destroyed, and Forget comes after it so that the
    // log holds just the requests of the release.
    TearDown();
    m_editor = nullptr;
    Forget();
    m_plugin.reset();
    // Keeps the first effEditClose and the last effClose. If effClose never came, close stays -1
    // and the comparison below fails as it should.
    int close = -1, editClose = -1;
    for (int i = 0; i < m_module.Log().opcodeCount; ++i) {
        if (m_module.Log().opcodes[i] == Vst2::effEditClose && editClose < 0)
            editClose = i;
        if (m_module.Log().opcodes[i] == Vst2::effClose)
            close = i;
    }
    EXPECT_GE(editClose, 0);
    EXPECT_LT(editClose, close);
}

} // namespace
