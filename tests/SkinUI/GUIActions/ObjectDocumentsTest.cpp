/*
 * Checks how an object's value is saved as an XML document and read back, using the gain parameter
 * of the shared fixture. Saving writes the types, the value and the metadata. Loading goes through
 * CObjectFileLoader, which offers the file to the object's own loader if there is one, and
 * otherwise checks the document's types and sets the value inside an edit gesture. The tests
 * compare the value, the text of the file or the order of events.
 */
#include "SkinUI/GUIActions/CObjectActionFixture.h"

#include "Zorvik/DataModel/IFileLoader.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CObjectFileLoader.h"
#include "Zorvik/SkinEngine/UI/GUIActions/ObjectDocuments.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace {

using namespace Zorvik::AppEngine::GUIActions;

class ObjectDocumentsTest : public CObjectActionFixture {
protected:
    // A fresh loader for each call, so that no type or object carries over from an earlier load.
    bool Load(const std::string& file, const char* applicativeType = "eq")
    {
        CObjectFileLoader loader;
        loader.SetApplicativeType(applicativeType);
        loader.SetObject(&GainObject());
        loader.SetAliveParam(alive);
        return loader.LoadFile(file.c_str());
    }
};

TEST_F(ObjectDocumentsTest, TheDocumentNamesItsTypesBeforeTheObject)
{
    gainMetadata.AddParam("persistent", 1);
    gain->SetValue(0.25);
    const std::string file = Home("gain.xml");
    ASSERT_TRUE(SaveObjectToFile(GainObject(), file.c_str(), "eq", ""));
    EXPECT_EQ(Read(file), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
                              "<Export applicative_type=\"eq\" data_type=\"" + paramType + "\" content=\"0.25\">\n" +
                              "    <content.meta persistent=\"1\"/>\n</Export>\n");
    // The value is moved away first, so that reading 0.25 again proves that the load changed it.
    // Both numbers have an exact binary form and can be compared with ==.
    gain->SetValue(0.75);
    EXPECT_TRUE(Load(file));
    EXPECT_EQ(gain->GetValue(), 0.25);
}

// A document loads where both its types match; a missing type matches anything, and so does a
// loader without applicative type. A refused document leaves the value as it was.
TEST_F(ObjectDocumentsTest, DocumentsLoadOnlyWhereTheirTypesMatch)
{
    // A data type other than the parameter's: its row is refused although the applicative type
    // matches.
    const char* curveType = "{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}";
    struct Row {
        std::string text;
        const char* loaderType;
        bool loads;
        const char* shows;
    } rows[] = {
        {Document("Preset", "eq", paramType, "0.25"), "eq", true, "any root element"},
        {Document("Export", nullptr, paramType, "0.25"), "eq", true, "no applicative type"},
        {Document("Export", "other", nullptr, "0.25"), "", true, "a loader of any applicative type"},
        {Document("Export", "eq", curveType, "0.25"), "eq", false, "a curve document"},
        {Document("Export", "EQ", paramType, "0.25"), "eq", false, "another applicative type"},
        {"<?xml version=\"1.0\"?><Export content=\"0.2", "eq", false, "a damaged file"},
        {"", "eq", false, "an empty file"},
        {"<?xml version=\"1.0\"?><Export applicative_type=\"eq\"/>", "eq", false, "no value"},
    };
    for (const Row& row : rows) {
        // 0.5 is in none of the documents, so a refused load shows as 0.5 and an accepted one as
        // 0.25.
        gain->SetValue(0.5);
        EXPECT_EQ(Load(Write("doc.xml", row.text), row.loaderType), row.loads) << row.shows;
        EXPECT_EQ(gain->GetValue(), row.loads ? 0.25 : 0.5) << row.shows;
    }
    EXPECT_FALSE(Load(Home("missing.xml")));
    // The document names no types that could mismatch, so the missing object alone makes this load
    // fail.
    CObjectFileLoader loader;
    EXPECT_FALSE(loader.LoadFile(Write("doc.xml", Document("Export", nullptr, nullptr, "0.25")).c_str()))
        << "no object";
}

TEST_F(ObjectDocumentsTest, AFileOverTheSizeLimitIsNotRead)
{
    const std::string file = Write("big.xml", Document("Export", nullptr, nullptr, "0.25"));
    // The document is valid as written; the resize pads it with zero bytes to one byte past the
    // limit.
    std::filesystem::resize_file(file, CObjectFileLoader::maxDocumentSize + 1);
    EXPECT_FALSE(Load(file));
    EXPECT_EQ(gain->GetValue(), 0.5);
}

// The value changes inside the object's edit gesture, with "alive" at 0 meanwhile; an "alive"
// at 0 is left alone.
TEST_F(ObjectDocumentsTest, AliveIsZeroWhileTheValueIsRead)
{
    const std::string file = Write("doc.xml", Document("Export", "eq", paramType, "0.25"));
    events.Listen(gain->GetBeginCaptureEvent(), "[");
    events.Listen(gain->GetEndCaptureEvent(), "]");
    // Drops what was logged so far, so that the next take holds the load's events alone.
    events.Take();
    ASSERT_TRUE(Load(file));
    // The first "alive" is the drop to 0 and the second the return to its former value, on either
    // side of the change of gain.
    EXPECT_EQ(events.Take(), "[ alive gain alive ]");
    alive->SetValue(0.0);
    events.Take();
    ASSERT_TRUE(Load(Write("doc.xml", Document("Export", "eq", paramType, "0.75"))));
    EXPECT_EQ(events.Take(), "[ gain ]");
}

TEST_F(ObjectDocumentsTest, AnObjectsOwnLoaderComesFirst)
{
    // Wraps the gain object: it answers the request for a file loader itself and passes other
    // interfaces on to the inner object, so the value can still be reached through the wrapper.
    struct COwnLoader : Zorvik::Runtime::IDynamicObject, Zorvik::DataModel::IFileLoader {
        explicit COwnLoader(Zorvik::Runtime::IDynamicObject& inner) : inner(inner) {}
        const void* GetInterface(const char* guid) const override { return inner.GetInterface(guid); }
        void* GetInterface(const char* guid) override
        {
            if (std::strcmp(guid, Zorvik::DataModel::IFileLoader::InterfaceGUID) == 0)
                return static_cast<Zorvik::DataModel::IFileLoader*>(this);
            return inner.GetInterface(guid);
        }
        // The comma operator counts the call before it returns the answer set by the test, so
        // refused calls are counted too.
        bool LoadFile(const char*) override { return ++loads, accepts; }
        Zorvik::Runtime::IDynamicObject& inner;
        bool accepts = true;
        int loads = 0;
    } own(GainObject());
    CObjectFileLoader loader;
    loader.SetObject(&own);
    // The text is not XML, so this success can only come from the object's own loader.
    EXPECT_TRUE(loader.LoadFile(Write("own.format", "not XML").c_str()));
    EXPECT_EQ(own.loads, 1);
    own.accepts = false;
    EXPECT_TRUE(loader.LoadFile(Write("doc.xml", Document("Export", nullptr, paramType, "0.25")).c_str()))
        << "a file its own loader refuses is read as a document";
    EXPECT_EQ(gain->GetValue(), 0.25);
    EXPECT_EQ(own.loads, 2);
}

// A value the policy keeps out of the file: the document holds the types and the metadata, and
// the save succeeds. A document that cannot be built leaves the previous file alone.
TEST_F(ObjectDocumentsTest, SavesFollowThePolicyAndNeverLeaveHalfAFile)
{
    gainMetadata.AddParam("persistent", 0);
    const std::string file = Home("gain.xml");
    // With "persistent" at 0 the content attribute is left out, while an empty applicative type is
    // still written as an empty attribute.
    ASSERT_TRUE(SaveObjectToFile(GainObject(), file.c_str(), "", "Preset"));
    EXPECT_EQ(Read(file), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
                              "<Export applicative_type=\"\" data_type=\"" + paramType + "\">\n" +
                              "    <content.meta persistent=\"0\"/>\n</Export>\n");
    const std::string before = Read(file);
    // The failing save goes to the same path as the good one, so a save that opened the file
    // before building the document would show up as a changed or emptied file.
    EXPECT_FALSE(SaveObjectToFile(*model.GetObjects()->GetObject("run"), file.c_str(), "eq", ""))
        << "an action has no value to write";
    EXPECT_EQ(Read(file), before);
}

} // namespace
