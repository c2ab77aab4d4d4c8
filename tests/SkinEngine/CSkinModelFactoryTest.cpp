/*
 * Exercises the model factory around a load: the optional pre-parse, the parse that builds the
 * model at the end of MODEL, and the fatal error logged when either fails. Further tests cover
 * defines, incomplete links, the lifetime of queued steps and action factories, links with several
 * ends, and the static text helpers. Most tests work on the fixture's parser, model and log and
 * read the outcome from messages, from marked names or from lists and counters that the test
 * objects update when they are deleted.
 */
#include "SkinModelFactoryFixture.h"
#include "ElementFixtures.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/DataModel/Objects/CMultipleCaptureStringLink.h"
#include "Zorvik/SkinEngine/CCustomActionFactoryEntry.h"
#include "Zorvik/SkinEngine/ICustomAction.h"
#include "Zorvik/SkinEngine/ICustomActionFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace Zorvik;
using namespace Zorvik::Tests;
using AppEngine::CSkinModelFactory;

namespace {

class SkinModelFactory : public ::testing::Test, public CSkinModelFactoryFixture {
protected:
    Texts Information() const { return MessagesOf(log, Core::kMessageInformation); }
    Texts Errors() const { return MessagesOf(log, Core::kMessageError); }
};

// The link stands before the two parameters it joins, so the load can succeed only if links are
// resolved after the whole model has been read.
const char* const kLinkModel = "<MODEL id=\"m\"><PARAM_LINK from=\"a\" to=\"b\"/><PARAM id=\"a\"/><PARAM id=\"b\"/></MODEL>";

TEST_F(SkinModelFactory, LoadModelPreParsesOnlyWhenAskedAndNotDoneYet)
{
    // A row gives the two switches, then the number of pre-parse messages expected in total and
    // whether a name absent from the model counts as used.
    struct Row {
        const char* what;
        bool preParseFirst;
        bool preParse;
        int preParses;
        bool everythingUsed;
    };
    // In the second row the single pre-parse is the explicit one; LoadModel does not repeat it. An
    // unlisted name then counts as used, just as in a load without pre-parse. Only the load that
    // pre-parses by itself keeps "anything" unused.
    for (const Row& row : {Row{"fresh, pre-parse asked", false, true, 1, false},
                           Row{"pre-parsed before", true, true, 1, true},
                           Row{"no pre-parse", false, false, 0, true}}) {
        SCOPED_TRACE(row.what);
        CSkinModelFactoryFixture f;
        const std::string path = f.Write("model.model", kLinkModel);
        if (row.preParseFirst) {
            ASSERT_TRUE(f.factory.PreParseModel(path.c_str()));
        }
        EXPECT_TRUE(f.factory.LoadModel(path.c_str(), row.preParse));
        const Texts information = MessagesOf(f.log, Core::kMessageInformation);
        EXPECT_EQ(std::count(information.begin(), information.end(), "Pre-Parsing the model..."), row.preParses);
        EXPECT_EQ(std::count(information.begin(), information.end(), "Parsing the model..."), 1);
        EXPECT_EQ(std::count(information.begin(), information.end(), "Cleaning..."), 1) << "built once, at MODEL's end";
        EXPECT_EQ(f.IsUsed("anything"), row.everythingUsed);
        EXPECT_EQ(f.IsUsed("a") && f.IsUsed("b"), true);
        EXPECT_STREQ(f.model.GetName(), "m");
        EXPECT_TRUE(f.model.IsEnabled());
        EXPECT_FALSE(f.factory.IsPreParsed()) << "the build clears the mark";
    }
}

TEST_F(SkinModelFactory, AFailingPreParseIsFatalAndNothingIsParsed)
{
    // PARAM_LINK is not closed, so the text is not well-formed XML and the pre-parse cannot
    // finish.
    const std::string path = Write("broken.model", "<MODEL><PARAM_LINK from=\"a\" to=\"b\"></MODEL>");
    EXPECT_FALSE(factory.LoadModel(path.c_str(), true));
    // The list holds the pre-parse message alone, which proves that the real parse was not
    // started.
    EXPECT_EQ(MessagesOf(log, Core::kMessageInformation), Texts{"Pre-Parsing the model..."});
    EXPECT_EQ(Errors().back(), "Fatal error: model parsing failed");
    EXPECT_FALSE(factory.IsPreParsed());
}

TEST_F(SkinModelFactory, AFailingParseIsFatal)
{
    // This file is well-formed but has the wrong root element, and with no pre-parse asked it is
    // the parse itself that fails.
    const std::string path = Write("wrong-root.model", "<SKIN/>");
    EXPECT_FALSE(factory.LoadModel(path.c_str(), false));
    EXPECT_EQ(Errors().back(), "Fatal error: model parsing failed");
}

TEST_F(SkinModelFactory, ParamMaxIsTheLargestDoubleInFixedNotation)
{
    char expected[400];
    // The largest double has 309 digits before the point, and "%f" adds the point and six
    // decimals: 316 characters, which fit in the buffer with the terminating null.
    std::snprintf(expected, sizeof(expected), "%f", DBL_MAX);
    ASSERT_EQ(std::strlen(expected), 309u + 7u);
    EXPECT_STREQ(factory.GetDefines().GetAttribute("_PARAM_MAX_"), expected);

    // Using the define as a persistent id makes its value visible, because the substituted text is
    // then marked as a used name.
    const std::string path = Write("max.model", "<MODEL><PARAM id=\"$_PARAM_MAX_$\" persistent=\"true\"/></MODEL>");
    ASSERT_TRUE(factory.PreParseModel(path.c_str()));
    EXPECT_TRUE(IsUsed(expected)) << "substituted into the attribute";
    // The text from the first point on must be exactly ".000000", so the separator is a point
    // whatever the environment.
    EXPECT_STREQ(std::strstr(expected, "."), ".000000");
}

TEST_F(SkinModelFactory, DefinesComeFromTheParserAndReachEveryParse)
{
    // The variable is set on the parser before the second factory exists and reaches that
    // factory's parse without a SetDefine of its own.
    parser.SetVariable("from_parser", "p1");
    CSkinModelFactory second(&log, &parser, &model, nullptr);
    second.SetDefine("from_host", "p2");
    second.SetDefine("from_host", "p3");
    const std::string path = Write("defines.model", "<MODEL><PARAM_LINK from=\"$from_parser$\" to=\"$from_host$\"/></MODEL>");
    ASSERT_TRUE(second.PreParseModel(path.c_str()));
    EXPECT_TRUE(IsUsed("p1"));
    EXPECT_TRUE(IsUsed("p3"));
    EXPECT_FALSE(IsUsed("p2")) << "a define set again is replaced";
}

TEST_F(SkinModelFactory, LinkAndConnectionEndsAreBothRequired)
{
    // The cases are one end absent, both absent and one end empty; id2="" is treated like a
    // missing id2. When both ends of a link are absent, as for CURVE_LINK, only the missing "to"
    // is reported.
    const std::string path = Write("ends.model", "<MODEL>"
                                                 "<PARAM_LINK from=\"a\"/>"
                                                 "<CURVE_LINK/>"
                                                 "<STRING_MULTI_LINK to=\"c\"/>"
                                                 "<PARAM_CONNECTION id1=\"d\" id2=\"\"/>"
                                                 "<PARAM_CONNECTION id2=\"e\"/>"
                                                 "</MODEL>");
    EXPECT_TRUE(factory.PreParseModel(path.c_str())) << "the pre-parse logs and goes on";
    EXPECT_EQ(Errors(), (Texts{"PARAM_LINK: invalid link, missing to attribute.",
                               "CURVE_LINK: invalid link, missing to attribute.",
                               "STRING_MULTI_LINK: invalid link, missing from attribute.",
                               "PARAM_CONNECTION: invalid connection, missing id2 attribute.",
                               "PARAM_CONNECTION: invalid connection, missing id1 attribute."}));
    // The end that is present is not marked either: an incomplete link uses nothing.
    EXPECT_FALSE(IsUsed("a"));
    EXPECT_FALSE(IsUsed("c"));
    EXPECT_FALSE(IsUsed("d"));
}

TEST_F(SkinModelFactory, ResetAndDestructionDeleteEveryQueuedStepUnrun)
{
    Texts events;
    // One step goes into each queue, so the order of the deletions shows the order in which the
    // queues are emptied.
    auto queueAll = [&events](CSkinModelFactory& f) {
        f.AddPreLinkCommand(new CRecordedStep(events, "pre-link"));
        f.AddCollectionCountCommand(new CRecordedStep(events, "count"));
        f.AddLinkCommand(new CRecordedStep(events, "link"));
        f.AddPostBuildCommand(new CRecordedStep(events, "post-build"));
    };
    queueAll(factory);
    factory.AddPersistentName("gain");
    // The steps write to a local list when they are deleted, and the fixture's factory outlives
    // that list, so they have to be gone before the test ends.
    factory.Reset();
    EXPECT_EQ(events, (Texts{"delete pre-link", "delete count", "delete link", "delete post-build"}));

    events.clear();
    {
        // The inner block ends the factory's life, so its destructor has to do the same clearing
        // without a call to Reset.
        CSkinModelFactory doomed(&log, &parser, &model, nullptr);
        queueAll(doomed);
    }
    EXPECT_EQ(events, (Texts{"delete pre-link", "delete count", "delete link", "delete post-build"}));
}

// An action factory that counts its deletions and keeps the log it was given.
class CCountedActionFactory : public AppEngine::ICustomActionFactory {
public:
    // The counter belongs to the test, so it can still be read after the factory that raised it is
    // gone.
    explicit CCountedActionFactory(int& deletions) : m_deletions(deletions) {}
    ~CCountedActionFactory() override { ++m_deletions; }
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override
    {
        // The log is swapped and the former one returned, so a caller could put it back.
        Core::IMessageLog* previous = m_log;
        m_log = log;
        return previous;
    }
    AppEngine::ICustomAction* CreateAction(const Containers::IConstNamedAttributes&) const override { return nullptr; }
    Core::IMessageLog* m_log = nullptr;

private:
    int& m_deletions;
};

TEST_F(SkinModelFactory, AParserThatOutlivesItsFactoryParsesWithoutIt)
{
    AppEngine::CSkinModel other{nullptr, nullptr, nullptr, &log};
    auto gone = std::make_unique<CSkinModelFactory>(&log, &parser, &other, nullptr);
    // The factory is destroyed while the parser it was attached to lives on; a pointer kept by the
    // parser would now dangle.
    gone.reset();
    // The parse still succeeds, because tags without a handler are skipped with an information
    // message and are not errors.
    EXPECT_TRUE(parser.ParseText("<MODEL id=\"m\"><PARAM id=\"a\"/></MODEL>"));
    const Texts information = Information();
    for (const char* skipped : {"Skipping 'MODEL': unknown tag", "Skipping 'PARAM': unknown tag"})
        EXPECT_NE(std::find(information.begin(), information.end(), skipped), information.end()) << skipped;
}

TEST_F(SkinModelFactory, ActionTypesAreUniqueByNameAndOwnedFactoriesGoWithThem)
{
    int deletions = 0;
    // The pointer is kept for the comparisons below and is valid only until "Blink" is removed.
    auto* first = new CCountedActionFactory(deletions);
    EXPECT_TRUE(factory.AddCustomActionFactory("Blink", first, true));
    EXPECT_EQ(first->m_log, &log) << "the factory logs where the model factory does";

    // Passing true hands the object over even when the call returns false, so a caller must not
    // touch it after a refusal. Here the refused factory raises the count from 0 to 1.
    EXPECT_FALSE(factory.AddCustomActionFactory("Blink", new CCountedActionFactory(deletions), true));
    EXPECT_EQ(deletions, 1) << "a second factory of a taken name is deleted when owned";
    // An empty name is refused in the same way, and the second owned factory is deleted: 2.
    EXPECT_FALSE(factory.AddCustomActionFactory("", new CCountedActionFactory(deletions), true));
    EXPECT_EQ(deletions, 2);
    // This one lives on the stack, so it may only be passed with false; deleting it would be an
    // error.
    CCountedActionFactory kept(deletions);
    EXPECT_FALSE(factory.AddBuilderActionFactory(nullptr, &kept, false));
    EXPECT_EQ(deletions, 2) << "a factory not owned is left alone";

    EXPECT_TRUE(factory.AddBuilderActionFactory("Blink", &kept, false)) << "the builder's types are apart";
    EXPECT_EQ(factory.FindActionFactory("Blink")->GetFactory(), first) << "the host's type comes first";
    // Removal deletes the owned first factory, which brings the count to 3, and uncovers the
    // builder's entry of the same name for the next lookup.
    EXPECT_TRUE(factory.RemoveCustomActionFactory("Blink"));
    EXPECT_EQ(deletions, 3);
    EXPECT_EQ(factory.FindActionFactory("Blink")->GetFactory(), &kept);
    EXPECT_FALSE(factory.RemoveCustomActionFactory("Blink")) << "only the host's types are removed";
    EXPECT_EQ(factory.FindActionFactory("Other"), nullptr);

    {
        // The block destroys this model factory, and its registered action factory has to go with
        // it: 4.
        CSkinModelFactory other(&log, &parser, &model, nullptr);
        other.AddCustomActionFactory("Owned", new CCountedActionFactory(deletions), true);
    }
    EXPECT_EQ(deletions, 4) << "destroyed with its model factory";
}

TEST_F(SkinModelFactory, MultipleLinksAttachEverySourceThenEveryTargetWhenTheModelIsBuilt)
{
    using DataModel::Objects::CCaptureString;
    // Both modes share the same steps; they differ only in what the target holds right after the
    // build.
    for (const bool onModifyOnly : {false, true}) {
        SCOPED_TRACE(onModifyOnly ? "trigger on modification only" : "pushed at once");
        CSkinModelFactoryFixture f;
        auto* first = new CCaptureString("A");
        auto* target = new CCaptureString("");
        f.model.AddString("s1", first, nullptr, true);
        f.model.AddString("t", target, nullptr, true);
        DataModel::Objects::CMultipleCaptureStringLink link;
        link.SetSeparator("+");
        // "s1;;s2" yields three ids, the middle one empty. The trigger value is matched by case:
        // "modify" waits for a change, while "Modify" is not recognised and leaves the link
        // pushing at once.
        const auto attributes = ZorvikTest::Attributes(
            {{"from", "s1;;s2"}, {"to", "t"}, {"trigger_condition", onModifyOnly ? "modify" : "Modify"}});
        EXPECT_TRUE(f.factory.ConnectMultipleLink(attributes, link));
        EXPECT_TRUE(link.IsEnabled());
        EXPECT_TRUE(link.GetSources().empty()) << "nothing resolves before the build";
        // The second source is added only after the link was connected, so it can be found only if
        // the ids are looked up during the build.
        f.model.AddString("s2", new CCaptureString("B"), nullptr, true);

        EXPECT_FALSE(f.factory.BuildModel()) << "the empty id fails the link pass";
        EXPECT_EQ(MessagesOf(f.log, Core::kMessageError), Texts{": Unknown identifier (object does not exist)."});
        // The empty id adds no source but does not stop the others: s1 and s2 are attached, and so
        // is the target, even though the build returns false.
        EXPECT_EQ(link.GetSources().size(), 2u);
        EXPECT_EQ(link.GetTargets().size(), 1u);
        // Pushed at once, the target gets "A", the separator and "B", hence "A+B"; otherwise it
        // keeps its empty start value.
        EXPECT_STREQ(target->GetValue(), onModifyOnly ? "" : "A+B");
        // A change to one source makes the link join all current values again, so both modes end
        // with "C+B".
        first->SetValue("C");
        EXPECT_STREQ(target->GetValue(), "C+B");
    }
}

TEST(SkinModelFactoryHelpers, QuotedLiteralsAndTextFiles)
{
    EXPECT_TRUE(CSkinModelFactory::IsQuotedLiteral("'http://x'"));
    EXPECT_TRUE(CSkinModelFactory::IsQuotedLiteral("''"));
    // A lone quote cannot serve as both the opening and the closing one, so a literal needs at
    // least two characters. The cast gives every list element the same type, without which the
    // loop's list could not be deduced.
    for (const char* text : {"'", "url", "'open", "open'", "", static_cast<const char*>(nullptr)})
        EXPECT_FALSE(CSkinModelFactory::IsQuotedLiteral(text)) << (text != nullptr ? text : "null");

    TempFolder folder;
    CoreUtilities::CMemMessageLog log;
    char* text = nullptr;
    // The text comes back through the second argument, and ASSERT_TRUE stops the test before a
    // null text could be compared.
    ASSERT_TRUE(CSkinModelFactory::LoadTextFile(folder.WriteFile("crlf.txt", "a\r\nb\r").c_str(), text, &log));
    EXPECT_STREQ(text, "a\r\nb\r") << "read unchanged";
    // The caller owns the array and has to release it with delete[].
    delete[] text;
    // An empty file is a success with a null text, so callers must check the pointer as well as
    // the result. The call also replaces the pointer that was just freed.
    EXPECT_TRUE(CSkinModelFactory::LoadTextFile(folder.WriteFile("empty.txt", "").c_str(), text, &log));
    EXPECT_EQ(text, nullptr);
    const std::string missing = folder.PathOf("missing.txt");
    EXPECT_FALSE(CSkinModelFactory::LoadTextFile(missing.c_str(), text, &log));
    // A folder exists but cannot be read as text; it is refused with a message of its own,
    // different from that for a missing file.
    EXPECT_FALSE(CSkinModelFactory::LoadTextFile(folder.GetPath().c_str(), text, &log));
    EXPECT_EQ(text, nullptr);
    // Only the two failures are logged; loading the empty file leaves no message.
    EXPECT_EQ(MessagesOf(log, Core::kMessageError),
              (Texts{"Failed to open file '" + missing + "'",
                     "Failed to load file '" + folder.GetPath().string() + "': not a regular file"}));
}

} // namespace
