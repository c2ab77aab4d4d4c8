/*
 * Fills the parser with the commands that tie element names to handler methods, once for the
 * pre-parse pass and once for the full build. Both passes take the model's commands first, then
 * the user-interface ones, then those of the custom widgets kept in m_customWidgets. For the full
 * build a table pairs each built-in element with its start method and the kind of closing it
 * needs. The 3-D elements come from the OpenGL support if there is one, else they are skipped with
 * a warning.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/SkinEngine/UI/CCustomWidgetParser.h"
#include "Zorvik/SkinEngine/UI/ICustomWidgetFactory.h"
#include "Zorvik/SkinEngine/UI/SkinOpenGLSupport.h"
#include "Zorvik/SkinEngine/UI/SkinUIElementCommands.h"
#include "Zorvik/SkinEngine/UI/SkinUIPreParse.h"

#include <string>

namespace Zorvik::AppEngine {

// Sets up the pass that runs ahead of the build. It shares GetUsedNames() with the general
// user-interface commands, so names found there are gathered in the handler's own set.
void CSkinUIElementsHandler::RegisterPreParseHandlers()
{
    m_modelFactory.RegisterPreParseHandlers();
    RegisterUIPreParseCommands(m_parser, GetUsedNames());
    // Nested skins get a command of their own in this pass, PreParseSubSkin, for both the widget
    // and the window form. In the full build the two forms have different start methods.
    for (const char* name : {"BRENZ_WIDGET", "BRENZ_WINDOW"})
        m_parser.RegisterStartElementCommand(
            name, new TElementStartCommand<CSkinUIElementsHandler>(*this, *this, &CSkinUIElementsHandler::PreParseSubSkin,
                                                                   false));
    // Walks the list as it stands now, so a custom factory has to be added before this call to
    // take part in the pass.
    for (const auto& custom : m_customWidgets)
        custom->RegisterPreParseCommand();
}

void CSkinUIElementsHandler::RegisterHandlers()
{
    // The user-interface elements come after the model's, so that their commands win (the
    // user-interface COLLECTION and FOREACH among them).
    m_modelFactory.RegisterModelHandlers();
    // The skin's root begins the model and FinishBuild builds it, once, with what follows a
    // MODEL section too.
    m_modelFactory.RegisterModelSectionHandlers();
    using H = CSkinUIElementsHandler;
    using CEntry = CElementEntry;
    // The third column must match what the start method leaves open. Start methods that end in
    // HostWidget or OpenNativeWidget go with kWidget, while kNone is for elements that need no
    // closing step. "svg" has a kind of its own because its work is done at the end of the
    // element. The table is static and holds member pointers, not objects, so one copy serves all
    // handlers; the handler itself is passed in at registration.
    static const CEntry kElements[] = {
        {"COLUMN", &H::StartColumn, EElementEnd::kCell},
        {"ROW", &H::StartRow, EElementEnd::kCell},
        {"CELL", &H::StartCell, EElementEnd::kCell},
        {"LAYER_STACK", &H::StartLayerStack, EElementEnd::kCell},
        {"TABLE", &H::StartTable, EElementEnd::kTable},
        {"TABLE_ROW", &H::StartTableRow, EElementEnd::kTableRow},
        {"WIDGET", &H::StartWidget, EElementEnd::kWidget},
        {"WINDOW", &H::StartWindow, EElementEnd::kWindow},
        {"BRENZ_WIDGET", &H::StartSubSkin, EElementEnd::kWidget},
        {"BRENZ_WINDOW", &H::StartSubSkinWindow, EElementEnd::kWindow},
        {"COLLECTION", &H::StartCollection, EElementEnd::kCollection},
        {"FOREACH", &H::StartForEach, EElementEnd::kForEach},
        {"svg", &H::StartSvg, EElementEnd::kSvg},
        {"IMAGE_PARAM_KNOB", &H::StartImageParamKnob, EElementEnd::kWidget},
        {"IMAGE_PARAM_METER", &H::StartImageParamMeter, EElementEnd::kWidget},
        {"IMAGE_PARAM_SLIDER", &H::StartImageParamSlider, EElementEnd::kWidget},
        {"IMAGE_PARAM_LINEAR_METER", &H::StartImageParamLinearMeter, EElementEnd::kWidget},
        {"IMAGE_PARAM_BUTTON", &H::StartImageParamButton, EElementEnd::kWidget},
        {"IMAGE_PARAM_TOGGLE_SWITCH", &H::StartImageParamToggleSwitch, EElementEnd::kWidget},
        {"IMAGE_PARAM_MENU_BUTTON", &H::StartImageParamMenuButton, EElementEnd::kWidget},
        {"INVISIBLE_PARAM_BUTTON", &H::StartInvisibleParamButton, EElementEnd::kWidget},
        {"INVISIBLE_PARAM_TOGGLE_SWITCH", &H::StartInvisibleParamToggleSwitch, EElementEnd::kWidget},
        {"INVISIBLE_PARAM_MENU_BUTTON", &H::StartInvisibleParamMenuButton, EElementEnd::kWidget},
        {"IMAGE_ACTION_BUTTON", &H::StartImageActionButton, EElementEnd::kWidget},
        {"INVISIBLE_ACTION_BUTTON", &H::StartInvisibleActionButton, EElementEnd::kWidget},
        {"POPUP_MENU", &H::StartPopupMenu, EElementEnd::kPopupMenu},
        {"MENU_ITEM", &H::StartMenuItem, EElementEnd::kMenuItem},
        {"MENU_SEPARATOR", &H::StartMenuSeparator, EElementEnd::kNone},
        {"FILE_SELECT_MENU", &H::StartFileSelectMenu, EElementEnd::kNone},
        {"PARAM_TEXT", &H::StartParamText, EElementEnd::kWidget},
        {"PARAM_TEXT_CONTROL", &H::StartParamTextControl, EElementEnd::kWidget},
        {"TEXT", &H::StartText, EElementEnd::kWidget},
        {"TEXT_FIELD", &H::StartTextField, EElementEnd::kWidget},
        {"TEXT_EDIT_BOX", &H::StartTextEditBox, EElementEnd::kWidget},
        {"PARAM_TEXT_EDIT_BOX", &H::StartParamTextEditBox, EElementEnd::kWidget},
        {"TOOLTIP", &H::StartTooltip, EElementEnd::kNone},
        {"PARAM_TOOLTIP", &H::StartParamTooltip, EElementEnd::kNone},
        {"SYSTEM_PARAM_CHECKBOX", &H::StartSystemParamCheckBox, EElementEnd::kWidget},
        {"SYSTEM_PARAM_DROPDOWN_LIST", &H::StartSystemParamDropDownList, EElementEnd::kWidget},
        {"SYSTEM_ACTION_BUTTON", &H::StartSystemActionButton, EElementEnd::kWidget},
        {"IMAGE", &H::StartImage, EElementEnd::kWidget},
        {"IMAGE_GROUP_BOX", &H::StartImageGroupBox, EElementEnd::kWidget},
        {"LOAD_FONT", &H::StartLoadFont, EElementEnd::kNone},
        {"XY_PARAM_PAD", &H::StartXYParamPad, EElementEnd::kWidget},
        {"XYZ_PARAM_SCRATCH_PAD", &H::StartXYZParamScratchPad, EElementEnd::kWidget},
        {"XYZ_IMAGE_PARAM_JOYSTICK", &H::StartXYZImageParamJoystick, EElementEnd::kWidget},
        {"XY_ZOOM_SELECT_PAD", &H::StartXYZoomSelectPad, EElementEnd::kWidget},
        {"CURVE_GRAPH", &H::StartCurveGraph, EElementEnd::kWidget},
        {"XY_CURVES_GRAPH", &H::StartXYCurvesGraph, EElementEnd::kWidget},
        {"GRID", &H::StartGrid, EElementEnd::kWidget},
        {"CURVE_GRID", &H::StartCurveGrid, EElementEnd::kWidget},
        {"CURVE_XSCALE", &H::StartCurveXScale, EElementEnd::kWidget},
        {"CURVE_YSCALE", &H::StartCurveYScale, EElementEnd::kWidget},
        {"RULER", &H::StartRuler, EElementEnd::kWidget},
        {"COLOR_SCALE", &H::StartColorScale, EElementEnd::kWidget},
        {"SURFACE_COLORMAP_2DPLOT", &H::StartSurfaceColorMap2DPlot, EElementEnd::kWidget},
        {"CURVE_OVER_TIME_COLOR_MAP", &H::StartCurveOverTimeColorMap, EElementEnd::kWidget},
        {"CANVAS", &H::StartCanvas, EElementEnd::kWidget},
    };
    // Their commands read every attribute they know, so the full build warns of the others.
    for (const CEntry& element : kElements) {
        // The handler is passed along with the member pointer, so the registered commands call
        // back into this object, which has to outlive their use by the parser.
        RegisterElementCommands(m_parser, *this, element.name, *this, element.start, element.end);
        m_parser.CheckUnreadAttributesOf(element.name);
    }
    // The support object registers the 3-D elements itself, so a new 3-D element has to be added
    // there and, for builds without it, to the list of skipped names below.
    if (ISkinOpenGLSupport* openGL = GetSkinOpenGLSupport()) {
        openGL->RegisterElements(*this);
    } else {
        // Registering the names keeps a skin with 3-D views loadable: the element is known, draws
        // nothing and needs no closing.
        for (const char* name : {"VIEW_3D", "COLOR_SURFACE_3D", "GRID_3D", "XY_CURVES_3D", "GL_OBJECT_3D"})
            RegisterElementCommands(m_parser, *this, name, *this, &H::Skip3DElement, EElementEnd::kNone);
    }
    // Custom widgets come last, so by the rule stated above for the model's elements, a custom
    // command registered under a built-in name comes after the built-in one.
    for (const auto& custom : m_customWidgets)
        custom->RegisterCommands();
}

// Stands in for the five 3-D elements. It takes the name from the parser, since one method serves
// them all, and returns true so that a missing view is a warning and not a failed element.
bool CSkinUIElementsHandler::Skip3DElement(const Containers::IConstNamedAttributes&)
{
    std::string text = m_parser.GetCurrentElementName();
    text += ": 3-D views are not available here; the element is skipped.";
    LogWarning(text.c_str());
    return true;
}

// Adds a factory for the element called name. With owned set, the factory is handed over whatever
// the answer: it is deleted at once on refusal, else the flag goes on to the parser object. The
// caller must therefore not delete or use an owned factory after a false result.
bool CSkinUIElementsHandler::AddCustomWidgetFactory(const char* name, const ICustomWidgetFactory* factory, bool owned)
{
    // A null or empty name could not be matched to an element, and a null factory could build
    // nothing. Deleting a null factory does no harm in C++.
    if (name == nullptr || *name == '\0' || factory == nullptr) {
        if (owned)
            delete factory;
        return false;
    }
    // The list owns the parser objects, and the two registration methods above go through it in
    // the order of adding.
    m_customWidgets.push_back(std::make_unique<CCustomWidgetParser>(*this, name, factory, owned));
    return true;
}

} // namespace Zorvik::AppEngine
