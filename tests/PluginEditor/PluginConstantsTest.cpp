/*
 * Runs DefinePluginConstants against a recorder that appends each define to a vector, so the tests
 * can compare the complete sequence of names as well as single values. One test feeds it a
 * default-constructed connections record, the other a record taken from a plug-in fixture with
 * output objects added. Both expect the same block of count names at the end of the sequence.
 */
#include "Zorvik/Audio/Plugin/Editor/PluginConstants.h"

#include "Audio/Plugin/InternalsFixture.h"
#include "Zorvik/Audio/Plugin/CGUIConnections.h"
#include "Zorvik/Containers/INamedAttributes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Zorvik::Audio::Plugin::CGUIConnections;
using Zorvik::Audio::Plugin::DefinePluginConstants;

// Keeps every define in the order it was set; a name set twice shows twice.
class CDefineRecorder : public Zorvik::Containers::INamedAttributes {
public:
    // Both texts are copied into strings, so the recorder never depends on how long the caller's
    // pointers live. Appending instead of replacing is what makes order and repeats visible in
    // Names().
    void SetAttribute(const char* name, const char* value) override { defines.emplace_back(name, value); }
    void RemoveAttribute(const char*) override {}
    void RemoveAllAttributes() override { defines.clear(); }
    const char* GetAttribute(const char* name) const override
    {
        // The scan stops at the first match, so a name set twice would read back with its earlier
        // value. The returned pointer refers to the vector's own string and is good only until
        // defines changes.
        for (const auto& [n, v] : defines)
            if (n == name)
                return v.c_str();
        return nullptr;
    }
    Zorvik::Containers::IConstValueIterator<const char*>* BuildNamesIterator() const override { return nullptr; }
    Zorvik::Containers::IConstValueIterator<const char*>* BuildValuesIterator() const override { return nullptr; }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& define : defines)
            names.push_back(define.first);
        return names;
    }

    std::vector<std::pair<std::string, std::string>> defines;
};

// The order of these eleven entries matters, because both tests compare them as a sequence and not
// as a set.
const std::vector<std::string> kCountNames = {
    "PLUGIN_INPUT_PARAMS_COUNT",         "PLUGIN_INPUT_STRINGS_COUNT",         "PLUGIN_INPUT_CURVES_COUNT",
    "PLUGIN_INPUT_SURFACES_COUNT",       "PLUGIN_INPUT_CUSTOM_PROPERTIES_COUNT", "PLUGIN_OUTPUT_PARAMS_COUNT",
    "PLUGIN_PRIVATE_OUTPUT_PARAMS_COUNT", "PLUGIN_OUTPUT_STRINGS_COUNT",        "PLUGIN_OUTPUT_CURVES_COUNT",
    "PLUGIN_OUTPUT_SURFACES_COUNT",      "PLUGIN_OUTPUT_CUSTOM_PROPERTIES_COUNT"};

TEST(DefinePluginConstants, AnEmptyRecordDefinesOnlyTheCountsAsZero)
{
    CGUIConnections connections;
    CDefineRecorder defines;
    DefinePluginConstants(connections, defines);
    EXPECT_EQ(defines.Names(), kCountNames);
    for (const auto& [name, value] : defines.defines)
        EXPECT_EQ(value, "0") << name;
}

TEST(DefinePluginConstants, AConnectedPluginDefinesItsIdentityFoldersAndCountsInOrder)
{
    Zorvik::Tests::TempFolder folder;
    ZorvikTest::CInternalsFixture f(folder, {}, true, false, nullptr,
                                    [](ZorvikTest::CInternalsTestFilter& filter) { filter.AddOutputObjects(); });
    CGUIConnections& connections = f.internals->GetConnections();
    CDefineRecorder defines;
    DefinePluginConstants(connections, defines);

    std::vector<std::string> expected = {"PLUGIN_AUDIO_INPUTS_COUNT", "PLUGIN_AUDIO_OUTPUTS_COUNT", "PLUGIN_NAME",
                                         "PLUGIN_VERSION", "PLUGIN_COPYRIGHT", "PLUGIN_MANUFACTURER",
                                         "PLUGIN_USER_DOCUMENTS_PATH", "PLUGIN_DATA_PATH"};
    // Eight identity and folder names followed by the eleven counts make nineteen expected
    // defines. The assertion after this stops the test on a mismatch, because GetAttribute returns
    // null for a missing name and a std::string must not be built from null.
    expected.insert(expected.end(), kCountNames.begin(), kCountNames.end());
    ASSERT_EQ(defines.Names(), expected);

    EXPECT_STREQ(defines.GetAttribute("PLUGIN_AUDIO_INPUTS_COUNT"), "2");
    EXPECT_STREQ(defines.GetAttribute("PLUGIN_AUDIO_OUTPUTS_COUNT"), "2");
    EXPECT_STREQ(defines.GetAttribute("PLUGIN_NAME"), "Recorder");
    EXPECT_STREQ(defines.GetAttribute("PLUGIN_MANUFACTURER"), "Maker");
    EXPECT_EQ(std::string(defines.GetAttribute("PLUGIN_DATA_PATH")), folder.PathOf("data"));
    // "Bypass" leads the host's input parameters.
    EXPECT_EQ(std::string(defines.GetAttribute("PLUGIN_INPUT_PARAMS_COUNT")),
              std::to_string(connections.GetHostInputParams()->GetCount()));
    EXPECT_STREQ(defines.GetAttribute("PLUGIN_INPUT_STRINGS_COUNT"), "1");
    EXPECT_STREQ(defines.GetAttribute("PLUGIN_OUTPUT_STRINGS_COUNT"), "1");
    EXPECT_STREQ(defines.GetAttribute("PLUGIN_OUTPUT_SURFACES_COUNT"), "0");
}

} // namespace
