/*
 * Collects the model names that a skin's elements refer to, before the skin is built. A table maps
 * element names to the attributes that hold such names, and one command per element reads them and
 * passes the values to the exposure object. Lists of names, drag and drop ids and persistent
 * viewpoints need more than a plain attribute read and are handled by flags. The scale formatter
 * at the end is independent of the rest.
 */
#include "Zorvik/SkinEngine/UI/SkinUIPreParse.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/CCharStringTokenizer.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"

#include <cstring>
#include <locale>
#include <sstream>
#include <vector>

namespace Zorvik::AppEngine {

namespace {

// What an element records besides its id attributes.
enum EExtra { kDragDrop = 1, kRequires = 2, kViewpoint = 4 };

// Start command that records names and builds nothing. It reports success even when no attribute
// is present, so an incomplete element does not fail the pre-parse.
class CPreParseCommand : public CSkinParser::IStartElementCommand {
public:
    // The attribute names are kept as bare pointers, so they must outlive the command; the table
    // passes string literals.
    CPreParseCommand(ISkinModelExposure& usedNames, std::vector<const char*> attributes, int extras)
        : m_usedNames(usedNames), m_attributes(std::move(attributes)), m_extras(extras)
    {
    }

    bool Execute(const Containers::IConstNamedAttributes& attributes) override
    {
        if ((m_extras & kRequires) != 0)
            RecordNameList(m_usedNames, attributes.GetAttribute("requires"));
        if ((m_extras & kViewpoint) != 0)
            RecordViewpoint(attributes);
        // An absent attribute is skipped; a present one is recorded whole, not split at ';' as the
        // list attributes are.
        for (const char* name : m_attributes)
            if (const char* value = attributes.GetAttribute(name))
                m_usedNames.AddName(value);
        if ((m_extras & kDragDrop) != 0)
            RecordDragDropIds(m_usedNames, attributes);
        return true;
    }

private:
    // A persistent viewpoint is kept in the model under the view's id.
    void RecordViewpoint(const Containers::IConstNamedAttributes& attributes)
    {
        const char* id = attributes.GetAttribute("id");
        const char* persistent = attributes.GetAttribute("persistent_viewpoint");
        // Without an id there is no prefix to build names from, and the comparison is exact, so
        // "TRUE" does not make a viewpoint persistent.
        if (id == nullptr || id[0] == '\0' || persistent == nullptr || std::strcmp(persistent, "true") != 0)
            return;
        // These must stay in step with the transform rows of the table that StartView3D uses. An
        // id of "view" records "view.transform.tx" through "view.transform.rz".
        for (const char* component : {".transform.tx", ".transform.ty", ".transform.tz", ".transform.rx",
                                      ".transform.ry", ".transform.rz"}) {
            Core::CCharString name(id);
            name.Append(component);
            m_usedNames.AddName(name.GetString());
        }
    }

    ISkinModelExposure& m_usedNames;
    std::vector<const char*> m_attributes;
    int m_extras;
};

// One row gives every listed element the same attributes and the same EExtra bits.
struct CEntry {
    std::vector<const char*> elements;
    std::vector<const char*> attributes;
    // EExtra bits joined with |, or 0 for an element that has plain name attributes only.
    int extras;
};

// Built on the first call and shared afterwards. An element attribute that names a model value has
// to be listed here, or the pre-parse does not record it.
const std::vector<CEntry>& GetEntries()
{
    static const std::vector<CEntry> entries = {
        // Sub-skins pre-parse their source through the elements handler.
        {{"IMAGE_GROUP_BOX", "WINDOW", "WIDGET", "svg", "IMAGE"}, {}, kDragDrop},
        {{"CANVAS"}, {}, kRequires | kDragDrop},
        {{"TEXT", "TEXT_FIELD", "TEXT_EDIT_BOX", "TOOLTIP"}, {"string_id"}, kDragDrop},
        {{"IMAGE_PARAM_BUTTON", "IMAGE_PARAM_TOGGLE_SWITCH", "INVISIBLE_PARAM_TOGGLE_SWITCH", "IMAGE_PARAM_SLIDER",
          "IMAGE_PARAM_METER", "IMAGE_PARAM_LINEAR_METER", "IMAGE_PARAM_KNOB", "IMAGE_PARAM_MENU_BUTTON",
          "INVISIBLE_PARAM_MENU_BUTTON", "PARAM_TEXT", "PARAM_TEXT_EDIT_BOX", "INVISIBLE_PARAM_BUTTON",
          "PARAM_TEXT_CONTROL", "PARAM_TOOLTIP", "SYSTEM_PARAM_CHECKBOX", "SYSTEM_PARAM_DROPDOWN_LIST"},
         {"param_id"},
         kDragDrop},
        {{"XYZ_PARAM_SCRATCH_PAD", "XYZ_IMAGE_PARAM_JOYSTICK", "XY_PARAM_PAD"},
         {"x_param_id", "y_param_id", "z_param_id"},
         kDragDrop},
        {{"XY_ZOOM_SELECT_PAD"},
         {"x_param_id", "y_param_id", "x_zoom_param_id", "y_zoom_param_id", "x_offset_param_id", "y_offset_param_id"},
         kDragDrop},
        {{"COLOR_SCALE", "RULER"}, {"param_info_id"}, kDragDrop},
        {{"GRID", "GRID_3D"}, {"x_param_info_id", "y_param_info_id", "z_param_info_id"}, kDragDrop},
        {{"CURVE_GRAPH", "CURVE_GRID", "CURVE_XSCALE", "CURVE_YSCALE", "CURVE_OVER_TIME_COLOR_MAP"},
         {"curve_id"},
         kDragDrop},
        {{"XY_CURVES_GRAPH", "XY_CURVES_3D"}, {"x_curve_id", "y_curve_id"}, kDragDrop},
        {{"SURFACE_COLORMAP_2DPLOT", "COLOR_SURFACE_3D"}, {"surface_id"}, kDragDrop},
        {{"IMAGE_ACTION_BUTTON", "INVISIBLE_ACTION_BUTTON", "SYSTEM_ACTION_BUTTON"}, {"action_id", "action"}, kDragDrop},
        {{"MENU_ITEM"}, {"action_id", "action", "checked_param_id"}, kDragDrop},
        {{"FILE_SELECT_MENU"}, {"file_path_string_id", "file_name_string_id"}, 0},
        {{"VIEW_3D"}, {}, kViewpoint | kDragDrop},
    };
    return entries;
}

} // namespace

// Each element gets a command of its own with a copy of its row's attribute list. The commands
// refer to usedNames, which therefore has to live as long as the parser may run them.
void RegisterUIPreParseCommands(CSkinParser& parser, ISkinModelExposure& usedNames)
{
    for (const CEntry& entry : GetEntries())
        for (const char* element : entry.elements)
            parser.RegisterStartElementCommand(element, new CPreParseCommand(usedNames, entry.attributes, entry.extras));
}

// Splits at ';' and leaves out empty items, so "a;;b" records "a" and "b". A null or empty list
// records nothing, which lets callers pass GetAttribute results directly.
void RecordNameList(ISkinModelExposure& usedNames, const char* list)
{
    if (list == nullptr || list[0] == '\0')
        return;
    const Core::CCharString source(list);
    Core::CCharStringTokenizer item(source, ';');
    for (item.First(); !item.IsAtEnd(); item.Next())
        if (item.GetLength() > 0)
            usedNames.AddName(item.GetString());
}

// Sources are recorded on their own; the dropped file names and paths count only for an element
// that has "drop_target_ids".
void RecordDragDropIds(ISkinModelExposure& usedNames, const Containers::IConstNamedAttributes& attributes)
{
    RecordNameList(usedNames, attributes.GetAttribute("drag_source_ids"));
    const char* targets = attributes.GetAttribute("drop_target_ids");
    // Only absence ends here: an empty target list still records "alive" and the dropped file
    // lists.
    if (targets == nullptr)
        return;
    RecordNameList(usedNames, targets);
    usedNames.AddName("alive");
    RecordNameList(usedNames, attributes.GetAttribute("dropped_file_name_string_ids"));
    RecordNameList(usedNames, attributes.GetAttribute("dropped_file_path_string_ids"));
}

// Turns the scale into text that does not depend on the user's locale: 1.25 is "1.25" everywhere,
// never "1,25".
Core::CCharString FormatPixelScaleFactor(double scale)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    // More digits than a double needs to be read back unchanged; the price is that 0.1 is written
    // as 0.10000000000000000555.
    stream.precision(20);
    stream << scale;
    return Core::CCharString(stream.str().c_str());
}

} // namespace Zorvik::AppEngine
