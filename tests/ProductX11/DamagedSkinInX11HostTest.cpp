// The product's module with a damaged skin as its only one, in a host that opens the editor
// into a plain X window from an editor thread of its own: the host's window always holds the
// editor's window, the plain panel that says the skin failed, at every opening.
#include <gtest/gtest.h>

#include "PlatformX11/X11TestHost.h"
#include "TempFolder.h"
#include "VSTPlugin/VstTestHost.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace Vst2 = Platform::Vst2;
namespace fs = std::filesystem;

TEST(DamagedSkinInX11Host, TheHostsWindowHoldsThePanelThatSaysTheSkinFailed)
{
    std::string nested;
    for (int i = 0; i < 100000; ++i)
        nested += "<E>";
    const std::string rows[] = {
        "",
        "<SKIN><WIDGET width=\"10\"",
        "<SKIN>" + nested,
        "<SKIN><REPEAT count=\"65536\"><REPEAT count=\"65536\"><WIDGET/></REPEAT></REPEAT></SKIN>",
        "<SKIN width=\"2147483647\" height=\"-5\"/>",
    };
    // A module copy of its own, whose data folder's skin each row replaces.
    Zorvik::Tests::TempFolder folder;
    const fs::path module = folder.GetPath() / "Damaged.so";
    fs::copy_file(ZORVIK_PRODUCT_MODULE, module);
    const fs::path built(ZORVIK_PRODUCT_MODULE);
    const fs::path data = folder.GetPath() / "Damaged data";
    fs::copy(built.parent_path() / (built.stem().string() + " data"), data, fs::copy_options::recursive);
    for (const std::string& skin : rows) {
        SCOPED_TRACE(skin.substr(0, 60));
        std::ofstream(data / "Skins" / "default.xml", std::ios::trunc) << skin;

        ZorvikTest::CVstTestHost host;
        ASSERT_TRUE(host.Load(module.c_str()));
        ASSERT_TRUE(host.Instantiate());
        host.Dispatch(Vst2::effOpen);
        std::thread editorThread([&] {
            X11Tests::CX11TestHost window(400, 300);
            for (int open = 0; open < 2; ++open) {
                Vst2::ERect* rect = nullptr;
                ASSERT_EQ(host.Dispatch(Vst2::effEditGetRect, 0, 0, &rect), 1);
                EXPECT_GE(rect->right - rect->left, 1);
                EXPECT_LE(rect->right - rect->left, 16384);
                EXPECT_GE(rect->bottom - rect->top, 1);
                EXPECT_LE(rect->bottom - rect->top, 16384);
                ASSERT_EQ(host.Dispatch(Vst2::effEditOpen, 0, reinterpret_cast<Vst2::VstIntPtr>(window.GetDisplay()),
                                        window.GetWindowId()),
                          1);
                EXPECT_TRUE(X11Tests::IdleUntil([&] { return window.IsShown(window.GetEditorWindow()); },
                                                [&] { host.Dispatch(Vst2::effEditIdle); }));
                host.Dispatch(Vst2::effEditClose);
                host.Dispatch(Vst2::effEditIdle);
            }
        });
        editorThread.join();
        host.Unload();
    }
}

} // namespace
