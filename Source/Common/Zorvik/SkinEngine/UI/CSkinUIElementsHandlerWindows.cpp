/*
 * Builds a skin's windows from element attributes. StartWindow has OpenStyledWindow create the
 * window and set its flags; OpenWindowContainer then applies the remaining attributes, opens the
 * window if it isn't created yet and pushes it as a container, ready for the background widget. A
 * controller registered with the model carries visibility, modality, title and opening. Order
 * matters: outside a nested build the open command joins the enclosing open list before the
 * window's own list is pushed, and the properties are exposed last, so their defaults are the
 * values just applied.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/Objects/CStringInfo.h"
#include "Zorvik/GUI/CGenericWindow.h"
#include "Zorvik/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Graphics/CColorDrawer.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ModelSettingSteps.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/CWindowController.h"
#include "Zorvik/SkinEngine/UI/ISkinWidgetOpenList.h"
#include "Zorvik/SkinEngine/UI/MakeContentAttributes.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace Zorvik::AppEngine {

namespace {

using GUI::CWindow;

// A position component: as far as the text reads a base-10 integer (0 when it reads none),
// held within the integers.
int ReadPositionComponent(const char* text)
{
    errno = 0;
    // Text after the digits is ignored, so "12px" gives 12. The long long leaves room to clamp:
    // "3000000000" becomes 2147483647, and strtoll stops at its own limits for longer numbers,
    // which end at the same bounds.
    const long long value = std::strtoll(text, nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

bool IsWindowTextGiven(const char* text) { return text != nullptr && text[0] != '\0'; }

// Describes an on/off property as a number from 0 to 1 with default 0; ExposeWindowProperties
// replaces that default for visible and modal, while focus keeps it.
CPropertyDescription Flag()
{
    return {0, 0.0, 1.0, 0.0};
}

} // namespace

// Rebuilds the flags from zero, so earlier ones don't survive. Only the opposite word changes a
// default: enable_close="no" still gives a close box, and floating="yes" doesn't make the window
// float. With none of these attributes it has close, minimize and maximize boxes, a system menu
// and a title bar.
bool CSkinUIElementsHandler::ReadWindowStyleAttributes(GUI::CGenericWindow& window,
                                                       const Containers::IConstNamedAttributes& attributes)
{
    struct CBit {
        const char* name;
        Platform::DWORD bit;
        // Set unless the value is "false"; otherwise set only by "true".
        bool byDefault;
    };
    static const CBit kBits[] = {
        {"enable_close", CWindow::kCloseBox, true},      {"enable_minimize", CWindow::kMinimizeBox, true},
        {"enable_maximize", CWindow::kMaximizeBox, true}, {"borderless", CWindow::kBorderless, false},
        {"enable_sys_menu", CWindow::kSystemMenu, true},  {"enable_titlebar", CWindow::kTitleBar, true},
        {"floating", CWindow::kFloating, false},          {"enable_resize", CWindow::kResizable, false},
    };
    window.flags = 0;
    for (const CBit& bit : kBits) {
        const bool set = bit.byDefault ? !IsAttributeEqual(attributes, bit.name, "false")
                                       : IsAttributeEqual(attributes, bit.name, "true");
        if (set)
            window.flags |= bit.bit;
    }
    return true;
}

// An absent visible, modal or opacity leaves the current state alone, and no malformed value fails
// the element: the result comes solely from exposing the properties.
bool CSkinUIElementsHandler::ReadWindowAttributes(GUI::IWindow& window, const Containers::IConstNamedAttributes& attributes)
{
    auto* controller = new CWindowController(window);
    m_skinData.GetModel().AddDisconnectable(controller, true);
    if (attributes.GetAttribute("visible") != nullptr)
        controller->SetVisible(!IsAttributeEqual(attributes, "visible", "false"));
    if (attributes.GetAttribute("modal") != nullptr) {
        const bool modal = IsAttributeEqual(attributes, "modal", "true");
        // Comes after visible and overrides it: visible="true" with modal="true" still hides the
        // window before SetModal is called.
        if (modal)
            controller->SetVisible(false);
        controller->SetModal(modal);
    }
    ParseEnabledAttribute(window, attributes, nullptr, m_skinData.GetModel(), GetUsedNames());
    const char* opacity = attributes.GetAttribute("opacity");
    if (IsWindowTextGiven(opacity))
        window.SetOpacity(ReadOpacity(opacity));
    window.SetTitle(attributes.GetAttribute("title"));
    // A nested build opens nothing: what it queued would outlive it in the enclosing list.
    if (!m_nested)
        GetCurrentOpenList()->AddCommand(
            new Core::TReturnCommand<CWindowController, bool>(controller, &CWindowController::Open));

    // Starts from the current position so that a missing axis keeps its value: at (10, 20),
    // h_position="100" alone gives (100, 20) and asks for vertical centring only. An empty text
    // counts as missing.
    Core::C2DPoint position = window.GetPosition();
    const char* h = attributes.GetAttribute("h_position");
    const char* v = attributes.GetAttribute("v_position");
    if (IsWindowTextGiven(h))
        position.x = ReadPositionComponent(h);
    if (IsWindowTextGiven(v))
        position.y = ReadPositionComponent(v);
    window.SetPosition(position);
    controller->SetCentring(!IsWindowTextGiven(h), !IsWindowTextGiven(v));
    // The content opens with the window, not with the enclosing skin.
    if (!m_nested)
        PushOpenList(&controller->GetOpenList());
    // Has to follow the setters above, because opacity, visibility, modality, title and position
    // are read back as the properties' defaults.
    return ExposeWindowProperties(window, *controller, attributes);
}

// The steps are chained with result &&, so after the first failure no further property is created
// or registered.
bool CSkinUIElementsHandler::ExposeWindowProperties(GUI::IWindow& window, CWindowController& controller,
                                                    const Containers::IConstNamedAttributes& attributes)
{
    bool result = ExposeParam(attributes, "focus", Flag(), [&window](const auto& info) {
        return CreateParamProperty<GUI::IObject, bool>(&window, info, &GUI::IObject::HasFocus, &GUI::IObject::SetFocus,
                                                       window.GetFocusChangedEvent(), nullptr);
    });
    result = result && ExposeParam(attributes, "opacity", {2, 0.0, 1.0, window.GetOpacity()}, [&window](const auto& info) {
                 return CreateParamProperty<GUI::IObject, float>(&window, info, &GUI::IObject::GetOpacity,
                                                                 &GUI::IObject::SetOpacity,
                                                                 window.GetOpacityChangedEvent(), nullptr);
             });
    // The default is taken from the controller, not from the attribute, as modal may have hidden
    // the window since.
    CPropertyDescription visible = Flag();
    visible.defaultValue = controller.IsVisible() ? 1.0 : 0.0;
    result = result && ExposeParam(attributes, "visible", visible, [&](const auto& info) {
                 return CreateParamProperty<CWindowController, bool>(&controller, info, &CWindowController::IsVisible,
                                                                     &CWindowController::SetVisible,
                                                                     window.GetVisibilityChangedEvent(), nullptr);
             });
    CPropertyDescription modal = Flag();
    modal.defaultValue = controller.IsModal() ? 1.0 : 0.0;
    result = result && ExposeParam(attributes, "modal", modal, [&](const auto& info) {
                 return CreateParamProperty<CWindowController, bool>(&controller, info, &CWindowController::IsModal,
                                                                     &CWindowController::SetModal, nullptr, nullptr);
             });
    result = result && ExposeWindowTitle(controller, attributes);
    const Core::C2DPoint position = window.GetPosition();
    // The window has only a two-part position, so each axis gets the whole-point getter and setter
    // plus accessors for its own field: the first for h_position, the second for v_position.
    for (const bool first : {true, false}) {
        CPropertyDescription description{1, 0.0, INT_MAX, static_cast<double>(first ? position.x : position.y)};
        description.wholeNumbers = true;
        description.displayName = first ? "H Position" : "V Position";
        result = result && ExposeParam(attributes, first ? "h_position" : "v_position", description, [&] {
                     return new TParamFieldProperty<GUI::IObject, Core::C2DPoint>(
                         &window, &GUI::IObject::GetPosition, &GUI::IObject::SetPosition,
                         first ? &DataModel::GetFirstField<Core::C2DPoint> : &DataModel::GetSecondField<Core::C2DPoint>,
                         first ? &DataModel::SetFirstField<Core::C2DPoint> : &DataModel::SetSecondField<Core::C2DPoint>,
                         window.GetMoveEvent(), nullptr);
                 });
    }
    return result;
}

// A title is text, so it enters the model as a string and not through ExposeParam. An empty name
// means there is nothing to expose, which counts as success.
bool CSkinUIElementsHandler::ExposeWindowTitle(CWindowController& controller,
                                               const Containers::IConstNamedAttributes& attributes)
{
    const std::string name = GetUsedDottedName(attributes, "title");
    if (name.empty())
        return true;
    DataModel::Objects::CStringInfo info;
    info.SetName(name.c_str());
    info.SetDefaultValue(controller.GetTitle());
    auto* title = DataModel::CreateCaptureValueWrapper<CWindowController, DataModel::Objects::IConstStringInfo,
                                                       DataModel::Objects::CStringInfo, const char*, const char*>(
        &controller, info, &CWindowController::GetTitle, &CWindowController::SetTitle, nullptr, nullptr);
    return m_skinData.GetModel().AddString(name.c_str(), title, &GetUsedNames(), true);
}

// Reading, placing and opening run whatever the earlier steps returned, and the container is
// pushed even then, so a failed window still has its level on the stack.
bool CSkinUIElementsHandler::OpenWindowContainer(GUI::CWindow& window, const Containers::IConstNamedAttributes& attributes)
{
    const bool read = ReadWindowAttributes(window, attributes);
    const bool placed = PlaceInCell(nullptr, attributes);
    if (!window.IsCreated()) {
        OpenWindow(window);
        m_skinData.AddNativeObject(&window);
    }
    PushContainer({&window, nullptr, nullptr, 0}, {});
    return read && placed;
}

bool CSkinUIElementsHandler::OpenStyledWindow(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, true);
    auto* window = new GUI::CGenericWindow;
    // The controller and the exposed properties keep referring to this window, so a close has to
    // hide it rather than end it.
    window->SetHideOnClose(true);
    ReadWindowStyleAttributes(*window, attributes);
    return OpenWindowContainer(*window, attributes);
}

bool CSkinUIElementsHandler::StartWindow(const Containers::IConstNamedAttributes& attributes)
{
    if (!OpenStyledWindow(attributes))
        return false;

    const Containers::CNamedAttributes content = MakeContentAttributes(attributes);
    ApplyElementStyle(content, false);
    GUI::ILightWidget* widget;
    // The window gets a background widget either way: a colour drawer, or an empty graphic when no
    // colour is given. Only the colour drawer takes mouse_sensitive, and black is the fallback
    // handed to the colour reader.
    if (content.GetAttribute("background_color") != nullptr) {
        Graphics::CRGBColor color;
        ReadColorAttribute(color, content, "background_color", Graphics::CRGBColor(0, 0, 0));
        widget = new GUI::LightWidgets::CGraphicsLightWidget(
            new Graphics::CColorDrawer(color, IsAttributeEqual(content, "mouse_sensitive", "true")), true);
    } else {
        widget = new GUI::LightWidgets::CGraphicsLightWidget(new Graphics::C2DEmptyGraphics(true, true), true);
    }
    return HostPlainWidget(*widget, content);
}

} // namespace Zorvik::AppEngine
