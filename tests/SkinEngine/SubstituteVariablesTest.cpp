/*
 * Checks the replacement of names between delimiters by their values, first in a single text and
 * then in the values of an attribute set. Both calls work in place and answer whether anything
 * changed.
 */
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/SkinEngine/SubstituteVariables.h"

#include <gtest/gtest.h>

using namespace Zorvik;

TEST(SubstituteVariables, NamesBetweenDelimiters)
{
    Containers::CNamedAttributes names;
    names.SetAttribute("a", "1");
    names.SetAttribute("loop", "$a$");
    struct Row {
        const char* text;
        const char* expected;
        bool changed;
    };
    const Row rows[] = {
        {"x$a$y", "x1y", true},
        {"$b$a$", "$b1", true},          // b has no value: its closing "$" opens a
        {"$a$$a$", "11", true},
        {"$a", "$a", false},             // no partner
        {"$$", "$$", false},             // the empty name has no value
        {"$loop$", "$a$", true},         // values are not scanned again
        {"$A$", "$A$", false},           // names are exact
        {"no delimiter", "no delimiter", false},
    };
    for (const Row& row : rows) {
        Core::CCharString text(row.text);
        // The answer and the text are checked together, since a row without a match must leave the
        // text as it was and say so.
        EXPECT_EQ(AppEngine::SubstituteVariables(names, text, '$'), row.changed) << row.text;
        EXPECT_STREQ(text.GetString(), row.expected) << row.text;
    }
}

TEST(SubstituteVariables, AttributeValuesAreWrittenBack)
{
    Containers::CNamedAttributes names;
    names.SetAttribute("w", "10");
    Containers::CNamedAttributes attributes;
    attributes.SetAttribute("width", "$w$px");
    attributes.SetAttribute("plain", "$w");
    EXPECT_TRUE(AppEngine::SubstituteAttributeValues(names, attributes, '$'));
    EXPECT_STREQ(attributes.GetAttribute("width"), "10px");
    EXPECT_STREQ(attributes.GetAttribute("plain"), "$w");
    // A second pass finds nothing to do: width is now 10px, without a delimiter, and the single $
    // of plain has no partner.
    EXPECT_FALSE(AppEngine::SubstituteAttributeValues(names, attributes, '$'));
}
