// A host whose automation callbacks throw while the user drags the product's knob: beginEdit,
// automate and endEdit each throw on every call. The process lives (no exception reaches the
// editor's thread, which would end it), the drag still turns the knob and the gain, the editor
// takes a second drag, the instance closes, and each of the host's failing calls is told once.
// The drag runs in a process of its own, so that a death is a failed row and not a lost program.
#include "ProductEditor/GainEditorLayout.h"
#include "RunTestInNewProcess.h"
#include "TempFolder.h"
#include "VSTPlugin/VstTestHost.h"
#include "ZorvikExt/VSTModule/ModuleEffect.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Zorvik/CoreUtilities/CLogWriter.h"
#include "Zorvik/System/CEndingThreads.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/Windows.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace HostThrowsDuringDragTests {

namespace Vst2 = Platform::Vst2;
namespace fs = std::filesystem;
using Platform::Headless::CHeadlessDriver;
using namespace GainEditorLayout;

constexpr char kDragVariable[] = "ZORVIK_TEST_DRAG_THROWS";
constexpr char kThrown[] = "the host's own failure";
constexpr int kGainIndex = 1;
constexpr int kHostX = 100, kHostY = 80;

// The knob dragged up by the distance, as a user does.
void DragKnobUp(CHeadlessDriver& driver, int distance)
{
    driver.MoveMouse(kHostX + kKnobCentreX, kHostY + kKnobCentreY);
    driver.PumpUntilIdle();
    driver.PressButton(CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    for (int step = 1; step <= distance; ++step) {
        driver.MoveMouse(kHostX + kKnobCentreX, kHostY + kKnobCentreY - step);
        driver.PumpUntilIdle();
    }
    driver.ReleaseButton(CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
}

// The drag, in this process (a new one).
void RunDrag()
{
    std::atomic<bool> throwing{false};
    CHeadlessDriver driver;
    ZorvikTest::CVstTestHost host;
    host.beforeAnswer = [&throwing](int opcode) {
        if (throwing.load() && (opcode == Vst2::audioMasterBeginEdit || opcode == Vst2::audioMasterAutomate ||
                                opcode == Vst2::audioMasterEndEdit))
            throw std::runtime_error(kThrown);
    };
    ASSERT_TRUE(host.InstantiateWith(&ZorvikExt::VSTPlugin::CreateModuleEffect));
    host.Dispatch(Vst2::effOpen);
    host.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
    host.Dispatch(Vst2::effSetBlockSize, 0, 480);
    host.Dispatch(Vst2::effMainsChanged, 0, 1);
    Platform::HWND hostWindow = driver.CreateHostWindow(kHostX, kHostY, 400, 260);
    Vst2::ERect* rect = nullptr;
    ASSERT_EQ(host.Dispatch(Vst2::effEditGetRect, 0, 0, &rect), 1);
    ASSERT_EQ(host.Dispatch(Vst2::effEditOpen, 0, 0, hostWindow), 1);
    const auto idle = [&](int rounds) {
        for (int round = 0; round < rounds; ++round) {
            driver.AdvanceClock(50);
            host.Dispatch(Vst2::effEditIdle);
            driver.PumpUntilIdle();
        }
    };
    idle(4);
    Vst2::AEffect* effect = host.GetEffect();
    const float before = effect->getParameter(effect, kGainIndex);

    throwing.store(true);
    DragKnobUp(driver, 15);
    // Past the double-click time: the next press is a drag of its own.
    idle(25);
    const float dragged = effect->getParameter(effect, kGainIndex);
    EXPECT_GT(dragged, before) << "the drag turned the gain although the host's calls threw";
    DragKnobUp(driver, 15);
    idle(4);
    EXPECT_GT(effect->getParameter(effect, kGainIndex), dragged) << "the editor took a second drag";

    host.Dispatch(Vst2::effEditClose);
    host.Unload();
    Zorvik::System::CEndingThreads::DestroyAll();
    Zorvik::CoreUtilities::CLogWriter::WaitUntilWritten();
    Platform::DestroyWindow(hostWindow);
}

int CountOccurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

TEST(HostThrowsDuringDrag, TheEditorLivesOnAndEachFailingCallIsToldOnce)
{
    if (std::getenv(kDragVariable) != nullptr) {
        RunDrag();
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    Zorvik::Tests::TempFolder folder;
    const fs::path output = folder.GetPath() / "output.txt";
    const pid_t process = Zorvik::Tests::StartTestInNewProcess(
        "HostThrowsDuringDrag.TheEditorLivesOnAndEachFailingCallIsToldOnce", {std::string(kDragVariable) + "=1"},
        output.string());
    ASSERT_GT(process, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(process, &status, 0), process);
    std::ifstream file(output);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the host " << (WIFSIGNALED(status) ? "died by signal " : "ended with status ")
        << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status)) << "\n"
        << text.substr(0, 6000);
    for (const int opcode : {Vst2::audioMasterBeginEdit, Vst2::audioMasterAutomate, Vst2::audioMasterEndEdit}) {
        EXPECT_EQ(CountOccurrences(text, "A call of the host (opcode " + std::to_string(opcode) + ") failed: " +
                                             std::string(kThrown)),
                  1)
            << "opcode " << opcode << "\n" << text.substr(0, 4000);
    }
}

} // namespace HostThrowsDuringDragTests
