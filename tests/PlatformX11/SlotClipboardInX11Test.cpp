// A plug-in slot copied in this process and pasted with its assignments in another one, through
// the X11 clipboard: the other process gets the same slot record and the same assignments.
#include <gtest/gtest.h>

#include "Math/MathStreams.h"
#include "PluginHost/SlotInstance.h"
#include "PluginHost/TestVst2Module.h"

#include "Platform/Backends/X11/CX11Clipboard.h"
#include "Platform/DragDrop/Clipboard.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using PluginHostTests::CSlotInstance;

// Where the pasting process writes what it got; set only for that process.
constexpr const char* kResultVariable = "ZORVIK_TEST_SLOT_PASTE_RESULT";

// The clipboard of the X11 back-end for the test's life, as the system's.
class CX11ClipboardInUse {
public:
    CX11ClipboardInUse() { Platform::SetClipboardProvider(&m_clipboard); }
    ~CX11ClipboardInUse() { Platform::SetClipboardProvider(nullptr); }

private:
    Platform::X11::CX11Clipboard m_clipboard;
};

// Runs this program's pasting side in a process of its own; its exit status, -1 when it ran
// out of time.
int RunPastingProcess(const std::string& resultPath)
{
    // Everything the new process gets is made before the fork: the environment of this one
    // with the result's path.
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable)
        variables.emplace_back(*variable);
    variables.push_back(std::string(kResultVariable) + "=" + resultPath);
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    char program[] = "SlotClipboardPaste";
    char filter[] = "--gtest_filter=SlotClipboardInX11.DISABLED_PastesWithMapHere";
    char disabled[] = "--gtest_also_run_disabled_tests";
    char* arguments[] = {program, filter, disabled, nullptr};
    const pid_t child = fork();
    if (child == 0) {
        execve("/proc/self/exe", arguments, environment.data());
        _exit(127);
    }
    if (child < 0)
        return -1;
    // This process answers the other's requests for the clipboard on its clipboard's thread.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SlotClipboardInX11, APasteWithMapInAnotherProcessGivesTheSameSlot)
{
    PluginHostTests::CTestVst2Module module("TestVst2");
    ASSERT_TRUE(module.IsOpen());
    CX11ClipboardInUse clipboard;
    CSlotInstance here(3);
    const auto value = PluginHostTests::LoadVst2Value(module.GetPath());
    ASSERT_NE(value, nullptr);
    here.slot->SetValue(*value);
    Zorvik::Audio::Plugin::IAudioPlugin* plugin = here.action->GetRunningPlugin();
    ASSERT_NE(plugin, nullptr);
    plugin->GetAudioProcessor().SetParamValue(2, 0.375);
    here.custom->SetValue("Lead");
    ASSERT_TRUE(here.action->AssignParameterAndStore(2));
    ASSERT_TRUE(here.action->AssignParameterAndStore(0));
    ASSERT_TRUE(here.action->CopySlot());

    const std::string resultPath = testing::TempDir() + "slot-paste-" + std::to_string(getpid()) + ".txt";
    ASSERT_EQ(RunPastingProcess(resultPath), 0);
    std::ifstream result(resultPath);
    std::stringstream read;
    read << result.rdbuf();
    std::remove(resultPath.c_str());
    const std::string state = Zorvik::Math::Testing::ToXml(here.slot->GetValue());
    EXPECT_NE(state.find("p2=\"0.375\""), std::string::npos) << state;
    EXPECT_EQ(read.str(), state + "\nLead\n7:2 7:0 \n");
}

// The pasting side, run by the test above in a process of its own.
TEST(SlotClipboardInX11, DISABLED_PastesWithMapHere)
{
    const char* resultPath = std::getenv(kResultVariable);
    if (resultPath == nullptr)
        GTEST_SKIP() << "run by APasteWithMapInAnotherProcessGivesTheSameSlot";
    CX11ClipboardInUse clipboard;
    CSlotInstance there(7);
    there.action->PasteSlotWithMap();
    ASSERT_NE(there.action->GetRunningPlugin(), nullptr);
    std::ofstream result(resultPath);
    result << Zorvik::Math::Testing::ToXml(there.slot->GetValue()) << "\n" << there.custom->GetValue() << "\n";
    for (const std::string& entry : there.Entries())
        result << entry << " ";
    result << "\n";
}

} // namespace
