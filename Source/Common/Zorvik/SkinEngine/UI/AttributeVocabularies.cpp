/*
 * Maps skin attribute words to integers by exact search of constant tables. The table readers hand
 * the text and their own default to FindWord, so a missing attribute and an unknown word end in
 * the same result. The anti-alias mode, the reset key and the import flags each hinge on one word
 * and compare it directly. Nothing is logged and no state is kept between calls.
 */
#include "Zorvik/SkinEngine/UI/AttributeVocabularies.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/GUI/IEvent.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"

#include <cstring>

namespace Zorvik::AppEngine {

namespace {

struct CWord {
    const char* word;
    int value;
};

// N is deduced from the table, so a row can be added without changing a count. The first equal
// word wins.
template <std::size_t N> int FindWord(const CWord (&words)[N], const char* text, int fallback)
{
    // strcmp needs a real string, so a missing text is answered before the loop.
    if (text == nullptr)
        return fallback;
    for (const CWord& entry : words)
        if (std::strcmp(entry.word, text) == 0)
            return entry.value;
    return fallback;
}

// The values are written out, not taken from the row order. The words stand without the "system::"
// prefix: "hand" gives 1, while "system::hand" gives -1.
const CWord kCursors[] = {
    {"normal", 0}, {"hand", 1},          {"cross", 2},          {"wait", 3}, {"up", 4},
    {"size", 5},   {"size_h", 6},        {"size_v", 7},         {"size_up_left", 8},
    {"size_up_right", 9},                {"no", 10},            {"working", 11},
    {"Ibeam", 12}, {"open_hand", 13},
};

// Operator 13 (saturate) has no word.
const CWord kBlendModes[] = {
    {"clear", 0},      {"src", 1},          {"src_over", 2},     {"src_in", 3},      {"src_out", 4},
    {"src_atop", 5},   {"dst", 6},          {"dst_over", 7},     {"dst_in", 8},      {"dst_out", 9},
    {"dst_atop", 10},  {"xor", 11},         {"plus", 12},        {"multiply", 14},   {"screen", 15},
    {"overlay", 16},   {"darken", 17},      {"lighten", 18},     {"color_dodge", 19}, {"color_burn", 20},
    {"hard_light", 21}, {"soft_light", 22}, {"difference", 23}, {"exclusion", 24},  {"hue", 25},
    {"saturation", 26}, {"color", 27},      {"value", 28},
};

// Pen and graph styles leave 0 to the readers' default, so their words start at 1. Draw styles use
// 0 for a word, and their default is 2.
const CWord kPenStyles[] = {{"dash", 1}, {"dot", 2}, {"dash_dot", 3}, {"dash_dot_dot", 4}};
const CWord kGraphStyles[] = {{"bargraph", 1}, {"filled", 2}};
const CWord kDrawStyles[] = {{"points", 0}, {"wireframe", 1}};

// Only the exact word "false" counts; a missing attribute, "False" or "0" does not.
bool IsFalse(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    const char* text = attributes.GetAttribute(name);
    return text != nullptr && std::strcmp(text, "false") == 0;
}

} // namespace

int FindSystemCursorIndex(const char* name) { return FindWord(kCursors, name, -1); }

// The default equals the value of "src_over", so a caller cannot tell an unknown word from that
// one.
int ReadBlendMode(const char* text) { return FindWord(kBlendModes, text, 2); }

int ReadPenStyleAttribute(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    return FindWord(kPenStyles, attributes.GetAttribute(name), 0);
}

int ReadGraphStyleAttribute(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    return FindWord(kGraphStyles, attributes.GetAttribute(name), 0);
}

int ReadDrawStyleAttribute(const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
    // A prefix "grid_" makes the attribute name "grid_draw_style".
    Core::CCharString name(prefix);
    name.Append("draw_style");
    return FindWord(kDrawStyles, attributes.GetAttribute(name.GetString()), 2);
}

int ReadAntiAliasMode(const Containers::IConstNamedAttributes& attributes)
{
    return IsAttributeEqual(attributes, "anti_alias_mode", "fast") ? 4 : 6;
}

int ReadResetModifierKey(const Containers::IConstNamedAttributes& attributes)
{
    const char* key = attributes.GetAttribute("reset_modifier_key");
    return key != nullptr && std::strcmp(key, "ctrl") == 0 ? GUI::kModifierControl : GUI::kModifierAlt;
}

int ReadImportFlags(const Containers::IConstNamedAttributes& attributes)
{
    // Each flag is its own bit: with no attribute set the result is 1 + 2 + 4 + 8 = 15, and
    // import_templates="false" alone gives 11.
    int flags = kImportFilePaths;
    if (!IsFalse(attributes, "import_variables"))
        flags |= kImportVariables;
    if (!IsFalse(attributes, "import_templates"))
        flags |= kImportTemplates;
    if (!IsFalse(attributes, "import_defines"))
        flags |= kImportDefines;
    return flags;
}

} // namespace Zorvik::AppEngine
