/*
 * Checks copying serializable objects to a clipboard as XML text and pasting them, either into an
 * existing object or as a newly created one. A copy is filed under a format name made of a context
 * name and a data type, and a paste takes the first format in the clipboard's order that matches
 * both. A typed copy also records the object's class, from which a registered factory can create a
 * new object. Some tests use an in-memory clipboard whose blocks can be padded; the others use the
 * system clipboard class over a headless driver that can act as if another program held the
 * clipboard.
 */
#include "Zorvik/Runtime/CObjectsFactory.h"
#include "Zorvik/Runtime/IObjectFactory.h"
#include "Zorvik/Serialization/CObjectClipboard.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/System/CClipboard.h"
#include "Zorvik/System/IClipboard.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using Zorvik::Serialization::CObjectClipboard;
using Zorvik::Serialization::IReadDataStream;
using Zorvik::Serialization::ITypeSerializable;
using Zorvik::Serialization::IWriteDataStream;

namespace {

const char* const PieceClass = "{A4DF3AE3-ED5B-4804-9290-FDBC9350A708}";
const char* const PieceInterface = "{5B1D0E7C-3C5E-4C7B-9E3F-1F2A7D0C9B11}";
// No factory is registered for this interface, so a request for it must fail even though the class
// itself is known.
const char* const OtherInterface = "{0C4D5E6F-7A8B-4C9D-8E0F-112233445566}";

// A serializable object with one integer value "a".
class CPiece : public virtual ITypeSerializable {
public:
    bool SerializeTo(IWriteDataStream& stream) const override { return stream.WriteInt32("a", a); }
    // Fails when "a" is missing, which is how a paste from an empty Data element comes to answer
    // false.
    bool DeSerializeFrom(const IReadDataStream& stream) override { return stream.ReadInt32("a", &a); }
    const char* GetTypeGUID() const override { return PieceClass; }

    int a = 1;
};

class CPieceFactory : public Zorvik::Runtime::IObjectFactory {
public:
    void* Create(const char* classGUID, const char* interfaceGUID) override
    {
        if (std::strcmp(classGUID, PieceClass) != 0 || std::strcmp(interfaceGUID, PieceInterface) != 0)
            return nullptr;
        // The caller gets a void pointer and must cast it back to exactly this type. With the
        // virtual base, the address of the interface part may differ from that of the CPiece, so
        // returning the plain object pointer would break that cast. The new object belongs to the
        // caller.
        return static_cast<ITypeSerializable*>(new CPiece);
    }
};

// Runs while the program's static objects are set up, before the tests start. The factory is a
// local static because the registration keeps using its address after the lambda has returned.
const bool pieceRegistered = [] {
    static CPieceFactory factory;
    return Zorvik::Runtime::RegisterObjectFactory(PieceClass, PieceInterface, &factory);
}();

// Owns a copy of the bytes, so a buffer handed out stays valid after the clipboard is cleared or
// written again.
class CBytes : public Zorvik::Core::IConstBuffer {
public:
    explicit CBytes(std::vector<char> bytes) : m_bytes(std::move(bytes)) {}
    const void* GetData() override { return m_bytes.data(); }
    std::size_t GetSize() override { return m_bytes.size(); }

private:
    std::vector<char> m_bytes;
};

class CNamesIterator : public Zorvik::Containers::IConstValueIterator<const char*> {
public:
    // Starts at the end, so a user has to call MoveToBegin first. The index is taken from m_names
    // because the parameter has been moved from by then, which requires m_names to be declared
    // before m_index.
    explicit CNamesIterator(std::vector<std::string> names) : m_names(std::move(names)), m_index(m_names.size()) {}
    bool IsAtEnd() const override { return m_index >= m_names.size(); }
    void MoveToEnd() override { m_index = m_names.size(); }
    void MoveToBegin() override { m_index = 0; }
    void MoveNext() override { ++m_index; }
    // Must not be called at the end. The returned pointer is valid only as long as this iterator
    // lives.
    const char* GetValue() const override { return m_names[m_index].c_str(); }

private:
    std::vector<std::string> m_names;
    std::size_t m_index;
};

// A clipboard in memory; blocks can be given slack as the system's blocks have.
class CMemoryClipboard : public Zorvik::System::IClipboard {
public:
    bool Clear() override
    {
        m_formats.clear();
        ++m_sequence;
        return true;
    }

    bool SetData(const void* data, int size, const char* format) override
    {
        const auto* bytes = static_cast<const char*>(data);
        std::vector<char> block(bytes, bytes + size);
        // The padding is 'x' and not zero, so a reader that runs past the text's own terminator
        // meets garbage and does not get away with it.
        block.resize(block.size() + slack, 'x');
        // Blocks are appended, so the formats iterator reports them in the order in which they
        // were set.
        m_formats.emplace_back(format, std::move(block));
        ++m_sequence;
        return true;
    }

    bool IsFormatAvailable(const char* format) override { return Find(format) != nullptr; }
    std::uint32_t GetSequenceNumber() override { return m_sequence; }

    Zorvik::Core::IConstBuffer* GetData(const char* format) override
    {
        const std::vector<char>* block = Find(format);
        // Null tells the caller that the format is absent. Otherwise the new buffer is the
        // caller's to delete.
        return block != nullptr ? new CBytes(*block) : nullptr;
    }

    Zorvik::Containers::IConstValueIterator<const char*>* BuildFormatsIterator() override
    {
        std::vector<std::string> names;
        for (const auto& [name, block] : m_formats)
            names.push_back(name);
        return new CNamesIterator(names);
    }

    std::string Text(const char* format)
    {
        const std::vector<char>* block = Find(format);
        // Cuts the padding off again, which gives the original bytes only if slack has not changed
        // since the block was set.
        return block != nullptr ? std::string(block->data(), block->size() - slack) : std::string();
    }

    // Extra bytes added to each block by SetData. It has to be set before anything is copied.
    std::size_t slack = 0;

private:
    const std::vector<char>* Find(const char* format)
    {
        for (const auto& [name, block] : m_formats)
            if (name == format)
                return &block;
        // The pointers returned here last only until m_formats changes.
        return nullptr;
    }

    std::vector<std::pair<std::string, std::vector<char>>> m_formats;
    std::uint32_t m_sequence = 1;
};

std::string FormatName(const char* dataType, const char* name)
{
    Zorvik::Core::CCharString formatName;
    CObjectClipboard::BuildFormatName(dataType, name, formatName);
    // Returned as a std::string, because the buffer inside formatName ends with this function.
    return formatName.GetString();
}

// The object clipboard over the system clipboard of a headless test process.
struct CSystemObjectClipboard {
    // The order of these members matters: the driver is built before the clipboard that works on
    // it, the object clipboard last because it takes the clipboard's address, and they are
    // destroyed in reverse.
    Platform::Headless::CHeadlessDriver driver;
    Zorvik::System::CClipboard clipboard;
    CObjectClipboard objects {&clipboard};

    std::string Text(const char* format)
    {
        std::unique_ptr<Zorvik::Core::IConstBuffer> data(clipboard.GetData(format));
        // Built with an explicit size, so zeros inside the data and the terminating one are kept.
        return data != nullptr ? std::string(static_cast<const char*>(data->GetData()), data->GetSize()) : std::string();
    }

    // What a typed object pasted as a new object says it is; empty when nothing was made.
    std::string PasteNewClass(const char* name)
    {
        // The cast mirrors the one in CPieceFactory::Create, and the unique_ptr takes over the new
        // object.
        std::unique_ptr<ITypeSerializable> pasted(static_cast<ITypeSerializable*>(objects.PasteNewObject(PieceInterface, name)));
        return pasted != nullptr ? pasted->GetTypeGUID() : "";
    }
};

} // namespace

TEST(CObjectClipboard, FormatNameJoinsContextAndDataType)
{
    EXPECT_EQ(FormatName(PieceClass, "PluginName"), std::string("_TarnwickAudio_-[PluginName]-") + PieceClass);
}

TEST(CObjectClipboard, TypedCopyIsCompactXmlWithItsClassAndAZero)
{
    ASSERT_TRUE(pieceRegistered);
    CMemoryClipboard clipboard;
    CObjectClipboard objects(&clipboard);
    CPiece piece;
    // With no interface given, the copy is filed under the object's own class, which is why the
    // text is looked up under PieceClass.
    ASSERT_TRUE(objects.CopyTypedObject(piece, nullptr, "PluginName"));
    const std::string text = clipboard.Text(FormatName(PieceClass, "PluginName").c_str());
    const std::string expected = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ClipboardData DataType=\"") +
                                 PieceClass + "\"><Data a=\"1\"/></ClipboardData>";
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\0') << "the terminating zero is part of the data";
    EXPECT_EQ(text.substr(0, text.size() - 1), expected);
}

TEST(CObjectClipboard, AvailabilityMatchesNameAndDataTypeOrItsInterface)
{
    CMemoryClipboard clipboard;
    clipboard.SetData("x", 2, "Zorvik::Win32::CF_TEXT");
    // Begins like an object format but has no closing bracket, so it must not count as one.
    clipboard.SetData("x", 2, "_TarnwickAudio_-[NoEnd");
    CObjectClipboard objects(&clipboard);
    EXPECT_FALSE(objects.IsObjectAvailable(nullptr, nullptr)) << "no format of the object kind";

    CPiece piece;
    ASSERT_TRUE(objects.CopyTypedObject(piece, nullptr, "PluginName"));
    struct Case {
        const char* dataType;
        const char* name;
        bool available;
        const char* shows;
    };
    // A null type or name matches anything. The copy is filed under PieceClass, so the
    // PieceInterface row can match only through the factory registration that links the two.
    const Case cases[] = {
        {nullptr, nullptr, true, "anything of the object kind"},
        {nullptr, "PluginName", true, "the context name"},
        {nullptr, "Other", false, "another context name"},
        {PieceClass, nullptr, true, "the class itself"},
        {PieceInterface, "PluginName", true, "an interface the class is registered for"},
        {OtherInterface, nullptr, false, "an interface it is not registered for"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(objects.IsObjectAvailable(c.dataType, c.name), c.available) << c.shows;
}

TEST(CObjectClipboard, PasteReadsTheDataIntoAnExistingObject)
{
    CMemoryClipboard clipboard;
    // After the text's zero come 16 bytes of 'x'. The paste must stop at the zero, or the trailing
    // bytes would spoil the XML.
    clipboard.slack = 16; // the system's blocks may be larger than the text
    CObjectClipboard objects(&clipboard);
    CPiece source;
    // Differs from the 1 that a new CPiece starts with, so the target can only get 42 from the
    // clipboard.
    source.a = 42;
    ASSERT_TRUE(objects.CopyObject(source, "{custom}", "Presets"));
    CPiece target;
    EXPECT_FALSE(objects.PasteObject(target, "{other}", "Presets"));
    EXPECT_TRUE(objects.PasteObject(target, "{custom}", "Presets"));
    EXPECT_EQ(target.a, 42);

    clipboard.Clear();
    // Seven characters and the zero. The format name itself is valid and matches, so the failure
    // must come from the content.
    clipboard.SetData("not xml", 8, FormatName("{custom}", "Presets").c_str());
    EXPECT_FALSE(objects.PasteObject(target, nullptr, nullptr)) << "unparsable data";
}

TEST(CObjectClipboard, PasteNewObjectCreatesTheRecordedClass)
{
    CMemoryClipboard clipboard;
    CObjectClipboard objects(&clipboard);
    EXPECT_FALSE(objects.CanPasteNewObject(PieceInterface, nullptr));
    EXPECT_EQ(objects.PasteNewObject(nullptr, nullptr), nullptr);

    CPiece piece;
    // The interface goes into the format name, while the class recorded in the data still comes
    // from the object. Pasting needs both: the first to find the copy, the second to create the
    // object.
    ASSERT_TRUE(objects.CopyTypedObject(piece, PieceInterface, "Maps")); // filed under the interface
    EXPECT_TRUE(objects.CanPasteNewObject(PieceInterface, "Maps")) << "the recorded class is registered";
    EXPECT_FALSE(objects.CanPasteNewObject(OtherInterface, "Maps"));
    EXPECT_FALSE(objects.CanPasteNewObject(nullptr, "Maps"));

    std::unique_ptr<ITypeSerializable> pasted(
        static_cast<ITypeSerializable*>(objects.PasteNewObject(PieceInterface, "Maps")));
    ASSERT_NE(pasted, nullptr);
    EXPECT_STREQ(pasted->GetTypeGUID(), PieceClass);
    EXPECT_EQ(objects.PasteNewObject(OtherInterface, "Maps"), nullptr);

    // The next copy gets the same format name, and this clipboard returns the first block it
    // finds. Without clearing, the typed copy would still answer.
    objects.Clear();
    ASSERT_TRUE(objects.CopyObject(piece, PieceInterface, "Maps")); // no class recorded
    EXPECT_FALSE(objects.CanPasteNewObject(PieceInterface, "Maps"));
    EXPECT_EQ(objects.PasteNewObject(PieceInterface, "Maps"), nullptr);
}

// Whatever another program left under the object format, a paste answers false or null and
// reads nothing beyond the block.
TEST(CObjectClipboard, DamagedDataPastesNothing)
{
    CSystemObjectClipboard system;
    CPiece piece;
    ASSERT_TRUE(system.objects.CopyTypedObject(piece, PieceInterface, "Maps"));
    const std::string format = FormatName(PieceInterface, "Maps");
    const std::string copied = system.Text(format.c_str());
    // Makes sure there is text to work with, since the code below halves this size and also
    // subtracts 1 from it.
    ASSERT_GT(copied.size(), 1u);
    // Left open on purpose: each row that uses it adds its own ending.
    const std::string root = std::string("<?xml version=\"1.0\"?><ClipboardData DataType=\"") + PieceClass + "\"";
    struct Row {
        std::string bytes;
        bool recordsItsClass; // a new object is made all the same: its content is not read
        const char* shows;
    };
    // Several rows hold zeros inside the bytes, so their lengths are given explicitly; a string
    // built from the bare literal would end at the first zero. In the binary row, three bytes and
    // the 16 characters of the tag make 19.
    const Row rows[] = {
        {std::string("not xml", 8), false, "text that is not XML"},
        {copied.substr(0, copied.size() / 2), false, "a copy cut in half, without its zero"},
        {std::string(1, '\0'), false, "an empty text"},
        {std::string("\x01\x02\0<ClipboardData/>", 19), false, "binary bytes: the text ends at the first zero"},
        {root + "/>" + '\0', true, "no Data element"},
        {root + "><Data/></ClipboardData>" + '\0', true, "Data lacks the value the object reads"},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(system.clipboard.Clear());
        ASSERT_TRUE(system.clipboard.SetData(row.bytes.data(), static_cast<int>(row.bytes.size()), format.c_str()));
        // Availability is decided by the format name alone, so damaged content still counts as
        // available. Only the calls that read the data can notice it.
        ASSERT_TRUE(system.objects.IsObjectAvailable(PieceInterface, "Maps")) << row.shows;
        CPiece target;
        EXPECT_FALSE(system.objects.PasteObject(target, PieceInterface, "Maps")) << row.shows;
        // In the last two rows the class can still be read, so a new object is made although
        // PasteObject failed. The question asked next must agree with what was made here.
        EXPECT_EQ(system.PasteNewClass("Maps"), row.recordsItsClass ? PieceClass : "") << row.shows;
        EXPECT_EQ(system.objects.CanPasteNewObject(PieceInterface, "Maps"), row.recordsItsClass) << row.shows;
    }

    // A sound copy that lost its terminating zero is still read, up to the end of its block.
    ASSERT_TRUE(system.clipboard.Clear());
    // One byte less than was copied, so there is no zero to stop at and the size of the block has
    // to limit the read.
    ASSERT_TRUE(system.clipboard.SetData(copied.data(), static_cast<int>(copied.size() - 1), format.c_str()));
    CPiece target;
    // The copied value equals the default of 1, so the target starts from 0 to show that the paste
    // wrote it.
    target.a = 0;
    EXPECT_TRUE(system.objects.PasteObject(target, PieceInterface, "Maps"));
    EXPECT_EQ(target.a, 1);
}

// With several object formats on the clipboard, the first one in the clipboard's order that
// matches the name and type decides; other formats are passed over.
TEST(CObjectClipboard, TheFirstMatchingFormatInTheClipboardsOrderWins)
{
    CSystemObjectClipboard system;
    CPiece presets;
    presets.a = 1;
    CPiece maps;
    maps.a = 2;
    // Gives the pasted value, or -1 if the paste failed. A result of 0 would mean a paste that
    // claimed success without reading anything.
    auto pasted = [&](const char* name) {
        CPiece target;
        target.a = 0;
        return system.objects.PasteObject(target, "{custom}", name) ? target.a : -1;
    };
    // An ordinary text format in first place, which every search for an object has to skip.
    ASSERT_TRUE(system.clipboard.SetData("text", 5, "Zorvik::Win32::CF_TEXT"));
    ASSERT_TRUE(system.objects.CopyObject(presets, "{custom}", "Presets"));
    ASSERT_TRUE(system.objects.CopyObject(maps, "{custom}", "Maps"));
    EXPECT_EQ(pasted(nullptr), 1) << "any name: the first object format";
    EXPECT_EQ(pasted("Maps"), 2) << "a name passes over the formats of other names";
    // Presets is copied again after Maps. If it moved to the end, a paste for any name would give
    // 2 from Maps and not 3.
    presets.a = 3;
    ASSERT_TRUE(system.objects.CopyObject(presets, "{custom}", "Presets"));
    EXPECT_EQ(pasted(nullptr), 3) << "copied again, a format keeps its place";

    ASSERT_TRUE(system.objects.Clear());
    ASSERT_TRUE(system.objects.CopyObject(maps, "{custom}", "Maps"));
    ASSERT_TRUE(system.objects.CopyObject(presets, "{custom}", "Presets"));
    EXPECT_EQ(pasted(nullptr), 2);

    // A new object comes from the first format that serves the interface, and the question
    // whether one can be made gives the same answer.
    CPiece piece;
    ASSERT_TRUE(system.objects.Clear());
    ASSERT_TRUE(system.objects.CopyObject(piece, PieceInterface, "Untyped")); // records no class
    ASSERT_TRUE(system.objects.CopyTypedObject(piece, nullptr, "Typed"));     // filed under its class
    // The untyped copy comes first and matches the interface, but it names no class that could be
    // created. The search ends there and does not go on to the typed copy, so nothing is made
    // until the name "Typed" is asked for.
    EXPECT_EQ(system.PasteNewClass(nullptr), "");
    EXPECT_FALSE(system.objects.CanPasteNewObject(PieceInterface, nullptr));
    EXPECT_EQ(system.PasteNewClass("Typed"), PieceClass);
    EXPECT_TRUE(system.objects.CanPasteNewObject(PieceInterface, "Typed"));

    ASSERT_TRUE(system.objects.Clear());
    ASSERT_TRUE(system.objects.CopyTypedObject(piece, nullptr, "Typed"));
    ASSERT_TRUE(system.objects.CopyObject(piece, PieceInterface, "Untyped"));
    // With the order reversed, the typed copy is found first. It is filed under its class and
    // matches the interface through the registration.
    EXPECT_EQ(system.PasteNewClass(nullptr), PieceClass);
    EXPECT_TRUE(system.objects.CanPasteNewObject(PieceInterface, nullptr));
}

TEST(CObjectClipboard, AClipboardHeldByAnotherProgramCopiesAndPastesNothing)
{
    CSystemObjectClipboard system;
    CPiece piece;
    ASSERT_TRUE(system.objects.CopyTypedObject(piece, PieceInterface, "Maps"));
    // Held only after a successful copy, so the failures below cannot be blamed on an empty
    // clipboard.
    system.driver.GetClipboard().SetHeldByOtherProgram(true);
    CPiece target;
    EXPECT_FALSE(system.objects.CopyObject(piece, "{custom}", "Presets"));
    EXPECT_FALSE(system.objects.IsObjectAvailable(nullptr, nullptr));
    EXPECT_FALSE(system.objects.PasteObject(target, PieceInterface, "Maps"));
    EXPECT_EQ(system.PasteNewClass("Maps"), "");
    EXPECT_FALSE(system.objects.CanPasteNewObject(PieceInterface, "Maps"));
    EXPECT_FALSE(system.objects.Clear());

    // Once released, the clipboard must show its earlier state: the first copy still there, and no
    // trace of the one that failed.
    system.driver.GetClipboard().SetHeldByOtherProgram(false);
    EXPECT_TRUE(system.objects.IsObjectAvailable(PieceInterface, "Maps")) << "the failed clear changed nothing";
    EXPECT_FALSE(system.objects.IsObjectAvailable(nullptr, "Presets")) << "the failed copy left nothing";
    EXPECT_TRUE(system.objects.PasteObject(target, PieceInterface, "Maps"));
}
