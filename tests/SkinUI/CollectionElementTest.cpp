/*
 * Builds skins with repeated elements and checks the widgets, parameters and windows that result.
 * A test writes the skin as text, builds it through the fixture, then changes a collection's count
 * parameter or an item's value and pumps the driver until idle. The outcome is read back as boxes
 * of the root's children in document order and as pixels inside those boxes. Since boxes are plain
 * copies, they have to be taken again after a count changes.
 */
#include "Zorvik/Containers/I2WaysIterator.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"

#include "Platform/Win32/WindowGeometry.h"
#include "SkinUI/CSkinBuildFixture.h"
#include "SkinUI/StripFiles.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Collections of rows of knobs in a skin window; each knob is a film strip of two 10 x 10
// frames, red at 0 and blue at 1. The model holds the parameters p-1 to p2: the item built
// once at load time to check the content has the index -1.
class CollectionElement : public CSkinBuildFixture {
protected:
    CollectionElement()
    {
        Model().GetUsedNames()->AddName("*");
        // Makes p-1, p0, p1 and p2. Each has a maximum of 1.0, so a value of 1 selects the last
        // frame of the strip.
        for (int index = -1; index < 3; ++index) {
            auto* param = new Zorvik::DataModel::Objects::CCaptureParam;
            param->GetWritableInfo().SetMax(1.0);
            Model().AddCaptureParam(("p" + std::to_string(index)).c_str(), param, nullptr, true);
        }
        strip = WriteStripFile(folder, "knob.bmp", 10, 10, {0xFF0000, 0x0000FF});
    }

    // The id may hold a placeholder such as p$item_index$, which is replaced for each item when
    // the collection is built.
    std::string Knob(const std::string& id) const
    {
        return "<IMAGE_PARAM_KNOB param_id=\"" + id + "\" image=\"" + strip + "\"/>";
    }
    Zorvik::AppEngine::ISkinModel& Model() { return host.GetSkinData().GetModel(); }
    Zorvik::DataModel::Objects::ICaptureParam* Param(const std::string& name)
    {
        return Model().GetObjects()->GetParam(name.c_str(), false);
    }
    // The root's widgets in document order: their places and sizes.
    struct CBox {
        // Right and Bottom are exclusive edges: a box at left 20 with width 10 has Right 30, where
        // its neighbour may start.
        int left, top, width, height;
        int Right() const { return left + width; }
        int Bottom() const { return top + height; }
    };
    std::vector<CBox> Widgets()
    {
        std::vector<CBox> widgets;
        // The caller owns the iterator, so the unique_ptr frees it when the walk is over.
        std::unique_ptr<Zorvik::Containers::I2WaysIterator<Zorvik::GUI::ILightWidget>> child(
            host.GetLightWidget()->CreateChildrenIterator());
        for (child->MoveToBegin(); !child->IsAtEnd(); child->MoveNext())
        {
            const Zorvik::Core::C2DPoint position = child->GetItem()->GetPosition();
            const Zorvik::Core::C2DSize size = child->GetItem()->GetSize();
            widgets.push_back({position.x, position.y, size.width, size.height});
        }
        return widgets;
    }
    int OwnedWindows() const
    {
        int count = 0;
        // Starts at the first window on the same level as the test's top window and adds one for
        // each whose owner is that window. Child windows are not reached by this walk.
        for (Platform::HWND hwnd = Platform::GetWindow(top, Platform::GW_HWNDFIRST); hwnd != nullptr;
             hwnd = Platform::GetWindow(hwnd, Platform::GW_HWNDNEXT))
            count += Platform::GetWindow(hwnd, Platform::GW_OWNER) == top;
        return count;
    }
    // Counts message boxes, not log entries. The tests look at both, because an item's errors go
    // to a box and not to the build log.
    std::size_t Reports() { return driver.GetMessageBoxes().GetShown().size(); }

    Zorvik::Tests::TempFolder folder;
    std::string strip;
};

TEST_F(CollectionElement, ItemsFollowOneAnotherUnrotatedAndComeAndGoWithTheCount)
{
    ASSERT_TRUE(Build("<SKIN><COLUMN font_escapement=\"90\"><TEXT value=\"WWWW\"/>"
                      "<COLLECTION id=\"list\" count=\"3\"><ROW>" + Knob("p$item_index$") +
                      "<TEXT value=\"WWWW\"/></ROW></COLLECTION><WIDGET width=\"10\" height=\"5\"/></COLUMN></SKIN>"))
        << ::testing::PrintToString(log.GetMessageCount());
    EXPECT_EQ(Reports(), 0u);
    std::vector<CBox> widgets = Widgets();
    ASSERT_EQ(widgets.size(), 8u) << "a text, three rows of a knob and a text, a widget";
    const auto& rotated = widgets[0];
    EXPECT_GT(rotated.height, rotated.width) << "the enclosing text is turned";
    int bottom = rotated.Bottom();
    for (int row = 0; row < 3; ++row) {
        // Widget 0 is the leading text, so row 0 has its knob at 1 and its text at 2, and row 2
        // has them at 5 and 6. The closing widget is then number 7.
        const auto& knob = widgets[1 + 2 * row];
        const auto& text = widgets[2 + 2 * row];
        EXPECT_GE(knob.top, bottom) << "row " << row;
        EXPECT_GT(text.width, text.height) << "an item starts unrotated";
        EXPECT_EQ(text.left, knob.Right());
        // Carries the lower edge of the taller of the two, which the next row must not overlap.
        bottom = std::max(knob.Bottom(), text.Bottom());
    }
    EXPECT_GE(widgets[7].top, bottom) << "what follows the collection stays after it";

    // Each knob turns its own parameter.
    Param("p1")->SetValue(1.0);
    driver.PumpUntilIdle();
    // Item index 1 is the second row, whose knob is widget 3. An offset of 5 samples the middle of
    // a 10 x 10 frame, and the first row's knob must stay red.
    EXPECT_EQ(Pixel(widgets[3].left + 5, widgets[3].top + 5), 0x0000FFu);
    EXPECT_EQ(Pixel(widgets[1].left + 5, widgets[1].top + 5), 0xFF0000u);

    auto* count = Param("list.count");
    ASSERT_NE(count, nullptr);
    // One row leaves 1 + 2 + 1 = 4 widgets, so the closing widget moves from index 7 to index 3.
    count->SetValue(1.0);
    driver.PumpUntilIdle();
    widgets = Widgets();
    ASSERT_EQ(widgets.size(), 4u);
    EXPECT_GE(widgets[3].top, std::max(widgets[1].Bottom(), widgets[2].Bottom()));
    // Here bottom still holds the lower edge of the third row from the first layout.
    EXPECT_LT(widgets[3].top, bottom) << "the widget after the collection moved up";

    count->SetValue(3.0);
    driver.PumpUntilIdle();
    widgets = Widgets();
    ASSERT_EQ(widgets.size(), 8u);
    // The parameter kept its 1.0 while its row was gone, so the new knob is blue without another
    // SetValue.
    EXPECT_EQ(Pixel(widgets[3].left + 5, widgets[3].top + 5), 0x0000FFu) << "made again, connected again";
    EXPECT_GE(widgets[7].top, std::max(widgets[5].Bottom(), widgets[6].Bottom()));
}

TEST_F(CollectionElement, AnEmptyCollectionBuildsNothingAndSucceeds)
{
    // Covers both spellings of no content, the open and close pair and the self-closing tag. Only
    // the plain widget is left to count.
    ASSERT_TRUE(Build("<SKIN><COLLECTION id=\"list\" count=\"3\"></COLLECTION><COLLECTION id=\"none\" count=\"2\"/>"
                      "<WIDGET width=\"10\" height=\"5\"/></SKIN>"));
    EXPECT_EQ(Widgets().size(), 1u);
    EXPECT_EQ(log.GetMessageCount(Zorvik::Core::kMessageError), 0);
}

TEST_F(CollectionElement, ForEachHasAnItemForEachItemOfAllItsSources)
{
    ASSERT_TRUE(Build("<SKIN><COLLECTION id=\"a\" count=\"4\"><PARAM id=\"$item_id$.v\" max=\"1\"/></COLLECTION>"
                      "<COLLECTION id=\"b\" count=\"2\"><PARAM id=\"$item_id$.v\" max=\"1\"/></COLLECTION>"
                      "<FOREACH collection_id=\"a;b\"><ROW>" + Knob("$a_item_id$.v") + Knob("$b_item_id$.v") +
                      "</ROW></FOREACH></SKIN>"));
    // The row count follows the shorter source: 4 and 2 items give two rows. Once b has 5, the 4
    // items of a are the limit and four rows make eight knobs.
    EXPECT_EQ(Widgets().size(), 4u) << "two rows of two knobs";
    ASSERT_NE(Param("b[1].v"), nullptr);
    Param("b.count")->SetValue(5.0);
    driver.PumpUntilIdle();
    EXPECT_EQ(Widgets().size(), 8u);
    Param("a[3].v")->SetValue(1.0);
    driver.PumpUntilIdle();
    const std::vector<CBox> widgets = Widgets();
    // Row 3 holds widgets 6 and 7. Only a[3].v was set, so the first knob turns blue and the one
    // bound to b[3].v stays red.
    EXPECT_EQ(Pixel(widgets[6].left + 5, widgets[6].top + 5), 0x0000FFu);
    EXPECT_EQ(Pixel(widgets[7].left + 5, widgets[7].top + 5), 0xFF0000u);
}

TEST_F(CollectionElement, AnItemWithAnErrorIsReportedOnceAndTheOthersBuild)
{
    // Four items ask for p0 to p3, while the fixture stops at p2. The failing item still leaves
    // its widget, so four are counted.
    ASSERT_TRUE(Build("<SKIN><COLLECTION id=\"list\" count=\"4\">" + Knob("p$item_index$") + "</COLLECTION></SKIN>"));
    const std::vector<Platform::Headless::CHeadlessMessageBoxes::CShown> shown = driver.GetMessageBoxes().GetShown();
    ASSERT_EQ(shown.size(), 1u) << "p3 does not exist";
    EXPECT_NE(shown[0].text.find("p3"), std::string::npos) << shown[0].text;
    EXPECT_EQ(Widgets().size(), 4u);
    EXPECT_EQ(log.GetMessageCount(Zorvik::Core::kMessageError), 0) << "the item's messages are its own";
}

TEST_F(CollectionElement, ACountBeyondTheLimitIsHeldThereWithOneWarning)
{
    ASSERT_TRUE(Build("<SKIN><COLLECTION id=\"big\" count=\"100000\"><PARAM id=\"$item_id$\"/></COLLECTION></SKIN>"));
    auto* count = Param("big.count");
    ASSERT_NE(count, nullptr);
    // Items count from 0, so a limit of 1024 makes 1023 the last index.
    EXPECT_NE(Param("big[1023]"), nullptr);
    EXPECT_EQ(Param("big[1024]"), nullptr);
    // Two more values above the limit, each a chance to warn again. The count below covers the
    // whole log, so it includes the warning from the build.
    count->SetValue(5000.0);
    count->SetValue(1030.0);
    EXPECT_EQ(Param("big[1024]"), nullptr);
    int warnings = 0;
    for (int index = 0; index < log.GetMessageCount(); ++index) {
        const std::string text = log.GetMessageAt(index)->text.GetString();
        // Adds one only for a message that names both the collection and the limit.
        warnings += text.find("\"big\"") != std::string::npos && text.find("1024") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(CollectionElement, ItemsGoSafelyInTheMiddleOfAGestureAndWithTheirWindows)
{
    ASSERT_TRUE(Build("<SKIN><COLLECTION id=\"list\" count=\"3\"><ROW>" + Knob("p$item_index$") +
                      "<WINDOW width=\"20\" height=\"10\">" + Knob("p$item_index$") + "</WINDOW></ROW></COLLECTION></SKIN>"));
    // Copied numbers, not widgets, so the last box still gives usable coordinates after its item
    // has been removed. Each item puts one knob in the root and one in a window of its own, hence
    // three of each.
    const std::vector<CBox> widgets = Widgets();
    ASSERT_EQ(widgets.size(), 3u);
    EXPECT_EQ(OwnedWindows(), 3);
    const auto& last = widgets[2];
    driver.MoveMouse(last.left + 5, last.top + 5);
    driver.PumpUntilIdle();
    driver.PressButton(Platform::Headless::CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    // The gesture begins with the drag's first motion.
    driver.MoveMouse(last.left + 5, last.top + 4);
    driver.PumpUntilIdle();
    EXPECT_TRUE(host.GetSkinData().IsCaptured());
    // The check follows with no pumping in between, so the capture has to end inside SetValue
    // itself.
    Param("list.count")->SetValue(1.0);
    EXPECT_FALSE(host.GetSkinData().IsCaptured()) << "the gesture of a removed item ends with it";
    // The button is still down here. The motion and the release arrive after the knob that began
    // the gesture is gone, and must do no harm.
    driver.MoveMouse(last.left + 5, 0);
    driver.PumpUntilIdle();
    driver.ReleaseButton(Platform::Headless::CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    EXPECT_EQ(Widgets().size(), 1u);
    EXPECT_EQ(OwnedWindows(), 1);
}

} // namespace
