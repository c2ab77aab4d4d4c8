/*
 * Runs scripts on proxies of captured strings and checks both sides: the script string the code
 * produces and the text left in the C++ object. SetUp exposes a writable string, a read-only one,
 * a read-only one holding null, and a plain script string for results. The tests then cover
 * reading and writing, refused writes, and proxies whose object is gone.
 */
#include "Zorvik/AppEngineAngelScript/CASValueProxies.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"

#include "SkinScripting/ProxyScriptFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zorvik::AppEngineAngelScript;
using Zorvik::DataModel::Objects::CCaptureString;
using Zorvik::DataModel::Objects::ICaptureString;
using Zorvik::DataModel::Objects::IConstCaptureString;

namespace {

class StringProxyTypes : public ZorvikTests::CProxyScriptFixture {
protected:
    void SetUp() override
    {
        CProxyScriptFixture::SetUp();
        empty.SetValue(nullptr);
        // The proxies are kept so that a test can disconnect them later while the scripts still
        // name them.
        Expose("Zv::String s", textProxy = AddProxy<CASCaptureStringProxy>(static_cast<ICaptureString*>(&text)));
        Expose("Zv::ConstString c", otherProxy = AddProxy<CASConstCaptureStringProxy>(static_cast<IConstCaptureString*>(&other)));
        Expose("Zv::ConstString n", AddProxy<CASConstCaptureStringProxy>(static_cast<IConstCaptureString*>(&empty)));
        Expose("string result", &result);
    }

    CCaptureString text{"ab"};
    CCaptureString other{"cd"};
    CCaptureString empty;
    CASCaptureStringProxy* textProxy = nullptr;
    CASConstCaptureStringProxy* otherProxy = nullptr;
    std::string result;
};

struct CTextCase {
    const char* code;
    // Stays empty in rows that only write s, as it is cleared before each run.
    const char* result;
    const char* text;
    const char* shows;
};

const CTextCase kTextCases[] = {
    {"result = s;", "ab", "ab", "the text read as a script string"},
    {"result = s + c;", "abcd", "ab", "two proxies concatenated"},
    {"result = c + \"!\";", "cd!", "ab", "a proxy and a script string"},
    {"result = n + \"x\"; result += n;", "x", "ab", "a null text reads as the empty string"},
    {"s += \"x\";", "", "abx", "appending a script string writes the whole text"},
    {"s += c;", "", "abcd", "appending another proxy's text"},
    {"s = \"new\";", "", "new", "assigning a script string"},
    {"s = c;", "", "cd", "assigning another proxy's text"},
    {"s = s + s;", "", "abab", "the string's own text"},
};

TEST_F(StringProxyTypes, ReadsAndWritesOfTexts)
{
    for (const CTextCase& row : kTextCases)
    {
        // Rows change the text, so each starts afresh; without this, s += c after s += "x" would
        // give "abxcd" and not "abcd".
        text.SetValue("ab");
        result.clear();
        ASSERT_TRUE(Run(row.code)) << row.shows << AllMessages();
        EXPECT_EQ(result, row.result) << row.shows;
        EXPECT_STREQ(text.GetValue(), row.text) << row.shows;
    }
}

TEST_F(StringProxyTypes, ReadOnlyStringCannotBeAssigned)
{
    for (const char* code : {"c = \"x\";", "c += \"x\";", "c = s;"})
    {
        // Cleared so that the errors counted belong to this line of code alone.
        log.Clear();
        EXPECT_FALSE(Run(code)) << code;
        EXPECT_GT(CountMessages("Error"), 0) << code;
    }
}

TEST_F(StringProxyTypes, AGoneArgumentReadsEmptyAndTheTextIsStillWritten)
{
    otherProxy->Disconnect();
    // The dead argument raises an exception but reads as empty text, and the assignment still goes
    // through: "ab" becomes "".
    ASSERT_FALSE(Run("s = c;"));
    EXPECT_EQ(CountMessages("Exception: Dead object access"), 1) << AllMessages();
    EXPECT_STREQ(text.GetValue(), "");

    log.Clear();
    // With the target gone too, the read and the write raise one exception each, and "x" never
    // reaches the text.
    textProxy->Disconnect();
    EXPECT_FALSE(Run("result = s;"));
    EXPECT_FALSE(Run("s = \"x\";"));
    EXPECT_EQ(CountMessages("Exception: Dead object access"), 2) << AllMessages();
    EXPECT_STREQ(text.GetValue(), "");
}

} // namespace
