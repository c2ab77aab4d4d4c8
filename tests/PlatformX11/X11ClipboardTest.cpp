// The X11 clipboard against another program on the display: what it offers is read, what we
// copy it reads (xclip too), large data in pieces, owner changes counted, a manager asked to
// keep what we own when we go, and a mute owner given up.
#include <gtest/gtest.h>

#include "X11SelectionPeer.h"

#include "Platform/Backends/X11/CX11Clipboard.h"
#include "Platform/Backends/X11/X11Transfers.h"
#include "Platform/DragDrop/Clipboard.h"
#include "Zorvik/Containers/IConstValueIterator.h"
#include "Zorvik/DataModel/CModelObjectBuilder.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CObjectDataReceiver.h"
#include "Zorvik/System/CClipboard.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using X11Tests::CX11SelectionPeer;

constexpr const char* kText = "Zorvik::Win32::CF_TEXT";
constexpr const char* kPreset = "_TarnwickAudio_-[PluginName]-{A4DF3AE3-ED5B-4804-9290-FDBC9350A708}";

// A clipboard of its own, as the system's, for the test's life.
class X11Clipboard : public ::testing::Test {
protected:
    X11Clipboard() { Platform::SetClipboardProvider(m_provider.get()); }
    ~X11Clipboard() override
    {
        Platform::SetClipboardProvider(nullptr);
        m_provider.reset();
    }

    // The bytes of the format, and whether a zero follows them.
    std::string Read(const char* format, bool* zeroAfter = nullptr)
    {
        std::unique_ptr<Zorvik::Core::IConstBuffer> buffer(m_clipboard.GetData(format));
        if (buffer == nullptr)
            return "<none>";
        const auto* bytes = static_cast<const char*>(buffer->GetData());
        if (zeroAfter != nullptr)
            *zeroAfter = bytes[buffer->GetSize()] == '\0';
        return std::string(bytes, buffer->GetSize());
    }
    std::vector<std::string> ListFormats()
    {
        std::vector<std::string> names;
        std::unique_ptr<Zorvik::Containers::IConstValueIterator<const char*>> formats(m_clipboard.BuildFormatsIterator());
        for (formats->MoveToBegin(); !formats->IsAtEnd(); formats->MoveNext())
            names.emplace_back(formats->GetValue());
        return names;
    }
    void Copy(const std::string& text, const std::string& preset)
    {
        ASSERT_TRUE(m_clipboard.Clear());
        ASSERT_TRUE(m_clipboard.SetData(text.c_str(), static_cast<int>(text.size() + 1), kText));
        ASSERT_TRUE(m_clipboard.SetData(preset.data(), static_cast<int>(preset.size()), kPreset));
    }

    std::unique_ptr<Platform::X11::CX11Clipboard> m_provider = std::make_unique<Platform::X11::CX11Clipboard>();
    Zorvik::System::CClipboard m_clipboard;
    CX11SelectionPeer m_peer;
};

// False after a minute, a bound that only ends a wait for what never comes.
bool WaitUntil(const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::string RunXclip()
{
    std::string text;
    FILE* pipe = popen("xclip -selection clipboard -o 2>/dev/null", "r");
    if (pipe == nullptr)
        return text;
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    pclose(pipe);
    return text;
}

TEST_F(X11Clipboard, ListsAndReadsWhatAnotherProgramOffers)
{
    ASSERT_TRUE(m_peer.IsConnected());
    m_peer.OwnClipboard({{"UTF8_STRING", "h\xC3\xA9llo"}, {kPreset, "<ClipboardData/>"}});
    const std::vector<std::string> formats = ListFormats();
    EXPECT_NE(std::find(formats.begin(), formats.end(), kText), formats.end());
    EXPECT_NE(std::find(formats.begin(), formats.end(), kPreset), formats.end());
    EXPECT_TRUE(m_clipboard.IsFormatAvailable(kPreset));
    EXPECT_FALSE(m_clipboard.IsFormatAvailable("Zorvik::Win32::CF_HDROP"));
    bool zeroAfter = false;
    // Another program's data ends without a zero: one follows what is given out.
    EXPECT_EQ(Read(kText, &zeroAfter), std::string("h\xC3\xA9llo") + '\0');
    EXPECT_TRUE(zeroAfter);
    EXPECT_EQ(Read(kPreset, &zeroAfter), "<ClipboardData/>") << "the bytes as they came";
    EXPECT_TRUE(zeroAfter);
}

TEST_F(X11Clipboard, WhatWeCopyOtherProgramsRead)
{
    ASSERT_TRUE(m_peer.IsConnected());
    Copy("text to paste", "<ClipboardData><Data a=\"1\"/></ClipboardData>");
    const std::vector<std::string> targets = m_peer.ReadTargets();
    for (const char* target : {"TARGETS", "TIMESTAMP", "MULTIPLE", "UTF8_STRING", "STRING", kPreset})
        EXPECT_NE(std::find(targets.begin(), targets.end(), target), targets.end()) << target;
    EXPECT_EQ(m_peer.Read("UTF8_STRING"), "text to paste") << "without the terminating zero";
    EXPECT_EQ(RunXclip(), "text to paste");
    EXPECT_EQ(m_peer.Read(kPreset), "<ClipboardData><Data a=\"1\"/></ClipboardData>");
    EXPECT_EQ(m_peer.Read("image/png"), std::nullopt);
    // What we own we read back ourselves, without asking the server.
    EXPECT_EQ(Read(kText), std::string("text to paste") + '\0');
}

// A parameter's value offered by another program under the object's own target is pasted
// whether its text ends with a zero or, as programs offer text, without one.
TEST_F(X11Clipboard, AnObjectOfferedByAnotherProgramPastesWithOrWithoutItsZero)
{
    ASSERT_TRUE(m_peer.IsConnected());
    auto* gain = new Zorvik::DataModel::Objects::CCaptureParam;
    gain->GetWritableInfo().SetMax(1.0);
    const std::unique_ptr<Zorvik::Runtime::CDynamicObject> object(
        Zorvik::DataModel::CModelObjectBuilder().BuildObject(gain, 1, 0));
    Zorvik::AppEngine::GUIActions::CObjectDataReceiver receiver;
    receiver.GetFormat().SetApplicativeType("eq");
    receiver.SetObject(object.get());
    const std::string format = "_TarnwickAudio_-[eq]-{A94BDC9F-2AAA-4E3B-B357-9653AF2678CC}"
                               "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}";
    const std::string text = "<ClipboardData><Data content=\"0.25\"/></ClipboardData>";
    for (const std::string& offered : {text, text + '\0'}) {
        gain->SetValue(0.5);
        m_peer.OwnClipboard({{format, offered}});
        ASSERT_TRUE(WaitUntil([&] { return receiver.IsDataAvailable(m_clipboard); })) << offered.size();
        EXPECT_TRUE(receiver.LoadData(m_clipboard)) << offered.size();
        EXPECT_EQ(gain->GetValue(), 0.25) << offered.size();
    }
}

// MULTIPLE: each pair's target answered on its property, a refused one's property named None.
TEST_F(X11Clipboard, SeveralTargetsAreAnsweredInOneRequest)
{
    ASSERT_TRUE(m_peer.IsConnected());
    Copy("text to paste", "<ClipboardData/>");
    const std::vector<std::optional<std::string>> answers =
        m_peer.ReadMultiple({"UTF8_STRING", "image/png", kPreset, "MULTIPLE"});
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0], "text to paste");
    EXPECT_EQ(answers[1], std::nullopt);
    EXPECT_EQ(answers[2], "<ClipboardData/>");
    EXPECT_EQ(answers[3], std::nullopt) << "MULTIPLE inside MULTIPLE";
}

TEST_F(X11Clipboard, LargeDataGoesInPiecesBitForBit)
{
    ASSERT_TRUE(m_peer.IsConnected());
    std::string preset(1u << 20, '\0');
    for (std::size_t i = 0; i < preset.size(); ++i)
        preset[i] = static_cast<char>((i * 7919) >> 3);
    Copy("small", preset);
    EXPECT_TRUE(m_peer.Read(kPreset) == preset);
}

TEST_F(X11Clipboard, AnOwnerChangeRaisesTheSequenceNumber)
{
    ASSERT_TRUE(m_peer.IsConnected());
    Copy("ours", "<ClipboardData/>");
    const std::uint32_t before = m_clipboard.GetSequenceNumber();
    m_peer.OwnClipboard({{"UTF8_STRING", "theirs"}});
    EXPECT_TRUE(WaitUntil([&] { return Read(kText) == std::string("theirs") + '\0'; }));
    EXPECT_NE(m_clipboard.GetSequenceNumber(), before);
    EXPECT_FALSE(m_clipboard.IsFormatAvailable(kPreset));
}

TEST_F(X11Clipboard, AManagerIsAskedToKeepWhatWeOwnWhenTheClipboardGoes)
{
    ASSERT_TRUE(m_peer.IsConnected());
    m_peer.BecomeClipboardManager();
    Copy("kept", "<ClipboardData/>");
    Platform::SetClipboardProvider(nullptr);
    m_provider.reset();
    EXPECT_TRUE(m_peer.WasAskedToSave());
}

TEST_F(X11Clipboard, AMuteOwnerIsGivenUpAfterASecond)
{
    ASSERT_TRUE(m_peer.IsConnected());
    m_peer.OwnClipboard({{"UTF8_STRING", "never sent"}}, true);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(m_clipboard.IsFormatAvailable(kText));
    EXPECT_EQ(Read(kText), "<none>");
    // A second for each request; the rest of the bound is for a loaded machine. An owner waited
    // for without end would hold the calls for good.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
}

// An owner sending pieces without end, or one property past the bound, is read no further
// than the bound: the read fails and holds no more than it.
TEST(X11SelectionRead, StopsAtTheBound)
{
    CX11SelectionPeer peer;
    ASSERT_TRUE(peer.IsConnected());
    peer.OwnSelection("ZORVIK_TEST_SELECTION", {{"ENDLESS", CX11SelectionPeer::kEndless},
                                                {"LARGE", std::string(2u << 20, 'l')},
                                                {"SMALL", std::string(512u << 10, 's')}});
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    const Window window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, CopyFromParent, InputOnly,
                                        CopyFromParent, CWEventMask, &attributes);
    constexpr std::size_t kBound = 1u << 20;
    const struct {
        const char* target;
        bool read;
    } cases[] = {{"ENDLESS", false}, {"LARGE", false}, {"SMALL", true}};
    for (const auto& row : cases) {
        std::vector<Platform::BYTE> data;
        Atom type = None;
        // A property of its own: the endless owner goes on writing the last one.
        const Atom property = XInternAtom(display, (std::string("ZORVIK_TEST_") + row.target).c_str(), False);
        EXPECT_EQ(Platform::X11::ReadSelection(display, window, XInternAtom(display, "ZORVIK_TEST_SELECTION", False),
                                               XInternAtom(display, row.target, False), property, CurrentTime,
                                               Platform::X11::MakeQueuedEventWait(display), data, type, kBound),
                  row.read)
            << row.target;
        EXPECT_LE(data.size(), kBound) << row.target;
        if (row.read) {
            EXPECT_EQ(data.size(), 512u << 10);
        }
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
}

// Without a display the clipboard stays in the process.
TEST(X11ClipboardWithoutDisplay, KeepsDataInTheProcess)
{
    const std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", ":none", 1);
    Platform::X11::CX11Clipboard clipboard;
    ASSERT_TRUE(clipboard.Open(nullptr));
    EXPECT_TRUE(clipboard.Empty());
    EXPECT_TRUE(clipboard.SetData(Platform::CF_TEXT, "x", 2));
    setenv("DISPLAY", display.c_str(), 1);
    const auto data = clipboard.GetData(Platform::CF_TEXT);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(data->begin(), data->end()), std::string("x") + '\0');
    EXPECT_TRUE(clipboard.Close());
}

} // namespace
