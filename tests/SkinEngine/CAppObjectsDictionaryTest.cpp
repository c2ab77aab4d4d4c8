/*
 * Checks how a dictionary of skin objects answers lookups by id and type, and what it reports when
 * one fails. The fixture fills it with one parameter and one string, and each test compares the
 * returned pointers with the fixture's own objects and the error texts with an exact list. The
 * same lookups are made through the dictionary's typed getters and through a free template that
 * works on the plain dictionary interface, where the caller supplies the log and the word for the
 * kind of object.
 */
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/DataModel/CModelObjectBuilder.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/Runtime/INamedObjectsFactory.h"
#include "Zorvik/SkinEngine/CAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/GetTypedObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Zorvik;
using namespace Zorvik::DataModel::Objects;
using AppEngine::CAppObjectsDictionary;

namespace {

// Collects the error texts in the order they were logged; messages of other severities are
// skipped, so an empty result does not mean an empty log.
std::vector<std::string> Errors(const CoreUtilities::CMemMessageLog& log)
{
    std::vector<std::string> errors;
    // The loop relies on GetMessageAt returning null for the index after the last message.
    for (int i = 0; const auto* message = log.GetMessageAt(i); ++i) {
        if (message->severity == Core::kMessageError)
            errors.push_back(message->text.GetString());
    }
    return errors;
}

// A dictionary holding the writable parameter "gain" and the writable string "label".
class AppObjectsDictionary : public ::testing::Test {
protected:
    AppObjectsDictionary()
    {
        const DataModel::CModelObjectBuilder builder;
        // The cast picks the interface the object is published under, here the writable one.
        dictionary.AddObject("gain", builder.BuildObject(static_cast<ICaptureParam*>(&gain), 0, 0), true);
        dictionary.AddObject("label", builder.BuildObject(static_cast<ICaptureString*>(&label), 0, 0), true);
    }

    CoreUtilities::CMemMessageLog log;
    CCaptureParam gain;
    CCaptureString label{"text"};
    // Declared last, so it is destroyed first, while the log and the two objects it refers to
    // still exist.
    CAppObjectsDictionary dictionary{&log};
};

using Messages = std::vector<std::string>;

TEST_F(AppObjectsDictionary, ATakenIdIsReportedAndTheFirstObjectKept)
{
    // Taken before the second add, so the later comparison shows that the refused object did not
    // replace this one.
    Runtime::IDynamicObject* first = dictionary.GetObject("gain");
    const DataModel::CModelObjectBuilder builder;
    CCaptureParam other;
    EXPECT_FALSE(dictionary.AddObject("gain", builder.BuildObject(static_cast<ICaptureParam*>(&other), 0, 0), true));
    EXPECT_EQ(dictionary.GetObject("gain"), first);
    EXPECT_EQ(Errors(log), (Messages{"'gain' : this object identifier already exists, use another identifier."}));
}

TEST_F(AppObjectsDictionary, TypedLookups)
{
    EXPECT_EQ(dictionary.GetParam("gain", true), static_cast<ICaptureParam*>(&gain));
    EXPECT_EQ(dictionary.GetConstParam("gain", true), static_cast<IConstCaptureParam*>(&gain));
    EXPECT_EQ(dictionary.GetString("label", true), static_cast<ICaptureString*>(&label));
    EXPECT_EQ(dictionary.GetObject("label", true), dictionary.GetObject("label"));
    EXPECT_TRUE(Errors(log).empty());

    // A failed lookup reports one of two things: an object of the wrong type is named with the
    // kind asked for, a missing one with a general text. A null id counts as missing and is
    // printed as an empty name.
    EXPECT_EQ(dictionary.GetParam("label", true), nullptr);
    EXPECT_EQ(dictionary.GetConstCurve("missing", true), nullptr);
    EXPECT_EQ(dictionary.GetAction("gain", true), nullptr);
    EXPECT_EQ(dictionary.GetObject(nullptr, true), nullptr);
    EXPECT_EQ(dictionary.GetParam("missing", false), nullptr) << "no report asked for";
    EXPECT_EQ(Errors(log), (Messages{"label: Unknown parameter identifier (wrong object type).",
                                     "missing: Unknown identifier (object does not exist).",
                                     "gain: Unknown action identifier (wrong object type).",
                                     ": Unknown identifier (object does not exist)."}));
}

TEST_F(AppObjectsDictionary, TypedObjectsOfAPlainDictionaryTakeTheCallersWords)
{
    // Seen through this interface, the dictionary's own typed getters and their log are out of
    // play.
    const Runtime::IConstDynamicObjectsDictionary& plain = dictionary;
    CoreUtilities::CMemMessageLog other;
    EXPECT_EQ(AppEngine::GetTypedObject<ICaptureParam>(plain, "gain", nullptr, "object"), static_cast<ICaptureParam*>(&gain))
        << "found without a log";
    EXPECT_EQ(AppEngine::GetTypedObject<IConstCaptureString>(plain, "label", &other, "string"),
              static_cast<IConstCaptureString*>(&label));
    EXPECT_EQ(AppEngine::GetTypedObject<ICaptureParam>(plain, "missing", nullptr, "object"), nullptr);
    EXPECT_TRUE(Errors(other).empty()) << "nothing logged without a log or on success";

    EXPECT_EQ(AppEngine::GetTypedObject<ICaptureParam>(plain, "label", &other, "object"), nullptr);
    // The object exists but lacks the interface asked for; the message repeats the caller's
    // "writable parameter" word for word.
    EXPECT_EQ(AppEngine::GetTypedObject<ICaptureCustomProperty>(plain, "gain", &other, "writable parameter"), nullptr);
    EXPECT_EQ(AppEngine::GetTypedObject<Runtime::INamedObjectsFactory>(plain, "", &other, "object"), nullptr);
    EXPECT_EQ(Errors(other), (Messages{"label: Unknown object identifier (wrong object type).",
                                       "gain: Unknown writable parameter identifier (wrong object type).",
                                       ": Unknown identifier (object does not exist)."}));
}

TEST_F(AppObjectsDictionary, ANullLogSilencesEverything)
{
    // SetMessageLog returns the log it replaces, which is how the test knows that the dictionary
    // held the fixture's log until now.
    EXPECT_EQ(dictionary.SetMessageLog(nullptr), &log);
    EXPECT_EQ(dictionary.GetMessageLog(), nullptr);
    EXPECT_EQ(dictionary.GetParam("missing", true), nullptr);
    CCaptureParam other;
    // The duplicate is still refused without a log; only the report is dropped.
    EXPECT_FALSE(dictionary.AddObject("gain", DataModel::CModelObjectBuilder().BuildObject(static_cast<ICaptureParam*>(&other), 0, 0), true));
    EXPECT_TRUE(Errors(log).empty());
}

} // namespace
