/*
 * Drives CObjectFileDataReceiver with dropped file lists on the clipboard, first asking whether it
 * would take a list and then letting it load one. The helper empties the shared clipboard before
 * filling it, so a list lasts only until the next call. The pattern test names files it never
 * creates, as acceptance there rests on the name; the load test writes two documents and watches
 * the parameter and the two strings the receiver fills.
 */
#include "SkinUI/GUIActions/CObjectActionFixture.h"

#include "Platform/DragDrop/DropFiles.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/SkinEngine/UI/CObjectFileDataReceiver.h"
#include "Zorvik/System/CClipboard.h"
#include "Zorvik/Win32/ClipboardFormatNames.h"

#include <string>
#include <vector>

namespace {

using Zorvik::AppEngine::CObjectFileDataReceiver;

class ObjectFileDataReceiverTest : public CObjectActionFixture {
protected:
    // The files as a dropped file list on the clipboard.
    static Zorvik::System::IClipboard& Drop(const std::vector<std::string>& files)
    {
        std::string uris;
        for (const std::string& file : files)
            uris += "file://" + file + "\r\n";
        const std::vector<std::uint8_t> block = Platform::BuildDropFilesFromUriList(uris.c_str(), uris.size());
        Zorvik::System::IClipboard& clipboard = *Zorvik::System::GetClipboard();
        clipboard.Clear();
        clipboard.SetData(block.data(), static_cast<int>(block.size()), Zorvik::Win32::GetFileDropClipboardFormatName());
        return clipboard;
    }
};

// The pattern made from the dropped file's extension must be one of the items exactly.
TEST_F(ObjectFileDataReceiverTest, TheFirstFilesExtensionMustBeListedExactly)
{
    // "/x/A.WAV" yields "*.WAV", which is not "*.wav", and the blank in "*.aif, *.wav" stays part
    // of the second item. A name without extension yields "*".
    struct Row {
        const char* patterns;
        const char* file;
        bool accepted;
    } rows[] = {
        {"", "/x/A.WAV", true},          {"*.*", "/x/A.WAV", true},      {"*.wav", "/x/A.WAV", false},
        {"*.wav", "/x/a.wav", true},     {"*.aif,*.wav", "/x/a.wav", true}, {"*.aif, *.wav", "/x/a.wav", false},
        {"*", "/x/noext", true},         {"*.wav", "/x/noext", false},
    };
    for (const Row& row : rows) {
        CObjectFileDataReceiver receiver;
        receiver.SetFilePatterns(row.patterns);
        EXPECT_EQ(receiver.IsDataAvailable(Drop({row.file})), row.accepted) << row.patterns << " " << row.file;
    }
    CObjectFileDataReceiver receiver;
    Zorvik::System::GetClipboard()->Clear();
    EXPECT_FALSE(receiver.IsDataAvailable(*Zorvik::System::GetClipboard())) << "no file list";
}

// Only the first file is loaded; the path string gets it relative to the first root holding it
// (letter case aside), the name string its name without extension.
TEST_F(ObjectFileDataReceiverTest, TheFirstFileLoadsAndNamesItsPathAndName)
{
    const std::string first = Write("Kits/Warm.xml", Document("Export", "eq", paramType, "0.25"));
    const std::string second = Write("Kits/Cold.xml", Document("Export", "eq", paramType, "0.75"));
    std::string root = Home("KITS");
    // The root now differs from the files' folder in case only. The cast to unsigned char matters
    // because toupper is undefined for negative values.
    for (char& c : root)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Zorvik::DataModel::Objects::CCaptureString pathString;
    Zorvik::DataModel::Objects::CCaptureString nameString;
    CObjectFileDataReceiver receiver;
    receiver.GetLoader().SetApplicativeType("eq");
    receiver.GetLoader().SetObject(&GainObject());
    receiver.SetRootPaths(("/nowhere," + root).c_str());
    receiver.SetPathString(&pathString);
    receiver.SetNameString(&nameString);
    // A value of 0.75 would mean that a later file in the list had been loaded as well.
    ASSERT_TRUE(receiver.LoadData(Drop({first, second, second})));
    EXPECT_EQ(gain->GetValue(), 0.25);
    EXPECT_STREQ(pathString.GetValue(), "Warm.xml");
    EXPECT_STREQ(nameString.GetValue(), "Warm");

    // The document's type is "eq", so this load must fail and leave both the gain and the earlier
    // name in place.
    receiver.GetLoader().SetApplicativeType("other");
    EXPECT_FALSE(receiver.LoadData(Drop({second})));
    EXPECT_EQ(gain->GetValue(), 0.25);
    EXPECT_STREQ(nameString.GetValue(), "Warm") << "a failed load names nothing";
}

} // namespace
