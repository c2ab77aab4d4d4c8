/*
 * Checks the order of steps in loading a model file: the preparer runs first, then a pre-parse,
 * and the real parse only if that succeeds. The preparer is a plain function, so it reports what
 * it saw through a global that the test resets before the load. The order of the later steps is
 * read from the positions of their messages in the log.
 */
#include "SkinEngine/SkinParserTestSupport.h"
#include "TempFolder.h"

#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/SkinEngine/ICustomAppModel.h"
#include "Zorvik/SkinEngine/LoadModelFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Zorvik;
using AppEngine::CSkinModel;
using Zorvik::Tests::MessagesOf;

namespace {

// What the preparer saw. It writes the model file itself, so a load that read the file before
// preparing would find none.
struct CPreparation {
    // Both fields start with values the test must see changed, so a preparer that is never called
    // fails it.
    const char* path = nullptr;
    bool fileExisted = true;
} g_preparation;

void WriteNamedModel(AppEngine::ICustomAppModel* model, const char* path)
{
    g_preparation.path = path;
    g_preparation.fileExisted = std::filesystem::exists(path);
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before the loader opens it.
    std::ofstream(path) << "<MODEL id=\"$MODEL_NAME$\"/>";
    model->SetDefine("MODEL_NAME", "inst");
}

// Where each text stands among the messages; -1 when missing.
int IndexOf(const std::vector<std::string>& messages, const std::string& text)
{
    const auto found = std::find(messages.begin(), messages.end(), text);
    return found != messages.end() ? static_cast<int>(found - messages.begin()) : -1;
}

TEST(LoadModelFile, ThePreparerGetsThePathAsGivenBeforeTheFileIsRead)
{
    Tests::TempFolder folder;
    // Written as given, not normalised: the preparer sees this very text.
    const std::string path = folder.GetPath().string() + "//model.model";
    CoreUtilities::CMemMessageLog log;
    CSkinModel model(nullptr, nullptr, nullptr, &log);
    g_preparation = CPreparation();

    EXPECT_TRUE(AppEngine::LoadModelFile(path.c_str(), &model, &log, WriteNamedModel));
    // This compares the pointers, not the text: the preparer must get the caller's own string.
    EXPECT_EQ(g_preparation.path, path.c_str());
    EXPECT_FALSE(g_preparation.fileExisted);
    EXPECT_STREQ(model.GetName(), "inst") << "the preparer's define reached the file";
    const auto messages = MessagesOf(log);
    const int preParsing = IndexOf(messages, "2:Pre-Parsing the model...");
    EXPECT_GE(preParsing, 0);
    // Being greater than a position of at least 0 also rules out the -1 of a missing message.
    EXPECT_GT(IndexOf(messages, "2:Parsing the model..."), preParsing);
    EXPECT_EQ(log.GetMessageCount(Core::kMessageError), 0);
}

TEST(LoadModelFile, AFileThatFailsThePreParseIsNotParsed)
{
    Tests::TempFolder folder;
    // The element is never closed, which is enough for the pre-parse to fail.
    const std::string path = folder.WriteFile("model.model", "<MODEL id=\"inst\">");
    CoreUtilities::CMemMessageLog log;
    CSkinModel model(nullptr, nullptr, nullptr, &log);

    EXPECT_FALSE(AppEngine::LoadModelFile(path.c_str(), &model, &log, nullptr));
    const auto messages = MessagesOf(log);
    const int preParsing = IndexOf(messages, "2:Pre-Parsing the model...");
    EXPECT_GE(preParsing, 0);
    EXPECT_GT(IndexOf(messages, "0:Fatal error: model parsing failed"), preParsing);
    EXPECT_EQ(IndexOf(messages, "2:Parsing the model..."), -1);

    EXPECT_FALSE(AppEngine::LoadModelFile(path.c_str(), nullptr, &log, nullptr)) << "no model";
}

} // namespace
