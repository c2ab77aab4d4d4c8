/*
 * Runs the pre-parse commands over skin text and collects in a set the model names they find,
 * without building a skin. A second test checks how a pixel scale factor is written as text.
 */
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/UI/SkinUIPreParse.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Zorvik::AppEngine;

namespace {

// The names exactly as they were added.
class CNameSet : public ISkinModelExposure {
public:
    void AddName(const char* name) override { names.insert(name); }
    bool HasName(const char* name) const override { return names.count(name) != 0; }
    void EnumerateNames(IVisitor&, const char*, const char*) const override {}
    std::set<std::string> names;
};

TEST(SkinUIPreParse, EveryElementRecordsTheModelNamesItRefersTo)
{
    Zorvik::CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    CNameSet used;
    // The parse fills used through the commands registered here, so this has to come first.
    RegisterUIPreParseCommands(parser, used);
    ASSERT_TRUE(parser.ParseText(R"(<SKIN>
        <IMAGE_PARAM_KNOB param_id="gain" drag_source_ids="a;;b"/>
        <XY_ZOOM_SELECT_PAD x_param_id="x" y_offset_param_id="yo" z_param_id="not read"/>
        <CANVAS requires="r1;r2"/>
        <WIDGET drop_target_ids="" dropped_file_name_string_ids="fn" dropped_file_path_string_ids="fp1;fp2"/>
        <MENU_ITEM action="act" action_id="aid" checked_param_id="chk"/>
        <FILE_SELECT_MENU file_path_string_id="path" file_name_string_id="file" drag_source_ids="no dnd"/>
        <VIEW_3D id="v" persistent_viewpoint="true"/>
        <VIEW_3D id="w" persistent_viewpoint="True"/>
        <GRID_3D z_param_info_id="z"/>
        <IMAGE drag_source_ids="inner"/>
        <UNKNOWN_ELEMENT param_id="unknown"/>
    </SKIN>)"));
    // The sets must match exactly, so a name too many fails as well. Empty list entries are
    // dropped ("a;;b" gives a and b), the pad's z_param_id and the file menu's drag_source_ids are
    // not read, and the unknown element adds nothing. A lower-case "true" yields the six transform
    // names of v, while "True" yields none for w. The name alive stands in no attribute above; the
    // pre-parse adds it by itself.
    const std::set<std::string> expected = {
        "gain", "a", "b", "x", "yo", "r1", "r2", "alive", "fn", "fp1", "fp2", "act", "aid", "chk", "path", "file",
        "v.transform.tx", "v.transform.ty", "v.transform.tz", "v.transform.rx", "v.transform.ry", "v.transform.rz",
        "z", "inner"};
    EXPECT_EQ(used.names, expected);
}

TEST(SkinUIPreParse, ThePixelScaleFactorIsWrittenWithoutTrailingZeros)
{
    struct CCase {
        double scale;
        const char* text;
    };
    for (const CCase& c : {CCase{1.0, "1"}, {1.5, "1.5"}, {1.25, "1.25"}, {2.0, "2"}, {0.75, "0.75"}})
        EXPECT_STREQ(FormatPixelScaleFactor(c.scale).GetString(), c.text) << c.scale;
}

} // namespace
