/*
 * Checks that CPluginEditor passes opening, zooming and closing on to the editor object it was
 * built with and answers with that object's results. A test GUI records the calls it receives and
 * can be told to refuse.
 */
#include "Zorvik/Audio/Plugin/CPluginEditor.h"

#include "Audio/Plugin/TestPluginGUI.h"
#include "System/TestCommand.h"

#include <gtest/gtest.h>

#include <vector>

using Zorvik::Audio::Plugin::CPluginEditor;
using Zorvik::Core::C2DSize;
using ZorvikTest::CTestPluginGUI;

namespace {

// An arbitrary non-null handle that names no real window; the test only compares it.
Platform::HWND PluginEditorTestParent()
{
    return reinterpret_cast<Platform::HWND>(static_cast<std::uintptr_t>(0x1234));
}

} // namespace

TEST(CPluginEditor, OpensShowsAndClosesTheEditorObjectAndAnswersItsResults)
{
    CTestPluginGUI gui(C2DSize(300, 200));
    CPluginEditor editor(gui);
    ZorvikTest::CFunctionCommand sizeListener;
    editor.GetSizeChangedEvent().AddListener(&sizeListener);

    EXPECT_TRUE(editor.Open(PluginEditorTestParent()));
    EXPECT_EQ(gui.currentParent, PluginEditorTestParent());
    // Open shows the editor too, without a separate call.
    EXPECT_EQ(gui.shown, std::vector<bool>{true});
    EXPECT_EQ(editor.GetSize(), C2DSize(300, 200));
    EXPECT_EQ(sizeListener.runs, 1) << "the size-changed event is the editor object's";

    gui.scaleAnswer = false;
    EXPECT_FALSE(editor.SetZoom(1.5));
    EXPECT_EQ(gui.scaleFactors, std::vector<double>{1.5});
    // Idle is not passed on, so the GUI's count stays 0.
    editor.Idle();
    EXPECT_EQ(gui.idleCount, 0);
    editor.Close();
    EXPECT_EQ(gui.closeCount, 1);
    EXPECT_EQ(gui.currentParent, nullptr);

    gui.refusesOpen = true;
    EXPECT_FALSE(editor.Open(PluginEditorTestParent()));
    editor.GetSizeChangedEvent().RemoveListener(&sizeListener);
}
