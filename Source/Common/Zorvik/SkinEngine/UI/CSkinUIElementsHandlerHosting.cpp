/*
 * Places widgets in the skin's layout and window tree. HostWidget decides whether a light widget
 * is drawn inside its light container or wrapped in a native or OpenGL host; OpenNativeHost and
 * OpenNativeWidget do the same job for native widgets. All of them create a layout cell through
 * CreateLayoutCell, which pushes it as the current cell, and then push a container, so that nested
 * elements land inside. The current container and siblings must be read before that push.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/GUI/CLightWidgetLayoutCell.h"
#include "Zorvik/GUI/CWidgetLayoutCell.h"
#include "Zorvik/GUI/ICreatableWidget.h"
#include "Zorvik/Layout/CLayoutOptions.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/SkinOpenGLSupport.h"
#include "Zorvik/SkinEngine/UI/SkinPixels.h"

#include <string>

namespace Zorvik::AppEngine {

namespace {

// "layout_type" of a widget with children: a column unless it says otherwise.
Layout::ELayoutType ReadWidgetLayoutType(const Containers::IConstNamedAttributes& attributes)
{
    if (IsAttributeEqual(attributes, "layout_type", "row"))
        return Layout::kLayoutHorizontal;
    if (IsAttributeEqual(attributes, "layout_type", "layer_stack"))
        return Layout::kLayoutStack;
    return Layout::kLayoutVertical;
}

} // namespace

bool CSkinUIElementsHandler::ReadMouseSensitive(const Containers::IConstNamedAttributes& attributes, bool byDefault)
{
    // Only the exact opposite word overrides the default: with a default of true, "false" turns
    // the mouse off and any other text leaves it on.
    return byDefault ? !IsAttributeEqual(attributes, "mouse_sensitive", "false")
                     : IsAttributeEqual(attributes, "mouse_sensitive", "true");
}

// Stays silent as soon as one axis has the attribute. With two axes and "param_id" it tests
// "x_param_id" and "y_param_id".
void CSkinUIElementsHandler::WarnWhenNotConnected(const Containers::IConstNamedAttributes& attributes,
                                                  const char* idAttribute, int axes)
{
    static const char* const kPrefixes[] = {"x_", "y_", "z_"};
    // The second bound keeps the index inside the prefix table when a caller passes more than
    // three axes.
    for (int axis = 0; axis < axes && axis < 3; ++axis) {
        const std::string name = std::string(kPrefixes[axis]) + idAttribute;
        if (attributes.GetAttribute(name.c_str()) != nullptr)
            return;
    }
    std::string text = m_parser.GetCurrentElementName();
    text += axes >= 3 ? ", not connected to any parameter (x, y or z)" : ", not connected to any parameter (x or y)";
    LogWarning(text.c_str());
}

void CSkinUIElementsHandler::ReportOpenGLAvailability()
{
    ISkinOpenGLSupport* support = GetSkinOpenGLSupport();
    // The flag is set only once OpenGL was really found missing, so the warning appears at most
    // once for a handler, and a call without any support object does not use it up.
    if (m_openGLUnavailableReported || support == nullptr || support->IsAvailable())
        return;
    m_openGLUnavailableReported = true;
    LogWarning("OpenGL is not available: 3-D views and OpenGL widgets draw nothing.");
}

bool CSkinUIElementsHandler::HostWidget(GUI::ILightWidget* widget, const Containers::IConstNamedAttributes& attributes,
                                        bool mouseSensitive, const CCellSize& size, bool registerWidget)
{
    // Inside an OpenGL host (the state of a snapshot taken there) the widget draws in its
    // light container like any other, unless it asks for a window of its own.
    const bool openGL = IsAttributeEqual(attributes, "opengl", "true");
    // At container level 0, opengl="true" asks for a native host. Inside an OpenGL host the level
    // is 1, so the same attribute leaves the widget light unless "system_widget" is also "true".
    const bool native = (openGL && m_state.container.openGL == 0) || IsAttributeEqual(attributes, "system_widget", "true");
    ISkinOpenGLSupport* support = openGL && native ? GetSkinOpenGLSupport() : nullptr;
    if (openGL && native && support == nullptr)
        LogWarning("OpenGL widgets are not available: the element is hosted in a native widget.");
    const CContainer container = GetCurrentContainer();
    bool result;
    // All three conditions are needed; without a light container or outside light mode, the widget
    // gets a host even if it did not ask for one.
    if (container.lightWidget != nullptr && m_state.lightMode && !native) {
        // Both results are stored before being combined, so a buffering failure does not prevent
        // the cell from being created.
        const bool buffering = ReadBufferingAttributes(*widget, attributes);
        const bool created = CreateLightWidgetLayoutCell(*widget, attributes, size) != nullptr;
        widget->SetParent(container.lightWidget, true, GetCurrentSiblings().lightWidget);
        // A light widget at the root has no enclosing container on the stack, so it is registered
        // even when the caller did not ask. The test is made before PushContainer, while the stack
        // still describes the surroundings of the widget.
        if (registerWidget || (m_rootWidgetsOwned && m_containers.empty()))
            m_skinData.AddLightWidget(widget);
        CSiblings siblings = GetCurrentSiblings();
        // Children begin a new chain of light siblings inside this widget. The other siblings
        // carry over, as the native window and widget around them are unchanged.
        siblings.lightWidget = nullptr;
        PushContainer({container.window, container.widget, widget, 0}, siblings);
        result = buffering && created;
    } else {
        GUI::ICreatableWidget* host = nullptr;
        if (support != nullptr) {
            // The host is created even when OpenGL is unavailable; the element then keeps its
            // place in the layout and the warning explains why it stays blank.
            ReportOpenGLAvailability();
            host = support->CreateOpenGLHost(widget);
        }
        else
            host = new GUI::CLightWidgetAdapter(widget, true);
        m_skinData.AddNativeWidget(host);
        const bool offscreen = ReadOffscreenAttributes(*host, attributes);
        // A drag starts with the mouse, so drag sources change the default to sensitive; an
        // explicit mouse_sensitive="false" still wins afterwards.
        if (attributes.GetAttribute("drag_source_ids") != nullptr)
            mouseSensitive = true;
        result = OpenNativeHost(*host, widget, attributes, size) && offscreen;
    }
    widget->SetMouseSensitive(ReadMouseSensitive(attributes, mouseSensitive));
    return result;
}

// Opens the native host of a light widget. A missing cell shows only in the return value: the host
// is opened and the container pushed regardless.
bool CSkinUIElementsHandler::OpenNativeHost(GUI::ICreatableWidget& host, GUI::ILightWidget* inner,
                                            const Containers::IConstNamedAttributes& attributes, const CCellSize& size)
{
    const CContainer container = GetCurrentContainer();
    GUI::CWidgetLayoutCell* cell = CreateWidgetLayoutCell(host, attributes, size);
    if (cell != nullptr)
        cell->SetBuilderContext(container.lightWidget);
    OpenWidget(host);
    // The OpenGL mark is inherited, so a native widget nested in an OpenGL host keeps it without
    // repeating the attribute.
    const int openGL = IsAttributeEqual(attributes, "opengl", "true") || m_state.container.openGL != 0 ? 1 : 0;
    // The inner widget becomes the light container, which lets nested light widgets draw in this
    // host without windows of their own.
    PushContainer({container.window, &host, inner, openGL},
                  {GetCurrentSiblings().window, nullptr, nullptr, GetCurrentSiblings().extra});
    return cell != nullptr;
}

// Opens a widget that is native itself. Its container has no light widget, so light children fail
// the test in HostWidget and each gets a host.
bool CSkinUIElementsHandler::OpenNativeWidget(GUI::ICreatableWidget& widget, const Containers::IConstNamedAttributes& attributes,
                                              const CCellSize& size, bool registerWidget)
{
    const CContainer container = GetCurrentContainer();
    GUI::CWidgetLayoutCell* cell = CreateWidgetLayoutCell(widget, attributes, size);
    if (cell != nullptr)
        cell->SetBuilderContext(container.lightWidget);
    // A widget that already exists is neither opened nor registered again, even if the caller asks
    // for it.
    if (registerWidget && !widget.IsCreated()) {
        OpenWidget(widget);
        m_skinData.AddNativeWidget(&widget);
    }
    PushContainer({container.window, &widget, nullptr, 0},
                  {GetCurrentSiblings().window, nullptr, nullptr, GetCurrentSiblings().extra});
    return cell != nullptr;
}

bool CSkinUIElementsHandler::PlaceInCell(Layout::IGroupLayoutCell* child, const Containers::IConstNamedAttributes& attributes)
{
    Layout::IGroupLayoutCell* cell = GetCurrentCell();
    // A cell at the root of this skin belongs to the skin, whose data detaches it when it closes.
    const bool root = child != nullptr && (cell == nullptr || cell == m_state.cell);
    bool result = true;
    if (cell != nullptr) {
        // The last argument follows from that ownership: 0 for a root cell, which the skin keeps,
        // and 1 for a nested one.
        Layout::ILayoutOptions* options = cell->AddCell(child, Layout::CLayoutOptions(), root ? 0 : 1);
        result = ReadCellAttributes(options, attributes);
    }
    if (root) {
        m_skinData.AddRootLayoutCell(child);
        if (cell == nullptr) {
            // Only a cell with no parent takes the skin's scale, multiplied into its own: a
            // scaling of 1.0 with a skin scale of 1.5 gives 1.5.
            child->SetScaling(child->GetScaling() * m_skinData.GetScale());
            AddRootCell(child);
        }
    }
    // Pushed even when reading the options failed, so nested elements still go into this child.
    PushCell(child);
    return result;
}

// A null result reports a failure and does not mean that no cell exists: once PlaceInCell has run,
// the cell is placed and pushed.
template <class TCell, class TWidget>
TCell* CSkinUIElementsHandler::CreateLayoutCell(TWidget& widget, const Containers::IConstNamedAttributes& attributes,
                                                const CCellSize& size)
{
    // "margin" is the default for both directions: with margin="4" and h_margin="10" only the
    // horizontal margin differs from it.
    const int margin = ReadSkinLengthAttribute(attributes, "margin", 0);
    auto* cell = new TCell(&widget, ReadSkinLengthAttribute(attributes, "h_margin", margin),
                           ReadSkinLengthAttribute(attributes, "v_margin", margin), ReadSkinLengthAttribute(attributes, "spacing", 0),
                           ReadWidgetLayoutType(attributes));
    cell->SetAutoWidth(size.autoWidth);
    cell->SetAutoHeight(size.autoHeight);
    // A fixed size matters only if at least one direction is not automatic and the caller marked
    // its size as usable.
    if ((!size.autoWidth || !size.autoHeight) && size.useSize)
        cell->SetFixedSize(size.size);
    const bool read = ReadGroupLayoutAttributes(*cell, attributes);
    // Placing does not wait for the outcome of reading the group attributes, so a bad attribute
    // still leaves the cell in the layout.
    const bool placed = PlaceInCell(cell, attributes);
    if (!read || !placed)
        return nullptr;
    if (!ExposeCellVisibility(*cell, attributes))
        return nullptr;
    return cell;
}

GUI::CWidgetLayoutCell* CSkinUIElementsHandler::CreateWidgetLayoutCell(GUI::IWidget& widget,
                                                                        const Containers::IConstNamedAttributes& attributes,
                                                                        const CCellSize& size)
{
    return CreateLayoutCell<GUI::CWidgetLayoutCell>(widget, attributes, size);
}

GUI::CLightWidgetLayoutCell* CSkinUIElementsHandler::CreateLightWidgetLayoutCell(
    GUI::ILightWidget& widget, const Containers::IConstNamedAttributes& attributes, const CCellSize& size)
{
    return CreateLayoutCell<GUI::CLightWidgetLayoutCell>(widget, attributes, size);
}

// Publishes whether the widget is shown, with the current state as the default: 1 when shown, 0
// when hidden. The property works on the cell by pointer, so the cell must outlive it.
bool CSkinUIElementsHandler::ExposeCellVisibility(GUI::CWidgetLayoutCellBase& cell,
                                                  const Containers::IConstNamedAttributes& attributes)
{
    CPropertyDescription description;
    description.type = 0;
    description.defaultValue = cell.IsWidgetShown() ? 1.0 : 0.0;
    description.valueTexts = "Hide;Show";
    return ExposeParam(attributes, "visible", description, [&](const auto& info) {
        return CreateParamProperty<GUI::CWidgetLayoutCellBase, bool>(
            &cell, info, &GUI::CWidgetLayoutCellBase::IsWidgetShown,
                                                                   &GUI::CWidgetLayoutCellBase::SetWidgetShown, nullptr,
                                                                   nullptr);
    });
}

} // namespace Zorvik::AppEngine
