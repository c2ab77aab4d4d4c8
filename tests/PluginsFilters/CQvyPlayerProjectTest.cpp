/*
 * Writes small project files into temporary folders, loads them and checks the metadata, the
 * settings and the text that explains a refusal. The XML is put together by MakePlugin and
 * MakeProject, and ReplaceInText spoils one detail of a valid document, so that a refused row
 * differs from a good one in a single place. Further tests write a loaded project out and read it
 * back, and check which script file is chosen and where the project's folders lie. Projects and
 * folders are made anew for each case, so no result leans on an earlier one.
 */
#include "PluginsFilters/CQvyPlayerProject.h"
#include "RunTestBounded.h"
#include "TempFolder.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>

using namespace PluginsFilters;
using Zorvik::Tests::TempFolder;

namespace {

const char kQvyPackage[] = "<package manufacturer=\"Tarnwick\" name=\"Quill\" component_name=\"QuillFx\"/>";
const char kQvyIdentifiers[] = "<identifiers identifier=\"Qvy1\" guid=\"0123456789ABCDEF0123456789ABCDEF\" "
                               "manufacturer_appleID=\"Tarn\" manufacturer_avidID=\"TwAu\" "
                               "manufacturer_reverse_id=\"com.tarnwick\"/>";

// An empty shortName still writes the attribute, with an empty value. That is not the same as a
// missing attribute: the first loads, the second is refused.
std::string MakePlugin(const char* category, const char* shortName = "QFX")
{
    return std::string("<plugin name=\"Quill FX\" short_name=\"") + shortName +
           "\" manufacturer=\"Tarnwick\" version=\"1.2\" copyright=\"(c) Tarnwick\" "
           "description=\"A scripted effect\" category=\"" + category + "\"/>";
}

// The settings are joined straight to "<Root", so they must begin with a space, as in "
// use_custom_parameters=\"1\"".
std::string MakeProject(const std::string& plugin, const std::string& identifiers, const std::string& settings = "")
{
    return "<Root" + settings + ">" + kQvyPackage + plugin + identifiers + "</Root>";
}

// Changes the first match only. If the text is not found, find returns npos and replace throws
// std::out_of_range, so a row whose pattern no longer fits fails instead of testing an unchanged
// file.
std::string ReplaceInText(std::string text, const char* from, const char* to)
{
    text.replace(text.find(from), std::strlen(from), to);
    return text;
}

// One file and its expected outcome; shows is the label printed when a check of that row fails.
struct CProjectFileCase {
    std::string contents;
    bool loads;
    const char* shows;
    // What the load tells the project's author, after the file's path and ": " (empty: nothing).
    std::string problem;
};

// A failed load says what is wrong: the element, the attribute, its value and what is allowed.
TEST(CQvyPlayerProject, PackagedProjectFiles)
{
    const std::string valid = MakeProject(MakePlugin("Effect"), kQvyIdentifiers);
    // The order matters beyond the message: a category's number is its place in this list counted
    // from 0, so Effect is 0, MIDI Effect 2 and Reverb 9, the numbers other checks here expect.
    const std::string categories = "(allowed: Effect, Instrument, MIDI Effect, Analysis, Dynamics, EQ, Filter, "
                                   "Distortion, Delay, Reverb, Modulation, Utility, Generator, Undefined, Other)";
    const CProjectFileCase cases[] = {
        {valid, true, "the three metadata objects and no settings", ""},
        {MakeProject(MakePlugin("effect"), kQvyIdentifiers), false, "a category name in the wrong case",
         "\"plugin\" has category=\"effect\" " + categories},
        {MakeProject(MakePlugin("Synth"), kQvyIdentifiers), false, "an unknown category",
         "\"plugin\" has category=\"Synth\" " + categories},
        {MakeProject(MakePlugin("Effect"), ReplaceInText(kQvyIdentifiers, "\"Qvy1\"", "\"AB\"")), false,
         "a two-character identifier",
         "\"identifiers\" has identifier=\"AB\", 2 characters (allowed: exactly four characters)"},
        {MakeProject(MakePlugin("Effect"), ReplaceInText(kQvyIdentifiers, "\"Qvy1\"", "\"Qvy12\"")), false,
         "a five-character identifier",
         "\"identifiers\" has identifier=\"Qvy12\", 5 characters (allowed: exactly four characters)"},
        {MakeProject(MakePlugin("Effect"), ReplaceInText(kQvyIdentifiers, "identifier=\"Qvy1\" ", "")), false,
         "no identifier", "\"identifiers\" has no identifier (allowed: exactly four characters)"},
        {MakeProject(MakePlugin("Effect"), ReplaceInText(kQvyIdentifiers, "ABCDEF\"", "abcdef\"")), true,
         "a GUID in lower case", ""},
        {MakeProject(MakePlugin("Effect"), ReplaceInText(kQvyIdentifiers, "ABCDEF\"", "ABCDEZ\"")), false,
         "a GUID with a digit that is not hexadecimal",
         "\"identifiers\" has guid=\"0123456789ABCDEF0123456789ABCDEZ\" (allowed: 32 hexadecimal digits)"},
        {ReplaceInText(valid, "short_name=\"QFX\" ", ""), false, "no short name",
         "\"plugin\" has no short_name (allowed: any text)"},
        {"<Root>" + MakePlugin("Effect") + kQvyIdentifiers + "</Root>", false, "no package",
         "there is no \"package\" element"},
        {valid.substr(0, valid.size() / 2), false, "a truncated file",
         "is not an XML document with the root \"Root\""},
        {"", false, "an empty file", "cannot be read (missing, empty or larger than 16 MB)"},
    };
    for (const CProjectFileCase& row : cases)
    {
        // A new folder and project for each row: a refused load may leave earlier values standing,
        // which would hide what this row's load did.
        TempFolder folder;
        CQvyPlayerProject project;
        const std::string path = folder.WriteFile("plugin.dat", row.contents);
        EXPECT_EQ(row.loads, project.LoadPlayerProjectFile(path.c_str())) << row.shows;
        const std::string problem = project.GetLoadProblem().GetString();
        if (row.loads)
        {
            EXPECT_EQ("", problem) << row.shows;
            // The four characters are packed with the first in the highest byte: Q is 0x51, v
            // 0x76, y 0x79 and 1 is 0x31.
            EXPECT_EQ(0x51767931u, project.metadata.identification.identifier) << row.shows;
            // The GUID text begins 01234567, yet byte 0 is 0x67: the first eight digits form one
            // 32-bit number stored lowest byte first. The row in lower case has to give the same
            // byte.
            EXPECT_EQ(0x67, project.metadata.identification.guid[0]) << row.shows;
            EXPECT_EQ(0, project.metadata.productInfo.GetCategory()) << row.shows;
        }
        else
        {
            // Problems of the file as a whole continue the path as a sentence ("plugin.dat cannot
            // be read"), while those of an element follow it after a colon. The first words of the
            // expected text tell the two apart.
            const bool ofTheFile = row.problem.rfind("is not", 0) == 0 || row.problem.rfind("cannot", 0) == 0;
            EXPECT_EQ(path + (ofTheFile ? " " : ": ") + row.problem, problem) << row.shows;
        }
    }
}

// A FIFO in the project file's place would hold the host for as long as nobody writes to it.
TEST(CQvyPlayerProject, AProjectFileThatIsNoRegularFileIsRefused)
{
    // A true result ends this run here, before the FIFO is made. Opening a FIFO for reading
    // normally blocks until a writer comes, so a load that did so would hang without the bound.
    if (Zorvik::Tests::RanCurrentTestBounded(60))
        return;
    TempFolder folder;
    const std::string fifo = folder.PathOf("plugin.dat");
    // The owner may read and write it, so the refusal comes from the kind of file and not from its
    // permissions.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    CQvyPlayerProject project;
    EXPECT_FALSE(project.LoadPlayerProjectFile(fifo.c_str()));
    EXPECT_EQ(fifo + " is not a regular file", std::string(project.GetLoadProblem().GetString()));
}

TEST(CQvyPlayerProject, ValuesAndDefaultsOfALoadedProject)
{
    TempFolder folder;
    CQvyPlayerProject project;
    const std::string path = folder.WriteFile(
        "plugin.dat", MakeProject(MakePlugin("MIDI Effect"), kQvyIdentifiers,
                                  " default_output_data_rate=\"25\" use_custom_parameters=\"1\""));
    ASSERT_TRUE(project.LoadPlayerProjectFile(path.c_str()));
    // A reference into the project, not a copy: the name check after the failed reload below looks
    // at the project's state at that time.
    const auto& product = project.metadata.productInfo;
    EXPECT_STREQ("Quill FX", product.GetName());
    EXPECT_STREQ("QFX", product.GetShortName());
    EXPECT_STREQ("A scripted effect", product.GetComment());
    EXPECT_STREQ("1.2", product.GetVersion());
    EXPECT_EQ(2, product.GetCategory());
    EXPECT_STREQ("QuillFx", project.metadata.packageInfo.GetComponentName());
    EXPECT_STREQ("com.tarnwick", project.metadata.identification.reverseId.GetString());
    EXPECT_EQ(25.0, project.config.defaultOutputDataRate);
    EXPECT_TRUE(project.config.useCustomParameters);
    // From here on the file gave no values: these are the defaults, with meters on, eight
    // configurations and -1 for no default configuration.
    EXPECT_FALSE(project.config.hideUnusedParameters);
    EXPECT_TRUE(project.config.enableMeters);
    EXPECT_EQ(8, project.config.audioConfig.GetConfigurations().GetCount());
    EXPECT_EQ(-1, project.config.audioConfig.GetDefaultConfigurationIndex());
    EXPECT_EQ(8, project.config.audioConfig.GetInputs().GetCount());

    // A failed reload keeps what the first load gave when the file cannot be read at all.
    EXPECT_FALSE(project.LoadPlayerProjectFile(folder.PathOf("missing.dat").c_str()));
    EXPECT_EQ(25.0, project.config.defaultOutputDataRate);
    EXPECT_STREQ("Quill FX", product.GetName());
}

TEST(CQvyPlayerProject, WrittenProjectReadsBackTheSame)
{
    TempFolder folder;
    CQvyPlayerProject project;
    ASSERT_TRUE(project.LoadPlayerProjectFile(
        folder.WriteFile("plugin.dat", MakeProject(MakePlugin("Reverb", ""), kQvyIdentifiers)).c_str()));
    // The default is true, so a false read back below can only have come through the written file.
    project.config.enableMeters = false;

    Zorvik::Serialization::CXmlDataObject xml("Root", 0);
    ASSERT_TRUE(project.SerializeTo(xml));
    char* text = nullptr;
    ASSERT_TRUE(xml.SaveToText(&text));
    const std::string written = text;
    // SaveToText hands over an array that the caller has to free with delete[]; the string above
    // already holds a copy.
    delete[] text;
    EXPECT_NE(std::string::npos, written.find("short_name=\"Quill FX\"")) << "an empty short name is written as the name";
    EXPECT_NE(std::string::npos, written.find("category=\"Reverb\""));

    CQvyPlayerProject back;
    ASSERT_TRUE(back.LoadPlayerProjectFile(folder.WriteFile("back.dat", written).c_str()));
    EXPECT_STREQ("Quill FX", back.metadata.productInfo.GetShortName());
    EXPECT_EQ(9, back.metadata.productInfo.GetCategory());
    // Compares all 16 bytes, so a GUID written in another byte order than it is read in would show
    // here.
    EXPECT_EQ(0, std::memcmp(project.metadata.identification.guid, back.metadata.identification.guid, 16));
    EXPECT_EQ(project.metadata.identification.avidId, back.metadata.identification.avidId);
    EXPECT_FALSE(back.config.enableMeters);
    EXPECT_EQ(8, back.config.audioConfig.GetConfigurations().GetCount());

    CQvyPlayerProject undefined;
    // The names end at number 14, Other, so 15 is the first number without one.
    undefined.metadata.productInfo.SetCategory(15);
    Zorvik::Serialization::CXmlDataObject bad("Root", 0);
    EXPECT_FALSE(undefined.SerializeTo(bad)) << "a category without a name is not written";
}

TEST(CQvyPlayerProject, ScriptFileIsTheSourceScriptWhenThereIsOne)
{
    TempFolder scripts;
    // Neither file exists yet: the module's name is the answer even for an empty folder, so a
    // returned name does not prove that the file is there.
    EXPECT_STREQ("default.x64", FindPlayerScriptFileName(scripts.GetPath().c_str()).GetString());
    scripts.WriteFile("default.x64", "module");
    EXPECT_STREQ("default.x64", FindPlayerScriptFileName(scripts.GetPath().c_str()).GetString());
    scripts.WriteFile("default.cxx", "void processBlock(BlockData& data) {}");
    // Both files are present now, and the source wins over the module.
    EXPECT_STREQ("default.cxx", FindPlayerScriptFileName(scripts.GetPath().c_str()).GetString());

    const CQvyPlayerProject project;
    const std::string folder = project.GetScriptsFolder().GetString();
    EXPECT_NE(std::string::npos, folder.find(" data/Resources/dsp-scripts"));
    // The scripts folder's path ends without a slash, so cutting off "dsp-scripts" leaves its
    // parent with the slash, and plugin.dat lies beside the scripts folder.
    EXPECT_EQ(folder.substr(0, folder.size() - std::strlen("dsp-scripts")) + "plugin.dat",
              project.GetProjectFilePath().GetString());
}

} // namespace
