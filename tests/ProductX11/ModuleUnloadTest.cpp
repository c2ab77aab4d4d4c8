// A host that unloads the plug-in module while the thread that showed its editor runs on: the
// module must go from the process, and with it every descriptor it opened on that thread.
#include <gtest/gtest.h>

#include "PlatformX11/X11TestHost.h"
#include "VSTPlugin/VstTestHost.h"

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

namespace Vst2 = Platform::Vst2;
using X11Tests::CX11TestHost;
using X11Tests::IdleUntil;
using ZorvikTest::CVstTestHost;

bool IsMapped(const std::string& path)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(path) != std::string::npos)
            return true;
    return false;
}

int CountEventDescriptors()
{
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code unread;
        if (std::filesystem::read_symlink(entry.path(), unread).string() == "anon_inode:[eventfd]")
            ++count;
    }
    return count;
}

// The host's editor thread: opens the editor, idles it until it shows, closes it, and then
// waits, alive, until the test lets it end.
TEST(ModuleUnload, TheModuleGoesWhileTheThreadThatShowedItsEditorRunsOn)
{
    const std::string module = std::filesystem::canonical(ZORVIK_PRODUCT_MODULE).string();
    ASSERT_FALSE(IsMapped(module));
    const int eventDescriptors = CountEventDescriptors();
    CVstTestHost host;
    ASSERT_TRUE(host.Load(module.c_str()));
    ASSERT_TRUE(host.Instantiate());
    host.Dispatch(Vst2::effOpen);

    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;
    bool released = false;
    std::thread editorThread([&] {
        {
            CX11TestHost window(400, 300);
            Vst2::ERect* rect = nullptr;
            EXPECT_EQ(host.Dispatch(Vst2::effEditGetRect, 0, 0, &rect), 1);
            EXPECT_EQ(host.Dispatch(Vst2::effEditOpen, 0, 0, window.GetWindowId()), 1);
            EXPECT_TRUE(IdleUntil([&] { return window.IsShown(window.GetEditorWindow()); },
                                  [&] { host.Dispatch(Vst2::effEditIdle); }));
            host.Dispatch(Vst2::effEditClose);
            host.Dispatch(Vst2::effEditIdle);
        }
        std::unique_lock lock(mutex);
        closed = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return closed; });
    }
    host.Unload();
    EXPECT_FALSE(IsMapped(module)) << "the module stays mapped after dlclose";
    EXPECT_EQ(CountEventDescriptors(), eventDescriptors) << "an eventfd of the module stays open";
    {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
    editorThread.join();
}

} // namespace
