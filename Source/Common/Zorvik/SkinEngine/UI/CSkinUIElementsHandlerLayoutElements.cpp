/*
 * Turns the layout elements of a skin into layout cells: groups that run their children down,
 * across or on top of one another, tables with their rows, and plain widgets that only take up
 * room. Each element handler applies the element's style, reads lengths from the attributes,
 * builds its object and hands it on for placing or hosting. The group elements differ just in the
 * layout type they pass to StartGroupCell. A table is pushed as it opens and its rows look it up
 * again, so a row has to come while a table is open.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Layout/CGroupLayoutCell.h"
#include "Zorvik/Layout/CRowOptions.h"
#include "Zorvik/Layout/CTableLayoutCell.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/SkinPixels.h"

#include <cstdlib>

namespace Zorvik::AppEngine {

namespace {

// "width" and "height" fix the dimensions they give; the others follow the content.
void FixGivenSize(Layout::IGroupLayoutCell& cell, const Containers::IConstNamedAttributes& attributes)
{
    // A length that reads as -1 counts as not given. With width="200" alone the cell gets a fixed
    // width of 200, an automatic height and a fixed size of (200, -1), where the -1 is covered by
    // the automatic flag.
    const int width = ReadSkinLengthAttribute(attributes, "width", -1);
    const int height = ReadSkinLengthAttribute(attributes, "height", -1);
    cell.SetAutoWidth(width == -1);
    cell.SetAutoHeight(height == -1);
    cell.SetFixedSize(Core::C2DSize(width, height));
}

} // namespace

bool CSkinUIElementsHandler::StartGroupCell(const Containers::IConstNamedAttributes& attributes, int layoutType)
{
    ApplyElementStyle(attributes, false);
    // "margin" is the fallback for both directions: margin="4" with h_margin="10" gives 10
    // horizontally and 4 vertically.
    const int margin = ReadSkinLengthAttribute(attributes, "margin", 0);
    // Unscaled: the cell applies its own scale factor when it lays out.
    auto* cell = new Layout::CGroupLayoutCell(ReadSkinLengthAttribute(attributes, "width", 0),
                                              ReadSkinLengthAttribute(attributes, "height", 0),
                                              ReadSkinLengthAttribute(attributes, "h_margin", margin),
                                              ReadSkinLengthAttribute(attributes, "v_margin", margin),
                                              ReadSkinLengthAttribute(attributes, "spacing", 0),
                                              static_cast<Layout::ELayoutType>(layoutType));
    // The results stay in locals so that a bad attribute does not keep the cell from being placed;
    // the element still answers false in that case.
    const bool read = ReadGroupLayoutAttributes(*cell, attributes);
    // Replaces the size given to the constructor, where a missing length was 0, and switches the
    // automatic flags to match.
    FixGivenSize(*cell, attributes);
    const bool placed = PlaceInCell(cell, attributes);
    return read && placed;
}

bool CSkinUIElementsHandler::StartColumn(const Containers::IConstNamedAttributes& attributes)
{
    return StartGroupCell(attributes, Layout::kLayoutVertical);
}

bool CSkinUIElementsHandler::StartRow(const Containers::IConstNamedAttributes& attributes)
{
    return StartGroupCell(attributes, Layout::kLayoutHorizontal);
}

bool CSkinUIElementsHandler::StartLayerStack(const Containers::IConstNamedAttributes& attributes)
{
    return StartGroupCell(attributes, Layout::kLayoutStack);
}

// The layout comes from "layout_type": "row" and "layer_stack" are recognised, and a missing or
// other value quietly gives a column.
bool CSkinUIElementsHandler::StartCell(const Containers::IConstNamedAttributes& attributes)
{
    int type = Layout::kLayoutVertical;
    if (IsAttributeEqual(attributes, "layout_type", "row"))
        type = Layout::kLayoutHorizontal;
    else if (IsAttributeEqual(attributes, "layout_type", "layer_stack"))
        type = Layout::kLayoutStack;
    return StartGroupCell(attributes, type);
}

bool CSkinUIElementsHandler::StartTable(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    const int margin = ReadSkinLengthAttribute(attributes, "margin", 0);
    const int spacing = ReadSkinLengthAttribute(attributes, "spacing", 0);
    // The default is -1 and not the common spacing, so that a given 0 still counts: spacing="6"
    // with h_spacing="0" leaves no gap horizontally and 6 vertically.
    int hSpacing = ReadSkinLengthAttribute(attributes, "h_spacing", -1);
    int vSpacing = ReadSkinLengthAttribute(attributes, "v_spacing", -1);
    if (hSpacing == -1)
        hSpacing = spacing;
    if (vSpacing == -1)
        vSpacing = spacing;
    // The table starts at 0 by 0; FixGivenSize below decides what is fixed and what follows the
    // content.
    auto* table = new Layout::CTableLayoutCell(0, 0, ReadSkinLengthAttribute(attributes, "h_margin", margin),
                                               ReadSkinLengthAttribute(attributes, "v_margin", margin), hSpacing, vSpacing);
    // From here on StartTableRow can find the table, whatever the placing below answers.
    PushTable(table);
    // Whether the layout attributes read well does not decide the table's result.
    ReadLayoutAttributes(*table, attributes);
    FixGivenSize(*table, attributes);
    return PlaceInCell(table, attributes);
}

bool CSkinUIElementsHandler::StartTableRow(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    Layout::CTableLayoutCell* table = GetCurrentTable();
    if (table == nullptr) {
        m_log.LogMessage(Core::kMessageError, "Cannot TABLE_ROW element outside a TABLE element.", 0);
        return false;
    }
    // What the attributes leave out keeps the default of CRowOptions.
    Layout::CRowOptions options;
    const char* height = attributes.GetAttribute("height");
    // A percentage goes to relativeHeight. Other text is parsed as a decimal integer up to its
    // first other character, so "40px" gives 40. The null test has to come before the look at the
    // first character.
    if (!ReadPercentage(height, options.relativeHeight) && height != nullptr && height[0] != '\0') {
        char* end = nullptr;
        const long value = std::strtol(height, &end, 10);
        // An unmoved end pointer means that no number was found, as in "auto", and the height
        // keeps its default. A number too large for a long arrives here as the nearest limit and
        // is then clamped.
        if (end != height)
            options.height = ClampSkinPixels(static_cast<double>(value));
    }
    options.flex = ReadFiniteDoubleAttribute(attributes, "flex", 0.0);
    Layout::ITableLayoutRow* row = table->AddRow(options);
    // Just the rows of the table held in m_state.table are made known to the skin data; rows of
    // another table are added to that table alone.
    if (table == m_state.table)
        m_skinData.AddRootTableRow(row);
    return true;
}

bool CSkinUIElementsHandler::StartWidget(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    auto* widget = new GUI::LightWidgets::CGraphicsLightWidget(new Graphics::C2DEmptyGraphics(true, true), true);
    return HostPlainWidget(*widget, attributes);
}

bool CSkinUIElementsHandler::HostPlainWidget(GUI::ILightWidget& widget, const Containers::IConstNamedAttributes& attributes)
{
    const double scale = GetScale();
    const int width = ReadSkinLengthAttribute(attributes, "width", -1);
    const int height = ReadSkinLengthAttribute(attributes, "height", -1);
    CCellSize size;
    // The cell's size stays in skin pixels. A missing dimension is 0 with its automatic flag set:
    // width="100" alone gives (100, 0) and an automatic height.
    size.size = Core::C2DSize(width == -1 ? 0 : ClampSkinPixels(width), height == -1 ? 0 : ClampSkinPixels(height));
    size.autoWidth = width == -1;
    size.autoHeight = height == -1;
    const bool result = HostWidget(&widget, attributes, false, size, false);
    // The graphics work in scaled pixels, unlike the cell: 100 by 40 at a scale of 2 becomes 200
    // by 80. With one dimension missing there is no complete size to set here.
    if (width != -1 && height != -1)
        widget.GetGraphics()->SetSize(Core::C2DSize(ScaleSkinPixels(width, scale), ScaleSkinPixels(height, scale)));
    return result;
}

} // namespace Zorvik::AppEngine
