/*
 * Turns the attributes of a skin's root element into the description, background, size and layout
 * of its host widget. BuildSkinRoot drives the other methods: it pushes the root style, fills in
 * the host, takes a default size from the background, sets up the light or native root widget and
 * then publishes the window properties. A cell already present in m_state marks a skin built
 * inside another one. A skin without such a cell has its root levels moved into the base state by
 * AdoptRootLevels, so that its elements build on them.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/DataModel/Objects/CParamDataToText.h"
#include "Zorvik/GUI/ICreatableWidget.h"
#include "Zorvik/GUI/ILightWidget.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Graphics/CColorDrawer.h"
#include "Zorvik/Graphics/CImageGraphics.h"
#include "Zorvik/Graphics/IBitmap.h"
#include "Zorvik/Layout/IGroupLayoutCell.h"
#include "Zorvik/DataModel/AppEngine/IConstAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/TConnectCommand.h"
#include "Zorvik/SkinEngine/UI/ISkinWidget.h"
#include "Zorvik/SkinEngine/UI/SkinPixels.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace Zorvik::AppEngine {

namespace {

// Takes the skin's right-click action away when the skin is cleared.
class CRightClickActionDisconnect : public Core::ICommand {
public:
    // Holds a plain reference, so the host must still exist when the skin's disconnect commands
    // are run.
    explicit CRightClickActionDisconnect(ISkinWidget& host) : m_host(host) {}
    bool Execute() override
    {
        m_host.SetRightClickAction(nullptr);
        return true;
    }

private:
    ISkinWidget& m_host;
};

// Reads a fraction or a percentage and limits it to the range 0 to 1. "40%" is read as 40 and
// multiplied to 0.4, the same as "0.4", while "150%" ends at 1. The value starts at full opacity
// in whichever unit is being read.
double ReadOpacityText(const char* text)
{
    double value = 1.0;
    if (std::strchr(text, '%') != nullptr) {
        value = 100.0;
        ReadFiniteNumber(text, value);
        value *= 0.01;
    } else {
        ReadFiniteNumber(text, value);
    }
    return std::clamp(value, 0.0, 1.0);
}

} // namespace

void CSkinUIElementsHandler::ReadSkinDescription(ISkinWidget& host, const Containers::IConstNamedAttributes& attributes)
{
    // The two switches have opposite defaults: information is shown only on request, warnings
    // unless they are switched off.
    host.SetShowInfo(IsAttributeEqual(attributes, "show_info", "true"));
    host.SetShowWarnings(!IsAttributeEqual(attributes, "show_warnings", "false"));
    // An absent attribute reaches these text setters as null, not as an empty string.
    host.SetName(attributes.GetAttribute("name"));
    host.SetAuthor(attributes.GetAttribute("author"));
    host.SetComment(attributes.GetAttribute("comment"));
    host.SetEngineVersion("2.4");
    host.SetLanguageVersion(attributes.GetAttribute("language_version"));
    // Without the attribute the host keeps its priority. Otherwise "normal" gives 1, "high" gives
    // 2 and any other text, an empty one included, gives 0.
    if (const char* priority = attributes.GetAttribute("refresh_priority"); priority != nullptr)
        host.SetRefreshPriority(std::strcmp(priority, "normal") == 0 ? 1 : std::strcmp(priority, "high") == 0 ? 2 : 0);
}

// Returns whether the root should take the mouse by default, which holds when an action is set
// here or the host already had a right-click command. An absent attribute leaves the host's action
// alone, an empty one installs an action that does nothing, and any other text is the id of an
// action for the link command to connect.
bool CSkinUIElementsHandler::ReadRightClickAction(ISkinWidget& host, const Containers::IConstNamedAttributes& attributes)
{
    const bool hadAction = host.GetRightClickCommand() != nullptr;
    const char* id = attributes.GetAttribute("right_click_action");
    if (id == nullptr)
        return hadAction;
    if (id[0] == '\0')
        // An action that does nothing: no menu of the owner's either.
        host.SetRightClickAction(new DataModel::Objects::CAction(nullptr, 1), true);
    else
        AddLinkCommand(new TConnectCommand<ISkinWidget, DataModel::Objects::IConstAction>(
            GetObjects(), &host, &ISkinWidget::SetRightClickAction, id));
    // Registered for the empty and the named action alike. When the attribute is absent the method
    // has returned before this, so clearing the skin does not take away an action the host had
    // from elsewhere.
    m_skinData.AddDisconnectCommand(new CRightClickActionDisconnect(host));
    return true;
}

// Returns the background's size in skin pixels, or 0 by 0 when there is no image. followsContent
// tells the caller whether the root may be sized by its content: true for a colour, a see-through
// background or a repeated image, false for an image that is not repeated.
Core::C2DSize CSkinUIElementsHandler::ReadSkinBackground(ISkinWidget& host, const Containers::IConstNamedAttributes& attributes,
                                                         bool& followsContent)
{
    Graphics::ISharedBitmap* image = nullptr;
    Graphics::ISharedBitmap* mouseMask = nullptr;
    LoadMaskedImage(attributes, {"background_image"}, image, mouseMask);
    // The holders destroy both bitmaps when the method returns, so the image graphics must not
    // rely on these pointers beyond SetImage. Either one may be null.
    const std::unique_ptr<Graphics::ISharedBitmap> imageHolder(image);
    const std::unique_ptr<Graphics::ISharedBitmap> maskHolder(mouseMask);
    Core::C2DSize size(0, 0);
    followsContent = true;
    if (image != nullptr) {
        auto* graphics = new Graphics::CImageGraphics;
        graphics->SetImage(*image, mouseMask);
        const bool repeat = IsAttributeEqual(attributes, "repeat", "true");
        if (repeat)
            graphics->SetDrawMode(1);
        // Tested after repeat, so stretch wins the draw mode when both are given. Repeat still
        // decides the rest: the graphics is not sized to the image and the root follows its
        // content.
        if (IsAttributeEqual(attributes, "stretch", "true"))
            graphics->SetDrawMode(2);
        if (!repeat)
            graphics->SizeToImage();
        followsContent = repeat;
        const double scale = GetScale();
        const Core::C2DSize imageSize = graphics->GetImageSize();
        // Image sizes are device pixels, the layout works in skin pixels: an image 300 wide at
        // scale 1.5 gives a size of 200.
        size = Core::C2DSize(ToSkinPixels(imageSize.width, scale), ToSkinPixels(imageSize.height, scale));
        host.SetBackground(graphics);
    } else if (attributes.GetAttribute("background_color") == nullptr && m_state.cell != nullptr) {
        // Built into a cell of another skin: see through, yet the background takes clicks.
        host.SetBackground(new Graphics::C2DEmptyGraphics(true, true));
    } else {
        // Reached when a colour is given, and also by a skin outside any cell that names neither
        // image nor colour, which then gets black.
        Graphics::CRGBColor color;
        ReadColorAttribute(color, attributes, "background_color", Graphics::CRGBColor(0, 0, 0));
        host.SetBackground(new Graphics::CColorDrawer(color, true));
    }
    return size;
}

// Adds window.opacity and window.loaded to the model, each only if its name is among the used
// ones. A failure with the first does not keep the second from being added.
bool CSkinUIElementsHandler::ExposeWindowProperties(ISkinWidget& host, double opacity)
{
    ISkinModel& model = m_skinData.GetModel();
    ISkinModelExposure& used = GetUsedNames();
    bool result = true;
    const IConstAppObjectsDictionary* objects = std::as_const(model).GetObjects();
    // An object already known under this name keeps its place, and no second window.opacity is
    // added.
    if (used.HasName("window.opacity")
        && (objects == nullptr || objects->GetObject("window.opacity", false) == nullptr)) {
        CPropertyDescription description;
        description.defaultValue = opacity;
        description.displayName = "Window Opacity";
        DataModel::Objects::CParamInfo info;
        Describe(info, "window.opacity", description);
        info.SetValueToText(new DataModel::Objects::CParamDataToText("%.2f", false, "{value}"), 1);
        auto* property = CreateParamProperty<ISkinWidget, float, double>(&host, info, &ISkinWidget::GetOpacity,
                                                                         &ISkinWidget::SetOpacity, nullptr, nullptr);
        result = model.AddParam("window.opacity", property, &used, true) && result;
    }
    if (used.HasName("window.loaded")) {
        CPropertyDescription description;
        description.type = 0;
        description.valueTexts = "Not loaded;Loaded";
        description.displayName = "Window Loaded";
        DataModel::Objects::CParamInfo info;
        Describe(info, "window.loaded", description);
        // Made without a setter: the skin can follow the loaded state through the event but cannot
        // change it.
        auto* property = CreateConstParamProperty<ISkinWidget, bool>(&host, info, &ISkinWidget::IsLoaded,
                                                                     host.GetLoadedChangedEvent(), nullptr);
        result = model.AddConstParam("window.loaded", property, &used, true) && result;
    }
    return result;
}

bool CSkinUIElementsHandler::BuildSkinRoot(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, m_resetFont);
    // Without a host there is nothing to set up, but the style pushed above remains in force.
    if (m_host == nullptr)
        return true;
    ISkinWidget& host = *m_host;
    ReadSkinDescription(host, attributes);
    const bool mouseSensitive = ReadRightClickAction(host, attributes);

    bool followsContent = true;
    Core::C2DSize size = ReadSkinBackground(host, attributes, followsContent);
    GUI::ILightWidget* lightRoot = host.GetLightWidget();
    GUI::ICreatableWidget* nativeRoot = host.GetCreatableWidget();
    const int width = ReadIntAttribute(attributes, "width", -1);
    const int height = ReadIntAttribute(attributes, "height", -1);
    // A given side replaces the background's size altogether. With a 300 by 200 image and only
    // width 400, the height comes from the widget's current size in skin pixels, not from the
    // image's 200.
    if ((width != -1 || height != -1) && (lightRoot != nullptr || nativeRoot != nullptr)) {
        const double scale = GetScale();
        const Core::C2DSize current = lightRoot != nullptr ? lightRoot->GetSize() : nativeRoot->GetSize();
        size = Core::C2DSize(width != -1 ? width : ToSkinPixels(current.width, scale),
                             height != -1 ? height : ToSkinPixels(current.height, scale));
    }
    CCellSize cellSize;
    cellSize.size = size;
    // A side is automatic only if it was not given and the background leaves it open, so an image
    // that is not repeated fixes both sides even without width and height.
    cellSize.autoWidth = width == -1 && followsContent;
    cellSize.autoHeight = height == -1 && followsContent;

    // Anything but "false" means light mode, absence included. The flag goes into m_state, from
    // where AdoptRootLevels carries it over.
    const bool lightMode = !IsAttributeEqual(attributes, "light_mode", "false");
    const bool enclosed = m_state.cell != nullptr;
    m_state.lightMode = lightMode;
    bool result = true;
    if (lightRoot != nullptr) {
        // The skin's widgets are the root's children: a window's root in its native widget, a
        // sub-skin's in the container it was built in.
        const CContainer outer = GetCurrentContainer();
        PushContainer({outer.window, nativeRoot != nullptr ? nativeRoot : outer.widget, lightRoot, 0}, {});
        result = ReadBufferingAttributes(*lightRoot, attributes);
        result = CreateLightWidgetLayoutCell(*lightRoot, attributes, cellSize) != nullptr && result;
        // The attribute decides; its default comes from ReadRightClickAction, since a root with an
        // action has to receive the click.
        lightRoot->SetMouseSensitive(ReadMouseSensitive(attributes, mouseSensitive));
    } else if (nativeRoot != nullptr) {
        result = ReadOffscreenAttributes(*nativeRoot, attributes);
        result = OpenNativeWidget(*nativeRoot, attributes, cellSize, false) && result;
    }
    // A skin in another's cell keeps its levels on the stacks above the outer skin's state, and
    // its cell is laid out again at once.
    if (!enclosed)
        AdoptRootLevels();
    else if (Layout::IGroupLayoutCell* cell = GetCurrentCell(); cell != nullptr)
        cell->Relayout();

    // Must come before ExposeWindowProperties, which is given the host's opacity as the default of
    // window.opacity. An empty text counts as absent and leaves the opacity unchanged.
    if (const char* opacityText = attributes.GetAttribute("window.opacity"); opacityText != nullptr && opacityText[0] != '\0')
        host.SetOpacity(ReadOpacityText(opacityText));
    if (nativeRoot != nullptr)
        result = ExposeWindowProperties(host, host.GetOpacity()) && result;
    return result;
}

void CSkinUIElementsHandler::AdoptRootLevels()
{
    // The root's levels become the state below every stack: the elements inside the skin
    // place their cells in the root's cell and their widgets in the root container.
    CHandlerState state;
    state.lightMode = m_state.lightMode;
    state.cell = GetCurrentCell();
    state.container = GetCurrentContainer();
    state.textStyle = GetCurrentTextStyle();
    state.escapement = GetCurrentEscapement();
    state.textColor = GetCurrentTextColor();
    state.openList = m_state.openList;
    // Emptied only after the getters above have been read, as they report the topmost levels;
    // clearing first would lose the root's cell, container and style. With the stacks empty, the
    // state set below is what the getters find.
    m_cells.clear();
    m_containers.clear();
    m_siblings.clear();
    m_styles.clear();
    SetHandlerState(state);
}

} // namespace Zorvik::AppEngine
