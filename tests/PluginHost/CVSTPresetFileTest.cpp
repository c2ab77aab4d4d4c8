#include "Zorvik/Audio/VSTHost/CVSTPresetFile.h"

#include "FakeVst2Effect.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/System/UserFolders.h"
#include "RunTestBounded.h"
#include "TempFolder.h"
#include "TestVst2Module.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

using PluginHostTests::CFakeVst2Effect;
using Zorvik::Audio::VSTHost::CVSTPresetFile;
namespace Vst2 = Platform::Vst2;
using Bytes = std::vector<unsigned char>;

void Put(Bytes& data, std::size_t offset, std::uint32_t value)
{
    if (data.size() < offset + 4)
        data.resize(offset + 4);
    for (int b = 0; b < 4; ++b)
        data[offset + static_cast<std::size_t>(b)] = static_cast<unsigned char>(value >> (24 - 8 * b));
}

void PutMagic(Bytes& data, std::size_t offset, const char* magic)
{
    if (data.size() < offset + 4)
        data.resize(offset + 4);
    std::memcpy(data.data() + offset, magic, 4);
}

std::uint32_t Bits(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A program record of the given parameter values, at the end of the data.
void AppendProgram(Bytes& data, const std::vector<float>& values, const char* name)
{
    const std::size_t at = data.size();
    data.resize(at + 56 + 4 * values.size());
    PutMagic(data, at, "CcnK");
    PutMagic(data, at + 8, "FxCk");
    Put(data, at + 12, 1);
    Put(data, at + 24, static_cast<std::uint32_t>(values.size()));
    std::memcpy(data.data() + at + 28, name, std::strlen(name));
    for (std::size_t i = 0; i < values.size(); ++i)
        Put(data, at + 56 + 4 * i, Bits(values[i]));
}

Bytes Header(const char* kind, std::int32_t count)
{
    Bytes data;
    PutMagic(data, 0, "CcnK");
    PutMagic(data, 8, kind);
    Put(data, 12, 1);
    Put(data, 24, static_cast<std::uint32_t>(count));
    return data;
}

Bytes Bank(int programs, int params)
{
    Bytes data = Header("FxBk", programs);
    data.resize(156);
    for (int p = 0; p < programs; ++p)
        AppendProgram(data, std::vector<float>(static_cast<std::size_t>(params), 0.25f * static_cast<float>(p + 1)),
                      ("Bank " + std::to_string(p)).c_str());
    return data;
}

Bytes ChunkFile(const char* kind, std::size_t sizeOffset, std::int32_t declared, std::size_t actual)
{
    Bytes data = Header(kind, 0);
    data.resize(sizeOffset);
    Put(data, sizeOffset, static_cast<std::uint32_t>(declared));
    data.insert(data.end(), actual, 0x5a);
    return data;
}

Bytes ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(CVSTPresetFile, FilesThatDoNotHoldWhatTheyDeclareAreRefusedBeforeThePlugInHearsOfThem)
{
    Bytes reversedMagic = Header("FxCk", 1);
    std::memcpy(reversedMagic.data(), "KncC", 4);
    AppendProgram(reversedMagic, {}, "");
    Bytes version2 = Bank(1, 1);
    Put(version2, 12, 2);
    Bytes negativeParams = Bank(2, 1);
    Put(negativeParams, 156 + 24, 0xffffffffu);
    Bytes shortBank = Bank(4, 2);
    shortBank.resize(shortBank.size() - 1);
    const struct {
        const char* name;
        Bytes data;
    } cases[] = {
        {"27 bytes", [] { Bytes d = Header("FxCk", 0); d.resize(27); return d; }()},
        {"version 2", version2},
        {"another magic", [] { Bytes d = Header("FxCk", 0); std::memcpy(d.data(), "RIFF", 4); return d; }()},
        {"unknown kind", Header("FxZz", 0)},
        {"chunk bank past the file", ChunkFile("FBCh", 156, 100, 99)},
        {"chunk bank of negative size", ChunkFile("FBCh", 156, -1, 8)},
        {"chunk bank of the largest size", ChunkFile("FBCh", 156, std::numeric_limits<std::int32_t>::max(), 8)},
        {"chunk bank without its size", Header("FBCh", 0)},
        {"chunk program past the file", ChunkFile("FPCh", 56, 9, 8)},
        {"bank of negative count", Header("FxBk", -1)},
        {"bank of negative parameter count", negativeParams},
        {"bank without its first record", [] { Bytes d = Header("FxBk", 2); d.resize(156); return d; }()},
        {"bank cut inside its last record", shortBank},
        {"bank declaring 4 programs holding 1", [] { Bytes d = Bank(1, 2); Put(d, 24, 4); return d; }()},
        {"bank declaring the most programs", [] { Bytes d = Bank(1, 2); Put(d, 24, 0x7fffffffu); return d; }()},
        {"record of another kind", [] { Bytes d = Header("FxCk", 0); PutMagic(d, 8, "FxCk"); std::memcpy(d.data(), "CcnX", 4); return d; }()},
    };
    // A plug-in with fewer programs than a bank declares is no reason to read fewer records.
    for (const auto& c : cases)
        for (const int programs : {4, 1}) {
            CFakeVst2Effect fake(programs, 2, true);
            fake.Program() = programs - 1;
            const std::vector<float> before = fake.Params(programs - 1);
            EXPECT_FALSE(CVSTPresetFile(fake.Get()).LoadData(c.data.data(), c.data.size())) << c.name;
            EXPECT_EQ(fake.Count(Vst2::effSetChunk), 0) << c.name;
            EXPECT_EQ(fake.Count(Vst2::effSetProgram), 0) << c.name;
            EXPECT_EQ(fake.Program(), programs - 1) << c.name;
            EXPECT_EQ(fake.Params(programs - 1), before) << c.name;
        }
    CFakeVst2Effect fake(1, 0, false);
    EXPECT_TRUE(CVSTPresetFile(fake.Get()).LoadData(reversedMagic.data(), reversedMagic.size()))
        << "either byte order";
}

TEST(CVSTPresetFile, ABankLoadsEveryOtherProgramFirstAndEndsOnTheCurrentOne)
{
    CFakeVst2Effect fake(4, 3, false);
    fake.Program() = 2;
    const Bytes bank = Bank(4, 3);
    ASSERT_TRUE(CVSTPresetFile(fake.Get()).LoadData(bank.data(), bank.size()));
    EXPECT_EQ(fake.ProgramsSet(), (std::vector<long long>{0, 1, 3, 2}));
    EXPECT_EQ(fake.Program(), 2);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(fake.Params(p), std::vector<float>(3, 0.25f * static_cast<float>(p + 1))) << p;
        EXPECT_EQ(fake.Name(p), "Bank " + std::to_string(p));
    }

    CFakeVst2Effect smaller(2, 3, false);
    ASSERT_TRUE(CVSTPresetFile(smaller.Get()).LoadData(bank.data(), bank.size()));
    EXPECT_EQ(smaller.ProgramsSet(), (std::vector<long long>{1, 0})) << "programs it lacks are not asked for";
}

TEST(CVSTPresetFile, ChunksReachThePlugInWithTheirIndexAndProgramName)
{
    CFakeVst2Effect fake(1, 0, true);
    Bytes program = ChunkFile("FPCh", 56, 3, 0);
    std::memcpy(program.data() + 28, "Named", 5);
    program.insert(program.end(), {1, 2, 3});
    ASSERT_TRUE(CVSTPresetFile(fake.Get()).LoadData(program.data(), program.size()));
    EXPECT_EQ(fake.Chunk(1), (Bytes{1, 2, 3}));
    EXPECT_EQ(fake.Name(0), "Named");

    Bytes bank = ChunkFile("FBCh", 156, 2, 0);
    bank.insert(bank.end(), {9, 8});
    ASSERT_TRUE(CVSTPresetFile(fake.Get()).LoadData(bank.data(), bank.size()));
    EXPECT_EQ(fake.Chunk(0), (Bytes{9, 8}));
}

class CVSTPresetFileOnDisk : public ::testing::Test {
protected:
    Zorvik::Tests::TempFolder m_folder;
};

TEST_F(CVSTPresetFileOnDisk, TheExtensionWithItsCaseChoosesBankOrProgramAndTheFlagsTheVariant)
{
    const struct {
        const char* file;
        bool chunks;
        const char* kind;
        std::size_t size;
    } cases[] = {
        {"a.fxb", false, "FxBk", 156 + 3 * (56 + 4 * 2)},
        {"a.FXB", false, "FxCk", 56 + 4 * 2},
        {"a.fxp", false, "FxCk", 56 + 4 * 2},
        {"a.fxb", true, "FBCh", 160 + 4},
        {"a.fxp", true, "FPCh", 60 + 2},
    };
    for (const auto& c : cases) {
        CFakeVst2Effect fake(3, 2, c.chunks);
        fake.Chunk(0) = {1, 2, 3, 4};
        fake.Chunk(1) = {5, 6};
        const std::string path = m_folder.PathOf(c.file);
        ASSERT_TRUE(CVSTPresetFile(fake.Get()).SaveFile(path.c_str())) << c.file;
        const Bytes data = ReadBytes(path);
        ASSERT_EQ(data.size(), c.size) << c.file << c.chunks;
        EXPECT_EQ(std::string(data.begin() + 8, data.begin() + 12), c.kind) << c.file << c.chunks;
        EXPECT_EQ(std::string(data.begin(), data.begin() + 4), "CcnK");
        EXPECT_EQ(data[15], 1) << "version";
        EXPECT_EQ(std::string(data.begin() + 16, data.begin() + 20), "Fake") << "the plug-in's ID";
        EXPECT_EQ(data[23], 3) << "the plug-in's version";
    }
}

TEST_F(CVSTPresetFileOnDisk, SavingABankLeavesThePlugInOnItsProgramAndLoadingRestoresEveryBit)
{
    const float awkward[] = {-0.0f, std::numeric_limits<float>::denorm_min(), std::nanf("0x2a"), 1.0f / 3.0f};
    CFakeVst2Effect fake(5, 4, false);
    for (int p = 0; p < 5; ++p)
        for (int i = 0; i < 4; ++i)
            fake.Params(p)[static_cast<std::size_t>(i)] = awkward[(p + i) % 4];
    fake.Program() = 3;
    fake.Name(3) = "A name longer than twenty-seven characters";
    const std::vector<std::vector<float>> before = {fake.Params(0), fake.Params(1), fake.Params(2), fake.Params(3), fake.Params(4)};
    const std::string bank = m_folder.PathOf("all.fxb");
    const std::string program = m_folder.PathOf("one.fxp");
    ASSERT_TRUE(CVSTPresetFile(fake.Get()).SaveFile(bank.c_str()));
    EXPECT_EQ(fake.Program(), 3);
    ASSERT_TRUE(CVSTPresetFile(fake.Get()).SaveFile(program.c_str()));

    CFakeVst2Effect fresh(5, 4, false);
    fresh.Program() = 3;
    ASSERT_TRUE(CVSTPresetFile(fresh.Get()).LoadFile(bank.c_str()));
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(std::memcmp(fresh.Params(p).data(), before[static_cast<std::size_t>(p)].data(), 4 * sizeof(float)), 0) << p;
        EXPECT_EQ(std::memcmp(fake.Params(p).data(), before[static_cast<std::size_t>(p)].data(), 4 * sizeof(float)), 0) << p;
    }
    EXPECT_EQ(fresh.Name(3), "A name longer than twenty-s");

    CFakeVst2Effect other(2, 4, false);
    ASSERT_TRUE(CVSTPresetFile(other.Get()).LoadFile(program.c_str()));
    EXPECT_EQ(std::memcmp(other.Params(0).data(), before[3].data(), 4 * sizeof(float)), 0);
}

TEST_F(CVSTPresetFileOnDisk, AFailedWriteLeavesNeitherAHalfFileNorATemporaryOne)
{
    CFakeVst2Effect fake(1, 2, false);
    const std::string blocked = m_folder.PathOf("taken.fxp");
    std::filesystem::create_directory(blocked);
    std::filesystem::create_directory(blocked + "/inside");
    EXPECT_FALSE(CVSTPresetFile(fake.Get()).SaveFile(blocked.c_str()));
    EXPECT_FALSE(CVSTPresetFile(fake.Get()).SaveFile(m_folder.PathOf("missing/a.fxp").c_str()));
    EXPECT_FALSE(CVSTPresetFile(fake.Get()).LoadFile(m_folder.PathOf("none.fxp").c_str()));
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.GetPath()))
        entries += entry.path().filename() == "taken.fxp" ? 0 : 1;
    EXPECT_EQ(entries, 0);
    const std::string empty = m_folder.WriteFile("empty.fxp", "");
    EXPECT_FALSE(CVSTPresetFile(fake.Get()).LoadFile(empty.c_str()));
}

// A FIFO in a preset's place would hold the loading thread for as long as no one writes to it.
TEST_F(CVSTPresetFileOnDisk, APresetThatIsNoRegularFileIsNotRead)
{
    if (Zorvik::Tests::RanCurrentTestBounded(60))
        return;
    CFakeVst2Effect fake(1, 2, false);
    const std::string fifo = m_folder.PathOf("pipe.fxp");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(CVSTPresetFile(fake.Get()).LoadFile(fifo.c_str()));
    EXPECT_FALSE(CVSTPresetFile(fake.Get()).LoadFile(m_folder.GetPath().c_str())) << "a folder";
}

TEST(CVSTPresetFile, TheDefaultFolderIsTheDocumentsFolderElseItsParent)
{
    Platform::Headless::CHeadlessDriver driver;
    const std::string documents = Platform::GetDocumentsFolder();
    std::filesystem::remove_all(documents);
    CFakeVst2Effect fake(1, 1, false);
    EXPECT_EQ(std::filesystem::path(CVSTPresetFile(fake.Get()).GetDefaultFolder()),
              std::filesystem::path(documents).parent_path());
    std::filesystem::create_directories(documents);
    EXPECT_STREQ(CVSTPresetFile(fake.Get()).GetDefaultFolder(), documents.c_str());
    EXPECT_STREQ(CVSTPresetFile(fake.Get()).GetFileFilter(), "*.fxp;*.fxb");
}

TEST(CVSTPresetFile, TheAdapterOffersThePlugInsOwnFiles)
{
    PluginHostTests::CTestVst2Module module("TestVst2Chunks");
    ASSERT_TRUE(module.IsOpen());
    auto plugin = module.Load();
    ASSERT_NE(plugin, nullptr);
    Zorvik::Tests::TempFolder folder;
    const std::string path = folder.PathOf("state.fxb");
    ASSERT_TRUE(plugin->GetPresetSaver()->SaveFile(path.c_str()));
    module.Log().setChunkIndex = -1;
    ASSERT_TRUE(plugin->GetPresetLoader()->LoadFile(path.c_str()));
    EXPECT_EQ(module.Log().setChunkIndex, 0);
    EXPECT_EQ(module.Log().setChunkSize, 6) << "\"chunk\" and its zero";
}

} // namespace
