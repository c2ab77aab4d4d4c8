/*
 * Checks what the editor's about command shows: a message box composed from the product
 * information and the skin, or a modal window with a skin of its own when the data folder has one.
 * The tests write skin files, connect the editor to a record, open it and call DisplayAbout, then
 * read the last message box or the titles of the modal runs. A listener cancels each modal run as
 * it begins, because nobody is there to close the window and the call would not return.
 */
#include "PluginEditor/EditorFixture.h"

#include "Zorvik/Audio/DSP/CFilterProductInfo.h"

#include "Platform/Win32/ModalLoops.h"
#include "Platform/Win32/WindowState.h"

#include <string>

namespace ZorvikTest {
namespace {

// Notes the title of each modal window as its run begins and ends the run as cancelled.
class CCancelModalRuns final : public Platform::IModalLoopListener {
public:
    CCancelModalRuns() { Platform::SetThreadModalLoopListener(this); }
    ~CCancelModalRuns() override { Platform::SetThreadModalLoopListener(nullptr); }
    // The thread's listener slot holds this object's address, so a copy would not be registered,
    // and its destructor would clear the slot under the original.
    CCancelModalRuns(const CCancelModalRuns&) = delete;
    CCancelModalRuns& operator=(const CCancelModalRuns&) = delete;

    void OnModalLoopBegun(Platform::CModalLoop& loop) override
    {
        char title[128] = {};
        Platform::GetWindowText(loop.GetWindow(), title, sizeof title);
        titles.emplace_back(title);
        // The title has to be taken before this, while the window of the run is there to be asked.
        loop.Cancel();
    }
    void OnModalLoopEnded(Platform::CModalLoop&) override {}

    std::vector<std::string> titles;
};

class CDisplayAboutTest : public CEditorFixture {
protected:
    ~CDisplayAboutTest() override
    {
        // The editor belongs to the base class and outlives the product, to which the record may
        // point, so it is closed and disconnected while the product still exists.
        editor.Close();
        editor.Connect(nullptr);
    }
    std::string BoxShown()
    {
        const auto shown = driver.GetMessageBoxes().GetShown();
        // Caption and text are joined by a line break, so the caption is the part before the first
        // one. Boxes add up over a test, and the latest is the one that counts.
        return shown.empty() ? std::string("(none)") : shown.back().caption + "\n" + shown.back().text;
    }

    Zorvik::Audio::DSP::CFilterProductInfo product{"Someone", "Gain", "1.2", "2026 Someone", "", 0};
};

TEST_F(CDisplayAboutTest, WithoutAnAboutSkinTheBoxTellsTheProductAndTheSkin)
{
    Write("data/Skins/default.xml", "<SKIN name=\"Plain\" author=\"Ann\"><WIDGET width=\"120\" height=\"80\"/></SKIN>");
    const std::string closing = "\n\nMade with the Zorvik framework by Tarnwick Audio.";
    const struct {
        bool productInfo;
        bool skinSelection;
        std::string box;
    } cases[] = {
        {true, true, "About Gain\nGain (v1.2), by Someone\nSkin: Plain\nSkin design: Ann\nBRENZ engine version: {engine}"
                     "\n\nCopyright 2026 Someone" + closing},
        {false, true, "About This Plug-in\nThis Plug-in\nSkin: Plain\nSkin design: Ann\nBRENZ engine version: {engine}" +
                          closing},
        {true, false, "About Gain\nGain (v1.2), by Someone\n\nCopyright 2026 Someone" + closing},
    };
    for (const auto& row : cases) {
        record.productInfo = row.productInfo ? &product : nullptr;
        record.options.editorOptions[0] = row.skinSelection;
        editor.Connect(&record);
        ASSERT_TRUE(editor.Open(host));
        editor.DisplayAbout();
        std::string box = row.box;
        // The engine version is known at run time, so the 8 characters of the placeholder are
        // replaced by it. The third text has no placeholder and stays as it is.
        if (const std::size_t engine = box.find("{engine}"); engine != std::string::npos)
            box.replace(engine, 8, editor.GetSkinWindow().GetEngineVersion());
        EXPECT_EQ(BoxShown(), box);
    }
}

// A copyright text that says "Copyright" or its sign itself is not prefixed a second time.
TEST_F(CDisplayAboutTest, TheBoxSaysCopyrightOnce)
{
    Write("data/Skins/default.xml", "<SKIN><WIDGET width=\"120\" height=\"80\"/></SKIN>");
    const struct {
        const char* copyright;
        const char* line;
    } cases[] = {
        {"Copyright Zorvik developers", "\n\nCopyright Zorvik developers\n"},
        {"COPYRIGHT 2026 Someone", "\n\nCOPYRIGHT 2026 Someone\n"},
        {"(c) 2026 Someone", "\n\n(c) 2026 Someone\n"},
        {"\xC2\xA9 2026 Someone", "\n\n\xC2\xA9 2026 Someone\n"},
        {"2026 Someone", "\n\nCopyright 2026 Someone\n"},
    };
    record.productInfo = &product;
    record.options.editorOptions[0] = false;
    editor.Connect(&record);
    ASSERT_TRUE(editor.Open(host));
    for (const auto& row : cases) {
        // The editor stays open over all rows: the text is read from the product each time the box
        // is shown.
        product.SetCopyright(row.copyright);
        editor.DisplayAbout();
        const std::string box = BoxShown();
        // The expected line includes the breaks around it, so a prefix added in front of "(c) 2026
        // Someone" would already fail here.
        EXPECT_NE(box.find(row.line), std::string::npos) << box;
        EXPECT_EQ(box.find("Copyright Copyright"), std::string::npos) << box;
    }
}

TEST_F(CDisplayAboutTest, TheAboutSkinOfTheDataFolderIsShownInAWindowOfItsOwn)
{
    Write("data/About/about.xml", "<SKIN name=\"$SOFTWARE_NAME$ with $SKIN_NAME$ by $SKIN_AUTHOR$\">"
                                  "<WIDGET width=\"40\" height=\"30\"/></SKIN>");
    record.productInfo = &product;
    editor.Connect(&record);
    ASSERT_TRUE(editor.Open(host));
    CCancelModalRuns runs;
    editor.DisplayAbout();
    // The window is titled after the product, not after the name given in the skin file.
    EXPECT_EQ(runs.titles, std::vector<std::string>{"About Gain"});
    EXPECT_EQ(BoxShown(), "(none)");

    // A skin that does not load leaves the box.
    Write("data/About/about.xml", "<SKIN><unclosed></SKIN>");
    // With loading messages off, the box read below is the about box and not a report on the
    // broken skin.
    editor.GetSkinWindow().SetReportLoadingMessages(false);
    editor.DisplayAbout();
    // Still the one run from before: the broken skin opened no window.
    EXPECT_EQ(runs.titles.size(), 1u);
    EXPECT_EQ(BoxShown().substr(0, BoxShown().find('\n')), "About Gain");
}

} // namespace
} // namespace ZorvikTest
