#include "SkinUI/GUIActions/CObjectActionFixture.h"

#include "Zorvik/SkinEngine/UI/CObjectDataProvider.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CCopyObjectAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CObjectDataReceiver.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CPasteObjectAction.h"
#include "Zorvik/System/CClipboard.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Zorvik::AppEngine::GUIActions;
using Formats = std::vector<std::string>;

class CopyPasteObjectActionsTest : public CObjectActionFixture {
protected:
    CopyPasteObjectActionsTest()
    {
        enabled->GetWritableInfo().SetMax(1.0);
        model.AddCaptureParam("paste.enabled", enabled, nullptr, true);
        events.Listen(enabled->GetValueChangedEvent(), "enabled");
    }
    ~CopyPasteObjectActionsTest() override
    {
        if (paste != nullptr)
            paste->Disconnect();
    }

    static Zorvik::System::IClipboard& Clipboard() { return *Zorvik::System::GetClipboard(); }
    static Formats ClipboardFormats()
    {
        Formats formats;
        std::unique_ptr<Zorvik::Containers::IConstValueIterator<const char*>> names(Clipboard().BuildFormatsIterator());
        if (names == nullptr)
            return formats;
        for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext())
            formats.emplace_back(names->GetValue());
        return formats;
    }
    // Answers whether the copy action found its object.
    bool Copy(const char* objectId, const char* applicativeType)
    {
        const bool connected = Make(copyFactory, {{"object_id", objectId}, {"applicative_type", applicativeType}});
        Run();
        return connected;
    }
    // A paste action "paste" kept apart from the fixture's action.
    void MakePaste(const char* applicativeType)
    {
        ASSERT_TRUE(Make(pasteFactory, {{"id", "paste"}, {"object_id", "gain"}, {"applicative_type", applicativeType}}));
        paste = std::move(action);
    }
    // One timer tick of the paste action.
    void Tick()
    {
        for (const auto& [command, period] : timers.timers)
            if (period == CPasteObjectAction::updatePeriod)
                command->Execute();
    }
    int PasteBoxes()
    {
        int count = 0;
        for (const auto& box : driver.GetMessageBoxes().GetShown())
            count += box.text == "Could not paste data from clipboard." && box.caption == "Paste Error";
        return count;
    }

    Zorvik::DataModel::Objects::CCaptureParam* enabled = new Zorvik::DataModel::Objects::CCaptureParam;
    CCopyObjectActionFactory copyFactory;
    CPasteObjectActionFactory pasteFactory;
    std::unique_ptr<Zorvik::AppEngine::ICustomAction> paste;
};

TEST_F(CopyPasteObjectActionsTest, ACopyIsTheOnlyFormatOnTheClipboard)
{
    Clipboard().SetData("x", 2, "other");
    Copy("gain", "eq");
    EXPECT_EQ(ClipboardFormats(), Formats{std::string("_TarnwickAudio_-[eq]-{A94BDC9F-2AAA-4E3B-B357-9653AF2678CC}") +
                                          paramType});
    EXPECT_FALSE(Copy("nothing", "eq"));
    EXPECT_EQ(Messages(), "0:nothing: Unknown identifier (object does not exist).\n");
    EXPECT_EQ(ClipboardFormats(), Formats{}) << "a copy without object leaves the clipboard empty";
}

// The enabled parameter follows the clipboard at each tick, walking its formats only when it
// changed; a paste of another kind's data fails with its box.
TEST_F(CopyPasteObjectActionsTest, TheEnabledParameterFollowsTheClipboard)
{
    MakePaste("eq");
    ASSERT_EQ(timers.timers.size(), 1u);
    EXPECT_EQ(enabled->GetValue(), 0.0);
    Copy("gain", "eq");
    Tick();
    EXPECT_EQ(enabled->GetValue(), 1.0);
    Copy("path", "eq");
    Tick();
    EXPECT_EQ(enabled->GetValue(), 0.0) << "a string is no parameter";
    paste->Execute();
    EXPECT_EQ(PasteBoxes(), 1);
    EXPECT_EQ(gain->GetValue(), 0.5);

    // Reconnected over an unchanged clipboard, the first update finds nothing new.
    paste->Disconnect();
    EXPECT_TRUE(timers.timers.empty());
    enabled->SetValue(1.0);
    Zorvik::AppEngine::CLinkAppModel link(*model.GetObjects(), model);
    EXPECT_TRUE(paste->Connect(link));
    EXPECT_EQ(enabled->GetValue(), 1.0);

    // Being edited, the parameter gets its value and stays in its gesture.
    Copy("gain", "eq");
    enabled->BeginCapture();
    Tick();
    EXPECT_EQ(enabled->GetValue(), 1.0);
    enabled->SetValue(0.0);
    Copy("gain", "other");
    Tick();
    EXPECT_EQ(enabled->GetValue(), 0.0);
    EXPECT_TRUE(enabled->IsCaptured());
    enabled->EndCapture();
}

TEST_F(CopyPasteObjectActionsTest, APasteTakesTheValueWithAliveDownMeanwhile)
{
    gain->SetValue(0.25);
    Copy("gain", "eq");
    gain->SetValue(0.5);
    MakePaste("eq");
    events.Take();
    EXPECT_TRUE(paste->Execute());
    EXPECT_EQ(events.Take(), "alive gain alive");
    EXPECT_EQ(gain->GetValue(), 0.25);
    Clipboard().Clear();
    events.Listen(gain->GetBeginCaptureEvent(), "[");
    events.Listen(gain->GetEndCaptureEvent(), "]");
    EXPECT_FALSE(paste->Execute());
    EXPECT_EQ(events.Take(), "") << "nothing pasted, nothing touched: no gesture, no value";
    EXPECT_EQ(PasteBoxes(), 1);

    ASSERT_TRUE(Make(pasteFactory, {{"object_id", "gain"}}));
    EXPECT_TRUE(timers.timers.size() == 1u) << "no id, no timer";
}

// Clipboard data is read as exactly the bytes given, with or without the terminating zero
// (other programs offer text without one); text cut short or not XML is refused, and so is
// data without a value or with one that is no number: the value stays as it was, without a
// gesture (a host would record a jump to the default and back).
TEST_F(CopyPasteObjectActionsTest, ClipboardBytesAreReadExactly)
{
    const std::string format = std::string("_TarnwickAudio_-[eq]-{A94BDC9F-2AAA-4E3B-B357-9653AF2678CC}") + paramType;
    const std::string good = "<ClipboardData><Data content=\"0.25\"/></ClipboardData>";
    CObjectDataReceiver receiver;
    receiver.GetFormat().SetApplicativeType("eq");
    receiver.SetObject(&GainObject());
    struct Row {
        std::string bytes;
        bool loads;
    } rows[] = {
        {good + '\0', true},
        {good, true},
        {std::string("<ClipboardData><Data content=\"0.2") + '\0', false},
        {std::string("\xff\xfe not xml") + '\0', false},
        {std::string("<ClipboardData><Data/></ClipboardData>") + '\0', false},
        {std::string("<ClipboardData><Data content=\"loud\"/></ClipboardData>") + '\0', false},
    };
    events.Listen(gain->GetBeginCaptureEvent(), "[");
    events.Listen(gain->GetEndCaptureEvent(), "]");
    for (const Row& row : rows) {
        gain->SetValue(0.5);
        Clipboard().Clear();
        Clipboard().SetData(row.bytes.data(), static_cast<int>(row.bytes.size()), format.c_str());
        events.Take();
        EXPECT_EQ(receiver.LoadData(Clipboard()), row.loads) << row.bytes;
        EXPECT_EQ(gain->GetValue(), row.loads ? 0.25 : 0.5) << row.bytes;
        EXPECT_EQ(events.Take(), row.loads ? "[ gain ]" : "") << row.bytes;
    }
}

} // namespace
