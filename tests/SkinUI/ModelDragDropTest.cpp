#include "SkinUI/CSkinBuildFixture.h"

#include "Platform/DragDrop/DragDrop.h"
#include "Platform/DragDrop/DropFiles.h"
#include "Platform/Win32/WindowConstants.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/System/CClipboard.h"
#include "Zorvik/Win32/ClipboardFormatNames.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"

#include "NotificationCounter.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Zorvik::DataModel::Objects::CCaptureParam;
using Platform::Headless::CHeadlessDriver;

// Two widgets side by side, 50 x 50 each: a drag source at the left, a drop target at the
// right. The model holds the parameters a, b, c and d (default 0) and "alive".
class ModelDragDrop : public CSkinBuildFixture {
protected:
    ModelDragDrop()
    {
        Model().GetUsedNames()->AddName("*");
        for (const char* id : {"a", "b", "c", "d", "alive"}) {
            auto* param = new CCaptureParam;
            param->GetWritableInfo().SetMax(1.0);
            Model().AddCaptureParam(id, param, nullptr, true);
        }
        Model().AddCurve("curve",
                         new Zorvik::DataModel::Objects::CCaptureCurve(new Zorvik::Math::CConstantFunction(0.5)),
                         nullptr, true);
    }
    ~ModelDragDrop() override { host.Unload(); }

    Zorvik::AppEngine::ISkinModel& Model() { return host.GetSkinData().GetModel(); }
    Zorvik::DataModel::Objects::ICaptureParam& Param(const char* id)
    {
        return *host.GetSkinData().GetModel().GetObjects()->GetParam(id, false);
    }
    bool BuildPair(const std::string& source, const std::string& target)
    {
        return Build("<SKIN><ROW><WIDGET id=\"src\" width=\"50\" height=\"50\" mouse_sensitive=\"true\" " + source +
                     "/><WIDGET id=\"dst\" width=\"50\" height=\"50\" mouse_sensitive=\"true\" " + target +
                     "/></ROW></SKIN>");
    }
    // Drags from the widget at x = from (the source) onto the one at x = to (the target); keys
    // 0x0008 (control, held to the release) asks for a copy.
    void Drag(unsigned keys = 0, int from = 25, int to = 76)
    {
        driver.QueueDragMove(to - 1, 25, 0x0001 | keys);
        driver.QueueDragMove(to, 25, 0x0001 | keys);
        driver.QueueDragRelease(to, 25, keys);
        driver.MoveMouse(from, 25);
        driver.PressButton(CHeadlessDriver::kLeft);
        driver.MoveMouse(from + 15, 25);
        driver.PumpUntilIdle();
        driver.ReleaseButton(CHeadlessDriver::kLeft);
        driver.PumpUntilIdle();
        // The next press is no double click.
        driver.AdvanceClock(1000);
    }
};

// Files dragged in from another program: a file list and a left button held until the release.
class CDroppedFiles final : public Platform::IDataObject, public Platform::IDropSource {
public:
    explicit CDroppedFiles(const std::vector<std::string>& files)
    {
        std::string uris;
        for (const std::string& file : files)
            uris += "file://" + file + "\r\n";
        m_block = Platform::BuildDropFilesFromUriList(uris.c_str(), uris.size());
    }
    Platform::HRESULT GetData(Platform::UINT format, std::vector<Platform::BYTE>& data) override
    {
        if (QueryGetData(format) != Platform::S_OK)
            return Platform::DV_E_FORMATETC;
        data = m_block;
        return Platform::S_OK;
    }
    Platform::HRESULT QueryGetData(Platform::UINT format) override
    {
        return format == FileListFormat() ? Platform::S_OK : Platform::DV_E_FORMATETC;
    }
    Platform::HRESULT SetData(Platform::UINT, const void*, std::size_t) override { return Platform::E_FAIL; }
    std::vector<Platform::UINT> EnumFormats() override { return {FileListFormat()}; }
    Platform::HRESULT QueryContinueDrag(Platform::BOOL escapePressed, Platform::DWORD keyState) override
    {
        if (escapePressed)
            return Platform::DRAGDROP_S_CANCEL;
        return (keyState & Platform::MK_LBUTTON) != 0 ? Platform::S_OK : Platform::DRAGDROP_S_DROP;
    }
    Platform::HRESULT GiveFeedback(Platform::DWORD) override { return Platform::DRAGDROP_S_USEDEFAULTCURSORS; }

private:
    static Platform::UINT FileListFormat()
    {
        return Zorvik::System::CClipboard::GetFormatNumber(Zorvik::Win32::GetFileDropClipboardFormatName());
    }
    std::vector<Platform::BYTE> m_block;
};

// The third id takes the third entry of every other list, although the second id is empty; a
// move resets the moved objects, a copy keeps them.
TEST_F(ModelDragDrop, ListsGoByPositionAndAMoveResetsTheSource)
{
    ASSERT_TRUE(BuildPair(R"(drag_source_ids="a;;c" drag_applicative_types="x;y;eq")",
                          R"(drop_target_ids="b" drop_applicative_types="eq")"));
    Param("a").SetValue(0.25);
    Param("c").SetValue(0.75);
    Drag(0x0008);
    EXPECT_EQ(Param("b").GetValue(), 0.75);
    EXPECT_EQ(Param("c").GetValue(), 0.75) << "a copy keeps the source";
    Param("b").SetValue(0.0);
    Drag();
    EXPECT_EQ(Param("b").GetValue(), 0.75);
    EXPECT_EQ(Param("c").GetValue(), 0.0) << "a move resets the source";
    EXPECT_EQ(Param("a").GetValue(), 0.0);
}

// "drag_operations" tokens are lower-cased and must be whole words: a plain drag moves when move
// is allowed, else copies; link is nothing the target takes, and no operation starts no drag.
TEST_F(ModelDragDrop, DragOperationsChooseWhatAPlainDragDoes)
{
    struct Row {
        const char* operations;
        double target;
        double source;
    } rows[] = {
        {"Copy;MOVE", 0.5, 0.0}, {"copy; move", 0.5, 0.5}, {"LINK", 0.0, 0.5}, {"none", 0.0, 0.5},
    };
    const std::string widget = R"(<WIDGET width="50" height="50" mouse_sensitive="true" )";
    std::string skin = "<SKIN><ROW>";
    for (const Row& row : rows)
        skin += widget + R"(drag_source_ids="c" drag_operations=")" + row.operations + "\"/>";
    ASSERT_TRUE(Build(skin + widget + R"(drop_target_ids="b"/></ROW></SKIN>)"));
    int from = 25;
    for (const Row& row : rows) {
        Param("b").SetValue(0.0);
        Param("c").SetValue(0.5);
        Drag(0, from, 225);
        EXPECT_EQ(Param("b").GetValue(), row.target) << row.operations;
        EXPECT_EQ(Param("c").GetValue(), row.source) << row.operations;
        from += 50;
    }
}

// The source's ".dragging" is 1 only while the drag is under way, and the target's capture
// begins and ends once around the drop.
TEST_F(ModelDragDrop, TheDragIsSeenWhileUnderWay)
{
    ASSERT_TRUE(BuildPair(R"(drag_source_ids="c")", R"(drop_target_ids="b")"));
    Zorvik::DataModel::Objects::IConstCaptureParam* dragging =
        host.GetSkinData().GetModel().GetObjects()->GetConstParam("src.dragging", false);
    ASSERT_NE(dragging, nullptr);
    std::string seen;
    struct CRecord : Zorvik::Core::ICommand {
        CRecord(std::string& seen, Zorvik::DataModel::Objects::IConstCaptureParam& param) : seen(seen), param(param) {}
        bool Execute() override { return seen += std::to_string(static_cast<int>(param.GetValue())), true; }
        std::string& seen;
        Zorvik::DataModel::Objects::IConstCaptureParam& param;
    } record(seen, *dragging);
    dragging->GetValueChangedEvent()->AddListener(&record);
    Param("c").SetValue(0.5);
    Drag();
    dragging->GetValueChangedEvent()->RemoveListener(&record);
    EXPECT_EQ(seen, "10");
    EXPECT_EQ(Param("b").GetValue(), 0.5);
}

// A curve lands on no parameter: the target refuses it and the curve stays.
TEST_F(ModelDragDrop, ADragLandsOnlyOnObjectsOfItsKind)
{
    ASSERT_TRUE(BuildPair(R"(drag_source_ids="curve")", R"(drop_target_ids="b")"));
    Param("b").SetValue(0.25);
    Drag();
    EXPECT_EQ(Param("b").GetValue(), 0.25);
}

// Files land only on a target with file types, copied: the first file is loaded into the object,
// its path relative to the root holding it (letter case aside) and its name go to the strings.
TEST_F(ModelDragDrop, DroppedFilesLandOnTargetsWithFileTypes)
{
    for (const char* id : {"name", "path"})
        Model().AddString(id, new Zorvik::DataModel::Objects::CCaptureString, nullptr, true);
    const std::string folder = driver.GetHomeFolder() + "/Kits";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/Warm.xml")
        << R"(<?xml version="1.0" encoding="UTF-8"?>)" "\n"
        << R"(<Export data_type="{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}" content="0.75"/>)" "\n";
    std::ofstream(folder + "/Cold.xml") << "not a document";
    std::string root = folder;
    for (char& c : root)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ASSERT_TRUE(BuildPair(R"(drop_target_ids="b")",
                          R"(drop_target_ids="b" drop_file_types="*.wav,*.xml" dropped_file_name_string_ids="name" )"
                          R"(dropped_file_path_string_ids="path" dropped_file_root_paths="/nowhere,)" +
                              root + "\""));
    struct Row {
        int x;
        Platform::DWORD effect;
        double value;
    } rows[] = {
        {25, Platform::DROPEFFECT_NONE, 0.0},
        {75, Platform::DROPEFFECT_COPY, 0.75},
    };
    for (const Row& row : rows) {
        CDroppedFiles files({folder + "/Warm.xml", folder + "/Cold.xml"});
        driver.QueueDragMove(row.x, 25);
        driver.QueueDragRelease(row.x, 25);
        Platform::DWORD effect = Platform::DROPEFFECT_NONE;
        Platform::DoDragDrop(&files, &files, Platform::DROPEFFECT_COPY | Platform::DROPEFFECT_MOVE, &effect);
        EXPECT_EQ(effect, row.effect) << row.x;
        EXPECT_EQ(Param("b").GetValue(), row.value) << row.x;
    }
    auto* objects = Model().GetObjects();
    EXPECT_STREQ(objects->GetString("path", false)->GetValue(), "Warm.xml");
    EXPECT_STREQ(objects->GetString("name", false)->GetValue(), "Warm");
}

// A dropped file that is not the target's document is refused without touching the object: no
// edit gesture begins (a host would record it as automation) and the value stays.
TEST_F(ModelDragDrop, ARefusedFileDropStartsNoGesture)
{
    const std::string folder = driver.GetHomeFolder() + "/Kits";
    std::filesystem::create_directories(folder);
    struct Row {
        const char* text;
        Platform::DWORD effect;
        const char* shows;
    } rows[] = {
        {"<x/>", Platform::DROPEFFECT_NONE, "another program's XML"},
        {R"(<Export data_type="{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}" content="loud"/>)", Platform::DROPEFFECT_NONE,
         "a value that is no number"},
        {R"(<Export data_type="{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}" content="0.75"/>)", Platform::DROPEFFECT_COPY,
         "a document of the parameter"},
    };
    ASSERT_TRUE(BuildPair("", R"(drop_target_ids="b" drop_file_types="*.xml")"));
    for (const Row& row : rows) {
        Param("b").SetValue(0.25);
        std::ofstream(folder + "/Drop.xml") << row.text;
        CNotificationCounter begins;
        CNotificationCounter ends;
        Param("b").GetBeginCaptureEvent()->AddListener(&begins);
        Param("b").GetEndCaptureEvent()->AddListener(&ends);
        CDroppedFiles files({folder + "/Drop.xml"});
        driver.QueueDragMove(75, 25);
        driver.QueueDragRelease(75, 25);
        Platform::DWORD effect = Platform::DROPEFFECT_NONE;
        Platform::DoDragDrop(&files, &files, Platform::DROPEFFECT_COPY, &effect);
        Param("b").GetBeginCaptureEvent()->RemoveListener(&begins);
        Param("b").GetEndCaptureEvent()->RemoveListener(&ends);
        const bool accepted = row.effect != Platform::DROPEFFECT_NONE;
        EXPECT_EQ(effect, row.effect) << row.shows;
        EXPECT_EQ(Param("b").GetValue(), accepted ? 0.75 : 0.25) << row.shows;
        EXPECT_EQ(begins.count, accepted ? 1 : 0) << row.shows;
        EXPECT_EQ(ends.count, begins.count) << row.shows;
    }
}

// Every usable id is connected; the others are reported and fail the build.
TEST_F(ModelDragDrop, IdsThatCannotServeAreReported)
{
    EXPECT_FALSE(BuildPair(R"(drag_source_ids=";")", R"(drop_target_ids="b;missing")"));
    EXPECT_TRUE(Logged(Zorvik::Core::kMessageError, "missing: Unknown identifier (object does not exist)."));
}

} // namespace
