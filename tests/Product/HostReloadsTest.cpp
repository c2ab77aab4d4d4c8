// What a host that reloads and reconfigures the plug-in leaves behind, each row a process of its
// own with a home of its own: a module whose skin loads a font, loaded, two instances opened with
// their editor's size asked (the skin loads), closed and unloaded 50 times, leaves no copy of the
// font open or mapped; an instance closed right after a set-up change whose old script's
// shutdown() never returns lets the host go on (the close's time is a benchmark line:
// QuilloryCloseAfterChangeWithHangingShutdown), the watchdog still stops the shutdown and the log
// says so, and the module goes once nothing of it runs.
#include "Product/PlainVstHost.h"
#include "RunTestInNewProcess.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace HostReloadsTests {

namespace Vst2 = Platform::Vst2;
using ZorvikTest::CPlainHost;
using ZorvikTest::ModuleGoes;
namespace fs = std::filesystem;

enum class ERow {
    kFontSkinReloads,          // 50 loads of a skin with a font, each unloaded
    kCloseAfterSetupHanging,   // a set-up change, then the close at once; shutdown() never returns
};

struct CRow {
    const char* name;
    ERow row;
};

const std::vector<CRow>& Rows()
{
    static const std::vector<CRow> rows{
        {"a skin with a font loaded and unloaded 50 times", ERow::kFontSkinReloads},
        {"closed right after a set-up change, shutdown() never returning", ERow::kCloseAfterSetupHanging},
    };
    return rows;
}

constexpr char kRowVariable[] = "ZORVIK_TEST_RELOADS_ROW";
constexpr char kHomeVariable[] = "ZORVIK_TEST_RELOADS_HOME";
constexpr char kFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kReloads = 50;
// Bounds on a hang only, generous for a loaded machine running the sanitized tests: a load and
// unload of the module, or the hanging shutdown's row, that has not ended by then hangs (an alarm
// ends its process), and a module not gone by then is held for ever. The whole of the 50 loads is
// not bounded: a loaded machine stretches it far more than one load.
constexpr unsigned kStepLimitSeconds = 120;
constexpr auto kWriteLimit = std::chrono::seconds(60);

std::string ReadText(const fs::path& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The process's descriptors and mappings of the private font copies.
int CountFontCopyDescriptors()
{
    int count = 0;
    std::error_code error;
    for (fs::directory_iterator it("/proc/self/fd", error), end; !error && it != end; it.increment(error)) {
        std::error_code unread;
        count += fs::read_symlink(it->path(), unread).string().find("memfd:font") != std::string::npos ? 1 : 0;
    }
    return count;
}

int CountFontCopyMappings()
{
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);)
        count += line.find("memfd:font") != std::string::npos ? 1 : 0;
    return count;
}

// The module and the example beside it, with the skin loading a font and the script given.
std::string InstallModule(const fs::path& home, bool fontSkin, const std::string& script)
{
    const fs::path folder = home / "module";
    fs::create_directories(folder);
    const std::string module = (folder / "Reloads.so").string();
    fs::copy_file(ZORVIK_PRODUCT_MODULE, module);
    const fs::path data = folder / "Reloads data";
    fs::copy(ZORVIK_EXAMPLE_PROJECT, data, fs::copy_options::recursive);
    if (fontSkin) {
        fs::copy_file(kFontFile, data / "Skins" / "font.ttf");
        const fs::path skin = data / "Skins" / "default.xml";
        std::string text = ReadText(skin);
        const std::size_t body = text.find('>', text.find("<SKIN")) + 1;
        text.insert(body, "\n<LOAD_FONT file=\"font.ttf\"/>");
        std::ofstream(skin, std::ios::trunc) << text;
    }
    if (!script.empty())
        std::ofstream(data / "Resources" / "dsp-scripts" / "default.cxx", std::ios::app) << script;
    return module;
}

void RunFontSkinReloads(const fs::path& home)
{
    const std::string module = InstallModule(home, true, "");
    for (int reload = 0; reload < kReloads; ++reload) {
        ::alarm(kStepLimitSeconds);
        SCOPED_TRACE("load " + std::to_string(reload + 1));
        CPlainHost host;
        ASSERT_TRUE(host.Load(module)) << dlerror();
        Vst2::AEffect* second = host.MakeEffect();
        ASSERT_NE(second, nullptr);
        host.Dispatch(Vst2::effOpen);
        second->dispatcher(second, Vst2::effOpen, 0, 0, nullptr, 0.0f);
        for (Vst2::AEffect* effect : {host.effect, second}) {
            void* rect = nullptr;
            EXPECT_EQ(1, effect->dispatcher(effect, Vst2::effEditGetRect, 0, 0, &rect, 0.0f));
        }
        if (reload == 0) {
            EXPECT_GT(CountFontCopyDescriptors(), 0) << "the skin's font is copied while the module is loaded";
        }
        second->dispatcher(second, Vst2::effClose, 0, 0, nullptr, 0.0f);
        host.Close();
        host.Unload();
        ASSERT_TRUE(ModuleGoes(module, kWriteLimit)) << "the module goes once nothing of it runs";
        ASSERT_EQ(0, CountFontCopyDescriptors()) << "a copy of the font stays open after the module went";
        ASSERT_EQ(0, CountFontCopyMappings()) << "a copy of the font stays mapped after the module went";
    }
}

void RunCloseAfterSetupHanging(const fs::path& home)
{
    ::alarm(kStepLimitSeconds);
    const std::string module =
        InstallModule(home, false, "\nvoid shutdown() { print(\"shutting down\"); while (true) {} }\n");
    CPlainHost host;
    ASSERT_TRUE(host.Load(module)) << dlerror();
    host.Dispatch(Vst2::effOpen);
    host.Start(44100.0f, 64);
    EXPECT_TRUE(host.Play(20, 64));
    host.Dispatch(Vst2::effMainsChanged, 0, 0);
    host.Start(48000.0f, 512);
    host.Close();
    host.Unload();
    // Once the module went, none of its threads runs: what they were to write is written.
    EXPECT_TRUE(ModuleGoes(module, kWriteLimit)) << "the module goes once nothing of it runs";
    const fs::path log = home / "Documents" / "Zorvik" / "Zorvik Examples" / "Logs" / "plugin.log";
    EXPECT_NE(ReadText(log).find("script call aborted after running for more than"), std::string::npos)
        << "the log says the watchdog stopped the shutdown:\n" << ReadText(log).substr(0, 3000);
}

struct CRunning {
    std::size_t row;
    pid_t process;
    fs::path home;
};

TEST(HostReloads, NothingOfTheSkinsFontsStaysAndAHangingShutdownHoldsNoClose)
{
    if (const char* index = std::getenv(kRowVariable)) {
        const fs::path home = std::getenv(kHomeVariable);
        ::setenv("HOME", home.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        if (Rows().at(std::stoul(index)).row == ERow::kFontSkinReloads)
            RunFontSkinReloads(home);
        else
            RunCloseAfterSetupHanging(home);
        return;
    }
    Zorvik::Tests::TempFolder folder;
    std::vector<CRunning> running;
    for (std::size_t index = 0; index < Rows().size(); ++index) {
        const fs::path home = folder.GetPath() / std::to_string(index);
        fs::create_directories(home);
        const pid_t process = Zorvik::Tests::StartTestInNewProcess(
            "HostReloads.NothingOfTheSkinsFontsStaysAndAHangingShutdownHoldsNoClose",
            {std::string(kRowVariable) + "=" + std::to_string(index), std::string(kHomeVariable) + "=" + home.string()},
            (home / "output.txt").string());
        EXPECT_GT(process, 0) << Rows()[index].name;
        running.push_back({index, process, home});
    }
    for (const CRunning& row : running) {
        int status = 0;
        const pid_t ended = row.process > 0 ? ::waitpid(row.process, &status, 0) : row.process;
        if (ended > 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
            ADD_FAILURE() << Rows()[row.row].name << ": the host hangs\n"
                          << ReadText(row.home / "output.txt").substr(0, 6000);
            continue;
        }
        EXPECT_TRUE(ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << Rows()[row.row].name << ": the host "
            << (WIFSIGNALED(status) ? "died by signal " : "ended with status ")
            << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status)) << "\n"
            << ReadText(row.home / "output.txt").substr(0, 6000);
    }
}

} // namespace HostReloadsTests
