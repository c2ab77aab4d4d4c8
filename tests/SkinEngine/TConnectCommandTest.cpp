/*
 * Checks the commands that connect an object, known only by its id, to a member of a target, and
 * the list that queues them. A command keeps the dictionary, the target, the member and the id,
 * and looks the id up when it is executed, so the object may be declared after the command was
 * made. The target records what its members receive, and the memory log holds what failed lookups
 * report. The list is then tested by itself with steps that record their runs and their deletion.
 */
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/DataModel/CModelObjectBuilder.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/SkinEngine/CAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/CBuildCommandList.h"
#include "Zorvik/SkinEngine/TConnectByRefCommand.h"
#include "Zorvik/SkinEngine/TConnectByRefWithIdCommand.h"
#include "Zorvik/SkinEngine/TConnectCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Zorvik;
using namespace Zorvik::DataModel::Objects;
using namespace Zorvik::AppEngine;

namespace {

using Texts = std::vector<std::string>;

// Walks the log by index until GetMessageAt returns null, and keeps the texts of errors in the
// order they were logged.
Texts Errors(const CoreUtilities::CMemMessageLog& log)
{
    Texts errors;
    for (int i = 0; const auto* message = log.GetMessageAt(i); ++i) {
        if (message->severity == Core::kMessageError)
            errors.push_back(message->text.GetString());
    }
    return errors;
}

// An object completed by id: each connect member records what it received, in call order.
struct CTarget {
    void ConnectSource(IConstCaptureParam* source) { calls.push_back(std::string("source ") + Name(source)); }
    bool ConnectTarget(ICaptureParam& target)
    {
        calls.push_back(std::string("target ") + Name(&target));
        // Answers false on purpose, so that a successful ExecuteAll shows that the command does
        // not pass the member's result on.
        return false;
    }
    void ConnectInput(const char* name, IConstCaptureParam& input) { calls.push_back(std::string(name) + "=" + Name(&input)); }
    // Compares addresses, so only the info object of gain itself counts. It reads through gain,
    // which must be set before this member is called; DeclareGain does that.
    void ConnectInfo(const IConstParamInfo& info) { calls.push_back(&info == &gain->GetInfo() ? "info gain" : "info other"); }

    const char* Name(const IConstCaptureParam* param) const { return param == gain ? "gain" : "other"; }

    const IConstCaptureParam* gain = nullptr;
    Texts calls;
};

// A dictionary whose log records the lookups' reports; "gain" is declared only when a test
// says so, after its commands were made.
class ConnectCommands : public ::testing::Test {
protected:
    // The cast picks the interface under which the builder wraps the parameter. Setting
    // target.gain as well lets the target tell this object from another by its pointer.
    void DeclareGain()
    {
        dictionary.AddObject("gain", builder.BuildObject(static_cast<ICaptureParam*>(&gain), 0, 0), true);
        target.gain = &gain;
    }

    // Declared before the dictionary, which is given its address, and so destroyed after it.
    CoreUtilities::CMemMessageLog log;
    CAppObjectsDictionary dictionary{&log};
    DataModel::CModelObjectBuilder builder;
    CCaptureParam gain;
    CCaptureString label{"text"};
    CTarget target;
};

TEST_F(ConnectCommands, AnObjectDeclaredAfterTheCommandResolvesWhenItRuns)
{
    CBuildCommandList links;
    links.Append(new TConnectCommand<CTarget, IConstCaptureParam>(&dictionary, &target, &CTarget::ConnectSource, "gain"));
    links.Append(new TConnectByRefCommand<CTarget, ICaptureParam, bool>(&dictionary, &target, &CTarget::ConnectTarget, "gain"));
    // The last argument is the name handed to ConnectInput with the object. Left out, as in the
    // next command, the id takes its place, which gives x=gain here and gain=gain there.
    links.Append(new TConnectByRefWithIdCommand<CTarget, IConstCaptureParam>(&dictionary, &target, &CTarget::ConnectInput,
                                                                             "gain", "x"));
    links.Append(new TConnectByRefWithIdCommand<CTarget, IConstCaptureParam>(&dictionary, &target, &CTarget::ConnectInput,
                                                                             "gain"));
    // The id is still that of the parameter, but the member takes its info, so the command must
    // pass on the info of the object it finds.
    links.Append(new TConnectByRefCommand<CTarget, const IConstParamInfo>(&dictionary, &target, &CTarget::ConnectInfo,
                                                                          "gain"));
    EXPECT_TRUE(target.calls.empty()) << "nothing resolves while the text is read";

    DeclareGain();
    EXPECT_TRUE(links.ExecuteAll()) << "the member's own result is ignored";
    EXPECT_EQ(target.calls, (Texts{"source gain", "target gain", "x=gain", "gain=gain", "info gain"}));
    EXPECT_TRUE(Errors(log).empty());
}

TEST_F(ConnectCommands, TheIdIsTheCommandsOwnCopy)
{
    std::string id = "gain";
    TConnectCommand<CTarget, IConstCaptureParam> command(&dictionary, &target, &CTarget::ConnectSource, id.c_str());
    // The new text has the same length as the old. A command that had kept only the pointer could
    // not find gain any more.
    id = "xxxx";
    DeclareGain();
    EXPECT_TRUE(command.Execute());
    EXPECT_EQ(target.calls, (Texts{"source gain"}));
}

TEST_F(ConnectCommands, AnUnknownIdOrAnObjectOfTheWrongKindIsReportedAndLeavesTheTargetAlone)
{
    // The label exists but is a string, so asking for it as a parameter gives another message than
    // an id that is not there at all.
    dictionary.AddObject("label", builder.BuildObject(static_cast<ICaptureString*>(&label), 0, 0), true);
    TConnectCommand<CTarget, IConstCaptureParam> missing(&dictionary, &target, &CTarget::ConnectSource, "missing");
    TConnectByRefCommand<CTarget, ICaptureParam, bool> wrongKind(&dictionary, &target, &CTarget::ConnectTarget, "label");
    TConnectByRefWithIdCommand<CTarget, IConstCaptureParam> empty(&dictionary, &target, &CTarget::ConnectInput, "", "x");

    EXPECT_FALSE(missing.Execute());
    EXPECT_FALSE(wrongKind.Execute());
    EXPECT_FALSE(empty.Execute());
    EXPECT_TRUE(target.calls.empty());
    // One report for each command, in the order they ran. An empty id is looked up like any other,
    // so its message starts with the colon; the name x plays no part in it.
    EXPECT_EQ(Errors(log), (Texts{"missing: Unknown identifier (object does not exist).",
                                  "label: Unknown parameter identifier (wrong object type).",
                                  ": Unknown identifier (object does not exist)."}));
}

// A queued step that records its run and answers as told.
class CStep : public Core::TIReturnCommand<bool> {
public:
    CStep(Texts& runs, Texts& deaths, std::string name, bool result)
        : m_runs(runs), m_deaths(deaths), m_name(std::move(name)), m_result(result)
    {
    }
    // Writes to the test's vector when the step is deleted, so that vector must outlive whatever
    // owns the step.
    ~CStep() override { m_deaths.push_back(m_name); }
    bool Execute() override
    {
        m_runs.push_back(m_name);
        return m_result;
    }

private:
    Texts& m_runs;
    Texts& m_deaths;
    std::string m_name;
    bool m_result;
};

TEST(BuildCommandList, EveryCommandRunsOnceInOrderAFailureGoesOnAndTheListIsEmptied)
{
    Texts runs;
    Texts deaths;
    // Declared after the vectors, so it is destroyed first and the steps it may still hold can
    // write to them.
    CBuildCommandList list;
    // A null command is refused with false and not queued, so it does not disturb the pass below.
    EXPECT_FALSE(list.Append(nullptr));
    list.Append(new CStep(runs, deaths, "a", true));
    list.Append(new CStep(runs, deaths, "b", false));
    list.Append(new CStep(runs, deaths, "c", true));

    // b fails, so the result of the pass is false, yet c still runs. The steps are deleted by the
    // list, in the order they were added.
    EXPECT_FALSE(list.ExecuteAll());
    EXPECT_EQ(runs, (Texts{"a", "b", "c"}));
    EXPECT_EQ(deaths, (Texts{"a", "b", "c"}));
    EXPECT_EQ(list.GetCount(), 0);

    EXPECT_TRUE(list.ExecuteAll()) << "an empty pass succeeds and runs nothing again";
    EXPECT_EQ(runs.size(), 3u);
}

TEST(BuildCommandList, CommandsLeftUnrunAreDeletedWithTheList)
{
    Texts runs;
    Texts deaths;
    {
        // The inner scope ends the list before the checks, so its destructor has to delete both
        // steps without running them.
        CBuildCommandList list;
        list.Append(new CStep(runs, deaths, "a", true));
        list.Append(new CStep(runs, deaths, "b", true));
    }
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(deaths, (Texts{"a", "b"}));
}

} // namespace
