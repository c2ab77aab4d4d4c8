#pragma once

#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Core/C2DSize.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TIConnect.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/Graphics/CRGBColor.h"
#include "Zorvik/SkinEngine/AddOwnedObject.h"
#include "Zorvik/SkinEngine/CSkinModelFactory.h"
#include "Zorvik/SkinEngine/TConnectByRefCommand.h"
#include "Zorvik/SkinEngine/TConnectCommand.h"
#include "Zorvik/SkinEngine/UI/ExposedProperties.h"
#include "Zorvik/SkinEngine/UI/ISkinUI.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::Core {
class IMessageLog;
}

namespace Zorvik::DataModel::GUIWidgets {
class CPushableImageWidgetGraphics;
class CPushableWidgetState;
} // namespace Zorvik::DataModel::GUIWidgets

namespace Zorvik::DataModel::Controls {
class ICurveViewer;
class IParamControl;
class IParamViewer;
class IParamViewerConfig;
class ISurfaceViewer;
} // namespace Zorvik::DataModel::Controls

namespace Zorvik::DataModel::Objects {
class CParamValueToText;
class IConstAction;
class IConstParamInfo;
} // namespace Zorvik::DataModel::Objects

namespace Zorvik::GUI::Widgets {
class CTextEditBoxBase;
class CTooltipBase;
} // namespace Zorvik::GUI::Widgets

namespace Zorvik::GUI {
class CCursor;
class CGenericWindow;
class CWindow;
class IMenu;
class CLightWidgetLayoutCell;
class CWidgetLayoutCell;
class CWidgetLayoutCellBase;
class ICreatableWidget;
class IChildCreate;
class ILightWidget;
class IWidget;
class IWidgetBase;
class IWindow;
} // namespace Zorvik::GUI

namespace Zorvik::GUI::OpenGL {
class I3DObject;
}

namespace Zorvik::Graphics {
class IFont;
class CImageCatalog;
class CSharedFont;
class CTextDrawer;
class I2DGraphics;
class ISharedBitmap;
} // namespace Zorvik::Graphics

namespace Zorvik::Layout {
class CGroupLayoutCell;
class IGroupLayoutCell;
class ILayoutCell;
class ILayoutOptions;
class CTableLayoutCell;
} // namespace Zorvik::Layout

namespace Zorvik::AppEngine {

class CCustomWidgetParser;
class CPopupMenuWidget;
class CSkinParser;
class ICustomWidgetFactory;
class ISkinModelExposure;
class ISkinWidget;
class ISkinWidgetOpenList;
class CWindowController;
class CSkinUICollectionItemFactory;
class IConstAppObjectsDictionary;
class ISkinModel;

// The building context of a skin's user-interface section while the parser walks it: the
// container, cell, table and open list the next element belongs to, the native widget opened
// last in each container, and the inherited text style. Each current value is the top of its
// stack, or the handler state's field below an empty stack.
//
// Every element start records the depths of the stacks it found and its end pops back to them,
// never below: an element whose start failed before opening anything leaves the enclosing
// element's levels alone.
class CSkinUIElementsHandler {
public:
    // Where the next element is created.
    struct CContainer {
        GUI::IWindow* window = nullptr;
        GUI::IWidget* widget = nullptr;
        GUI::ILightWidget* lightWidget = nullptr;
        int openGL = 0;
    };
    // What was opened last inside a container; the fourth value is carried along unread.
    struct CSiblings {
        GUI::IWindow* window = nullptr;
        GUI::IWidget* widget = nullptr;
        GUI::ILightWidget* lightWidget = nullptr;
        void* extra = nullptr;
    };
    // An element's font (a copy of its own) and its size mode.
    struct CTextStyle {
        std::shared_ptr<Graphics::CSharedFont> font;
        int sizeMode = 0;
    };

    // The defaults below every stack; a snapshot of them starts a sub-skin or a collection item.
    class CHandlerState {
    public:
        CHandlerState();

        Layout::IGroupLayoutCell* cell = nullptr;
        // The child of the cell after which new children go.
        Layout::ILayoutCell* insertionPoint = nullptr;
        Layout::CTableLayoutCell* table = nullptr;
        CContainer container;
        CSiblings siblings;
        // The 3-D container below the 3-D container stack, and the one current.
        GUI::OpenGL::I3DObject* container3D = nullptr;
        GUI::OpenGL::I3DObject* current3DContainer = nullptr;
        ISkinWidgetOpenList* openList = nullptr;
        CTextStyle textStyle;
        double escapement = 0.0;
        int textColor = 0;
        bool lightMode = true;
    };

    // The log, parser, skin data and host are not owned; the host may be null (no images or
    // cursor files can then be loaded).
    // With a parent model (a collection item's handler), the model's lookups and the names the
    // skin refers to are the parent's, and the objects built are listed in the parent's too.
    CSkinUIElementsHandler(Core::IMessageLog& log, CSkinParser& parser, ISkinUI& skinData, ISkinWidget* host,
                           ISkinModel* parentModel = nullptr);
    CSkinUIElementsHandler(const CSkinUIElementsHandler&) = delete;
    CSkinUIElementsHandler& operator=(const CSkinUIElementsHandler&) = delete;
    ~CSkinUIElementsHandler();

    // The current values; the escapement and the OpenGL flag are not taken, so what starts
    // from the snapshot starts unrotated. A nested build's snapshot has no open list.
    CHandlerState GetHandlerState() const;
    // Starts from the state: its cell inserts after its insertion point and its sibling record
    // becomes the first level, which the first container closed merges into.
    void SetHandlerState(const CHandlerState& state);
    // Empties the stacks (the open-list stack is left to its end commands), the post-open
    // commands and what the model factory has pending.
    void ClearStacks();

    // A collection item or an inner model: no open commands are queued and nothing is laid out.
    void SetNested(bool nested) { m_nested = nested; }
    bool IsNested() const { return m_nested; }
    void SetLayoutEnabled(bool layout) { m_layout = layout; }
    // Light widgets opened right in the state's container belong to the skin data, which takes
    // them out when it disconnects: a sub-skin's widgets in the container of the skin around it.
    void SetRootWidgetsOwned(bool owned) { m_rootWidgetsOwned = owned; }

    // The "scaling" of the element being handled times the current cell's scale factor, or the
    // skin's scale when there is no cell.
    double GetScale() const;
    void SetElementScaling(double scaling) { m_elementScaling = scaling; }

    // Current values.
    Layout::IGroupLayoutCell* GetCurrentCell() const;
    Layout::CTableLayoutCell* GetCurrentTable() const;
    const CContainer& GetCurrentContainer() const;
    const CSiblings& GetCurrentSiblings() const;
    const CTextStyle& GetCurrentTextStyle() const;
    double GetCurrentEscapement() const;
    int GetCurrentTextColor() const;
    Graphics::CRGBColor GetCurrentTextRGB() const;
    // The skin data's own list below an empty stack.
    ISkinWidgetOpenList* GetCurrentOpenList() const;

    // What an element opens.
    void PushCell(Layout::IGroupLayoutCell* cell) { m_cells.push_back(cell); }
    void PushTable(Layout::CTableLayoutCell* table) { m_tables.push_back(table); }
    void PushContainer(const CContainer& container, const CSiblings& siblings);
    void PushTextStyle(const CTextStyle& style, double escapement, int textColor);
    void PushOpenList(ISkinWidgetOpenList* list) { m_openLists.push_back(list); }
    void PopOpenList();
    // A 3-D view's scene or a 3-D object: the container of the 3-D objects that follow, until
    // its end.
    void Push3DContainer(GUI::OpenGL::I3DObject* container);
    GUI::OpenGL::I3DObject* GetCurrent3DContainer() const { return m_current3DContainer; }
    // Layout groups opened with no enclosing cell, laid out when the build finishes.
    void AddRootCell(Layout::IGroupLayoutCell* cell) { m_rootCells.push_back(cell); }

    // Queues the creation of a window or native widget in the current container, on the
    // current open list.
    void OpenWindow(GUI::IChildCreate& window);
    void OpenWidget(GUI::ICreatableWidget& widget);

    // The bracket of one element: its start records the stack depths, its end closes down to
    // them and forgets them.
    void BeginElement();
    void EndElement();
    // End closers, each stopping at the depths the current element found.
    bool CloseContainer();
    bool CloseCell();
    // The end of a table: its table, then its cell.
    bool CloseTable();
    // The end of a table row: the row's text style only.
    bool CloseTextStyle();
    // The end of a 3-D object or view: the container current before it becomes current again.
    bool Close3DContainer();

    // Owned; run once when the build finishes.
    void AddPostOpenCommand(Core::TIReturnCommand<bool>* command);
    // Builds the model (its link commands connect the controls, reporting the ids that do not
    // resolve), runs the post-open commands (all, even after a failure), lays out the root
    // cells and has the skin data open the widgets; false when the model build or a post-open
    // command failed.
    bool FinishBuild();

    // The "cursor" attribute: a new cursor the caller deletes, or null (also for a missing
    // attribute). Unknown system names and files that do not load are logged as warnings.
    GUI::CCursor* ReadCursorAttribute(const Containers::IConstNamedAttributes& attributes);
    // The image named by the parts, its mask and its mouse mask, through the host's resources
    // manager at the element's scale; both results are new holders the caller releases (or
    // null). Answers whether the image is transparent.
    using NameParts = std::vector<const char*>;
    bool LoadMaskedImage(const Containers::IConstNamedAttributes& attributes, const NameParts& parts,
                         Graphics::ISharedBitmap*& image, Graphics::ISharedBitmap*& mouseMask);

    // Publishes the button's pushed state as id + ".pushed" ("up;down") when the skin refers to
    // that name; an element without an id, or whose pushed state nobody names, succeeds.
    bool ExposePushedProperty(DataModel::GUIWidgets::CPushableWidgetState& state,
                              const Containers::IConstNamedAttributes& attributes);
    // The attributes every widget shares: "cursor", "visible", "auto_focus", "enabled" and
    // "opacity", the drag source and drop target (the drag shows the image given), then the
    // ".mouse_over", ".focus" and ".opacity" properties, each only while the earlier ones were
    // published. False when the model refused one of them.
    bool ReadWidgetAttributes(GUI::IWidgetBase& widget, const Containers::IConstNamedAttributes& attributes,
                              Graphics::I2DGraphics* dragImage = nullptr);
    // "drag_source_ids" and "drop_target_ids" (even empty): the capture objects, owned by the
    // model, connected to the model objects once it is linked, with their properties.
    bool ReadDragDropAttributes(GUI::IWidgetBase& widget, const Containers::IConstNamedAttributes& attributes,
                                Graphics::I2DGraphics* dragImage);
    // A widget drawn in its parent's window: buffering and blend mode, then the common ones.
    bool ReadBufferingAttributes(GUI::ILightWidget& widget, const Containers::IConstNamedAttributes& attributes);
    // A widget with a window of its own: off-screen mode and automatic updates, then the common
    // ones.
    bool ReadOffscreenAttributes(GUI::IWidget& widget, const Containers::IConstNamedAttributes& attributes);

    // How a widget's layout cell is sized: the default size in skin pixels, whether each
    // dimension follows the content, and whether the default size applies to the others.
    struct CCellSize {
        Core::C2DSize size{0, 0};
        bool autoWidth = false;
        bool autoHeight = false;
        bool useSize = true;
    };

    // The style step every element runs first: its "scaling" (a number or a formula) makes the
    // effective scale, published as "PIXEL_SCALE_FACTOR"; a copy of the enclosing font (the
    // system's default one, scaled, when resetFont), its "scaling" and font attributes applied,
    // "text_color" and "font_escapement" become the element's text style level.
    void ApplyElementStyle(const Containers::IConstNamedAttributes& attributes, bool resetFont);

    // Hosting. A widget element's light widget goes into the current light container (its
    // siblings in document order) unless the element, the skin's light mode or the lack of a
    // light container asks for a window of its own; either way it opens as the current
    // container, with its layout cell in the current cell. Register hands the light widget to
    // the skin data as well.
    bool HostWidget(GUI::ILightWidget* widget, const Containers::IConstNamedAttributes& attributes, bool mouseSensitive,
                    const CCellSize& size, bool registerWidget);
    // The native branch: the host's cell, its queued creation, and the host as the container.
    bool OpenNativeHost(GUI::ICreatableWidget& host, GUI::ILightWidget* inner,
                        const Containers::IConstNamedAttributes& attributes, const CCellSize& size);
    // An element that is a native control by itself; register queues its creation (unless its
    // window exists) and hands it to the skin data.
    bool OpenNativeWidget(GUI::ICreatableWidget& widget, const Containers::IConstNamedAttributes& attributes,
                          const CCellSize& size, bool registerWidget);
    // Adds the cell (or nothing) to the current cell with the element's placement options and
    // pushes it as the current cell. A cell at the root of the skin belongs to the skin data;
    // without any enclosing cell it takes the skin's scale and is laid out when the build ends.
    bool PlaceInCell(Layout::IGroupLayoutCell* child, const Containers::IConstNamedAttributes& attributes);
    // The group cell of a widget with children, placed in the current cell; null when a step
    // failed (the cell is placed all the same).
    GUI::CWidgetLayoutCell* CreateWidgetLayoutCell(GUI::IWidget& widget, const Containers::IConstNamedAttributes& attributes,
                                                   const CCellSize& size);
    GUI::CLightWidgetLayoutCell* CreateLightWidgetLayoutCell(GUI::ILightWidget& widget,
                                                             const Containers::IConstNamedAttributes& attributes,
                                                             const CCellSize& size);

    // Gives the target, when the model is built, the description of the parameter that the
    // attribute prefix + "param_info_id" names (a missing one is reported and fails the build);
    // the target is disconnected when the skin closes.
    template <class T>
    void ConnectParamInfo(T& target, void (T::*setter)(const DataModel::Objects::IConstParamInfo&),
                          const Containers::IConstNamedAttributes& attributes, const char* prefix)
    {
        const std::string name = std::string(prefix) + "param_info_id";
        AddLinkCommand(new TConnectByRefCommand<T, const DataModel::Objects::IConstParamInfo>(
            GetObjects(), &target, setter, attributes.GetAttribute(name.c_str())));
        m_skinData.AddDisconnectCommand(new Core::TCommand<Core::IDisconnect, void>(
            static_cast<Core::IDisconnect*>(&target), &Core::IDisconnect::Disconnect));
    }
    // The same for a target taking the description by pointer (an axis configuration).
    template <class T>
    void ConnectParamInfo(T& target, void (T::*setter)(DataModel::Objects::IConstParamInfo*),
                          const Containers::IConstNamedAttributes& attributes, const char* prefix)
    {
        const std::string name = std::string(prefix) + "param_info_id";
        AddLinkCommand(new TConnectCommand<T, DataModel::Objects::IConstParamInfo>(
            std::as_const(m_skinData.GetModel()).GetObjects(), &target, setter, attributes.GetAttribute(name.c_str())));
        m_skinData.AddDisconnectCommand(new Core::TCommand<Core::IDisconnect, void>(
            static_cast<Core::IDisconnect*>(&target), &Core::IDisconnect::Disconnect));
    }
    // A film-strip knob turning the parameter "param_id" names.
    bool StartImageParamKnob(const Containers::IConstNamedAttributes& attributes);
    // A film-strip meter showing the parameter "param_id" names; it takes no pointer input.
    bool StartImageParamMeter(const Containers::IConstNamedAttributes& attributes);
    // A bar with a thumb that follows the pointer one to one over the parameter "param_id" names.
    bool StartImageParamSlider(const Containers::IConstNamedAttributes& attributes);
    // A bar lit up to the position of the parameter "param_id" names; it takes no pointer input
    // unless "mouse_sensitive" asks for it.
    bool StartImageParamLinearMeter(const Containers::IConstNamedAttributes& attributes);
    // Buttons stepping, switches holding and menu buttons choosing the parameter "param_id" names,
    // drawn from film strips or state images, or invisible over what others draw.
    bool StartImageParamButton(const Containers::IConstNamedAttributes& attributes);
    bool StartImageParamToggleSwitch(const Containers::IConstNamedAttributes& attributes);
    bool StartImageParamMenuButton(const Containers::IConstNamedAttributes& attributes);
    bool StartInvisibleParamButton(const Containers::IConstNamedAttributes& attributes);
    bool StartInvisibleParamToggleSwitch(const Containers::IConstNamedAttributes& attributes);
    bool StartInvisibleParamMenuButton(const Containers::IConstNamedAttributes& attributes);
    // Buttons running the action "action" (else "action_id") names.
    bool StartImageActionButton(const Containers::IConstNamedAttributes& attributes);
    bool StartInvisibleActionButton(const Containers::IConstNamedAttributes& attributes);
    // The pictures of a pushable button's five states ("image" and its "_disabled", "_hover",
    // "_focus" and "_pushed" forms); the widget then takes the size of the largest. Always true:
    // a picture that does not load only leaves its state without one.
    bool ReadStateImageAttributes(GUI::ILightWidget& widget, DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                                  const Containers::IConstNamedAttributes& attributes);
    // An invisible element's size: "width" and "height" in skin pixels, each one missing counted
    // as 0 and following the layout.
    static CCellSize ReadInvisibleSize(const Containers::IConstNamedAttributes& attributes);

    // Menus. An item of a menu, added to it once the model is linked.
    class CMenuItemConnect;
    // The item the next items stand in, until its end; null outside an item.
    CMenuItemConnect* GetCurrentMenuItem() const { return m_menuItems.empty() ? nullptr : m_menuItems.back(); }
    // The end of a popup menu: the popup menu current at its start (none, unless its start
    // failed) is current again.
    bool ClosePopupMenu();
    // The end of a menu item: the item current before it is current again.
    bool CloseMenuItem();
    // A popup menu, shown by its id + ".Popup" action over the widget it stands in; it cannot
    // stand in another.
    bool StartPopupMenu(const Containers::IConstNamedAttributes& attributes);
    // An item of the current popup menu, or of the sub-menu of the current item; items inside it
    // make it a sub-menu. Outside any menu the element fails.
    bool StartMenuItem(const Containers::IConstNamedAttributes& attributes);
    bool StartMenuSeparator(const Containers::IConstNamedAttributes& attributes);
    // A menu of the files of some folders: a popup of its own, shown by id + ".Popup", or a
    // sub-menu titled "name" inside a menu. Its ".Refresh" action lists the folders again,
    // its ".selected_file_index" parameter follows and chooses the selected file.
    bool StartFileSelectMenu(const Containers::IConstNamedAttributes& attributes);

    // Texts and parameter texts. The value-text attributes of a parameter's text (number
    // format, template, suffix, digits), whose problems are logged under the element's name.
    bool ReadValueTextAttributes(DataModel::Objects::CParamValueToText& formatter,
                                 const Containers::IConstNamedAttributes& attributes);
    // A parameter's value as text; it takes no pointer input.
    bool StartParamText(const Containers::IConstNamedAttributes& attributes);
    // A parameter's value as text that edits like a knob, coloured by its pushable state.
    bool StartParamTextControl(const Containers::IConstNamedAttributes& attributes);
    // A string's text ("string_id") or the fixed text of "value".
    bool StartText(const Containers::IConstNamedAttributes& attributes);
    // A string's text that a click edits in the string fine-edit dialog.
    bool StartTextField(const Containers::IConstNamedAttributes& attributes);
    // A picture, plain, tiled ("repeat") or stretched.
    bool StartImage(const Containers::IConstNamedAttributes& attributes);
    // A frame of nine pictures.
    bool StartImageGroupBox(const Containers::IConstNamedAttributes& attributes);
    // A font file of the skin, found by its family afterwards; false without "file" or a font.
    bool StartLoadFont(const Containers::IConstNamedAttributes& attributes);

    // System controls over a parameter or an action, sized by "width" and "height" times the
    // scale where given, else at their own size.
    bool StartSystemParamCheckBox(const Containers::IConstNamedAttributes& attributes);
    bool StartSystemParamDropDownList(const Containers::IConstNamedAttributes& attributes);
    // The default button of the window being built when asked, or marked default by itself
    // outside any window.
    bool StartSystemActionButton(const Containers::IConstNamedAttributes& attributes);

    // An edit box's colours, edges, font and change on type, then its off-screen attributes and
    // its cell of "width" by "height" (100 by 20 unless given).
    bool ReadTextEditAttributes(GUI::Widgets::CTextEditBoxBase& box, const Containers::IConstNamedAttributes& attributes);
    bool StartParamTextEditBox(const Containers::IConstNamedAttributes& attributes);
    bool StartTextEditBox(const Containers::IConstNamedAttributes& attributes);
    // A tip's colours (the system's tip colours unless given), delays, show on click and font:
    // the system's tip font changed by the element's font attributes.
    void ReadTooltipAttributes(GUI::Widgets::CTooltipBase& tooltip, const Containers::IConstNamedAttributes& attributes);
    // The font of the system's tips, asked once of a tip in a hidden window.
    const Graphics::IFont& GetDefaultTooltipFont();
    // Tips over the enclosing widget: a parameter's text, a string's text or a fixed text.
    bool StartParamTooltip(const Containers::IConstNamedAttributes& attributes);
    bool StartTooltip(const Containers::IConstNamedAttributes& attributes);

    // An element with two or three controls (x, y and z) whose prefixed id attributes
    // ("x_param_id" ...) are all missing is built unconnected, with a warning naming it.
    void WarnWhenNotConnected(const Containers::IConstNamedAttributes& attributes, const char* idAttribute, int axes);

    // Pads: the pointer's place over an x and a y parameter, a scratch pad and a joystick
    // dragging x, y and z, and a pad zooming the view of a graph through its six controls.
    // Each control is connected only when its prefixed "param_id" is there.
    bool StartXYParamPad(const Containers::IConstNamedAttributes& attributes);
    bool StartXYZParamScratchPad(const Containers::IConstNamedAttributes& attributes);
    bool StartXYZImageParamJoystick(const Containers::IConstNamedAttributes& attributes);
    bool StartXYZoomSelectPad(const Containers::IConstNamedAttributes& attributes);
    // "width" and "height" (each missing one following the layout) as the cell's size, and
    // scaled as the size of the widget's drawing area.
    CCellSize SizeDrawingArea(GUI::ILightWidget& widget, const Containers::IConstNamedAttributes& attributes);

    // Graphs of model curves and surfaces, grids, rulers and colour scales; they take no
    // pointer input unless "mouse_sensitive" asks for it.
    bool StartCurveGraph(const Containers::IConstNamedAttributes& attributes);
    bool StartXYCurvesGraph(const Containers::IConstNamedAttributes& attributes);
    bool StartGrid(const Containers::IConstNamedAttributes& attributes);
    bool StartCurveGrid(const Containers::IConstNamedAttributes& attributes);
    bool StartCurveXScale(const Containers::IConstNamedAttributes& attributes);
    bool StartCurveYScale(const Containers::IConstNamedAttributes& attributes);
    bool StartRuler(const Containers::IConstNamedAttributes& attributes);
    bool StartColorScale(const Containers::IConstNamedAttributes& attributes);
    bool StartSurfaceColorMap2DPlot(const Containers::IConstNamedAttributes& attributes);
    // A curve's history scrolling on the skin model's timers.
    bool StartCurveOverTimeColorMap(const Containers::IConstNamedAttributes& attributes);

    // Layout and plain widget elements.
    bool StartColumn(const Containers::IConstNamedAttributes& attributes);
    bool StartRow(const Containers::IConstNamedAttributes& attributes);
    bool StartCell(const Containers::IConstNamedAttributes& attributes);
    bool StartLayerStack(const Containers::IConstNamedAttributes& attributes);
    bool StartTable(const Containers::IConstNamedAttributes& attributes);
    bool StartTableRow(const Containers::IConstNamedAttributes& attributes);
    bool StartWidget(const Containers::IConstNamedAttributes& attributes);
    // A widget element's light widget sized by "width" and "height" (following the content
    // where absent), hosted in the current container.
    bool HostPlainWidget(GUI::ILightWidget& widget, const Containers::IConstNamedAttributes& attributes);
    // A widget drawn by its "render_script" through the skin's script engine; without an engine
    // it is skipped with a warning, and the skin goes on.
    bool StartCanvas(const Containers::IConstNamedAttributes& attributes);
    // What becomes of an element's "render_script".
    enum class ERenderScript { kMade, kSkipped, kFailed };
    // The command running the element's "render_script" with the binding the extension names,
    // owned by the model; null in a build that only reports its errors. Without a script engine
    // the warning is logged and the element is skipped; an empty script fails it.
    ERenderScript MakeRenderScript(const Containers::IConstNamedAttributes& attributes, const char* noEngineWarning,
                                   const char* extension, Core::ICommand*& render);
    // Publishes an action "Invalidate" under id + ".Invalidate" when the skin refers to that name,
    // running the command make() makes (owned by the action) to have the element drawn again.
    template <class F> void ExposeInvalidate(const Containers::IConstNamedAttributes& attributes, F make)
    {
        const std::string name = GetUsedDottedName(attributes, "Invalidate");
        if (!name.empty())
            AddInvalidateAction(name.c_str(), make());
    }
    void AddInvalidateAction(const char* name, Core::ICommand* command);
    // An inline picture: its content is recorded, and its end draws it as a light widget.
    bool StartSvg(const Containers::IConstNamedAttributes& attributes);
    bool EndSvg();

    // 3-D views. These members are defined with the OpenGL elements (SkinEngine/UI/OpenGL) and
    // registered only by them, so that the builder links no GL library; without them each 3-D
    // element is skipped with a warning.
    bool Skip3DElement(const Containers::IConstNamedAttributes& attributes);
    // An OpenGL view of a scene of 3-D objects; it cannot stand in another view.
    bool StartView3D(const Containers::IConstNamedAttributes& attributes);
    // 3-D objects of the current view or object, which they join as children.
    bool StartColorSurface3D(const Containers::IConstNamedAttributes& attributes);
    bool StartGrid3D(const Containers::IConstNamedAttributes& attributes);
    bool StartXYCurves3D(const Containers::IConstNamedAttributes& attributes);
    // A 3-D object drawn by its render script with the skin scripts' OpenGL binding.
    bool StartGLObject3D(const Containers::IConstNamedAttributes& attributes);
    // Warns once per load when the system has no GL: the 3-D views and OpenGL hosts draw nothing.
    void ReportOpenGLAvailability();
    // "opacity", "visible" and the position of a 3-D object, then its ".opacity" and ".visible".
    bool Read3DObjectAttributes(GUI::OpenGL::I3DObject& object, const Containers::IConstNamedAttributes& attributes);
    // Collections: the model's elements record the content; at the end a factory of items
    // replaying it from the current place takes the content (none when the content is empty).
    bool StartCollection(const Containers::IConstNamedAttributes& attributes);
    bool StartForEach(const Containers::IConstNamedAttributes& attributes);
    bool EndCollection();
    bool EndForEach();
    // The owner's custom widget elements, not owned, for a collection item's handler.
    void AdoptCustomWidgets(const CSkinUIElementsHandler& owner);

    // Separate windows. The look: close box, minimise and maximise boxes, system menu and title
    // bar unless "false"; borderless, floating and resizable only when "true". Read before the
    // window is created; always true.
    static bool ReadWindowStyleAttributes(GUI::CGenericWindow& window, const Containers::IConstNamedAttributes& attributes);
    // The window's controller (the model owns it), visibility, modality, enable state, opacity,
    // title and position (an axis without one is centred when the window opens); the content
    // that follows opens with the window. Then its published properties, each only while the
    // earlier ones were published.
    bool ReadWindowAttributes(GUI::IWindow& window, const Containers::IConstNamedAttributes& attributes);
    // The window's attributes, its place in the current cell, its queued creation, and the
    // window as the current container.
    bool OpenWindowContainer(GUI::CWindow& window, const Containers::IConstNamedAttributes& attributes);
    // A window that hides when closed, filled by a widget of the element's attributes (a plain
    // colour with "background_color").
    bool StartWindow(const Containers::IConstNamedAttributes& attributes);
    // A widget showing another skin, a file ("src") or skin text ("innerBRENZ"), loaded once the
    // build ends; its source, skin text and loaded state are published under its id.
    bool StartSubSkin(const Containers::IConstNamedAttributes& attributes);
    // A window whose content is such a widget.
    bool StartSubSkinWindow(const Containers::IConstNamedAttributes& attributes);
    // The pre-parse of either: the drag and drop names, then the names the sub-skin refers to
    // that concern this skin's model. Always true: a sub-skin that fails reports it when it loads.
    bool PreParseSubSkin(const Containers::IConstNamedAttributes& attributes);

    // What the skin's root element builds after its model began: the host's description,
    // right-click action and background, the root container and its cell, which become the
    // state below every stack of a top-level skin, the window opacity and window properties.
    bool BuildSkinRoot(const Containers::IConstNamedAttributes& attributes);
    // The root starts from the system's default font instead of the handler's.
    void SetResetFont(bool reset) { m_resetFont = reset; }

    // Any cell: internal alignment, display, offset, "scaling" (a number or a formula; an
    // invalid one is logged and fails the reader at scale 1), minimum and maximum sizes, then
    // the cell's properties in order while each is published.
    bool ReadLayoutAttributes(Layout::IGroupLayoutCell& cell, const Containers::IConstNamedAttributes& attributes);
    // A group: the cell's attributes, then reflow, flip, spacing flex and the group's properties.
    bool ReadGroupLayoutAttributes(Layout::CGroupLayoutCell& cell, const Containers::IConstNamedAttributes& attributes);
    // How a cell sits in its parent: alignments, explicit positions, percentage sizes and flex.
    // Null options read nothing.
    bool ReadCellAttributes(Layout::ILayoutOptions* options, const Containers::IConstNamedAttributes& attributes);

    // The element's font attributes applied to the style in place (face, size and its mode,
    // weight, decoration, style, quality); mixing size modes in a relative or percentage size
    // is warned about.
    void ReadFontAttributes(CTextStyle& style, const Containers::IConstNamedAttributes& attributes);
    // A drawer of the current text style: fixed size, transparent, fit mode and layout.
    bool ReadTextFormatAttributes(Graphics::CTextDrawer& drawer, const Containers::IConstNamedAttributes& attributes);

    // One axis of a parameter binding under the prefix ("", "x_", ...): positions, response
    // curve, reverse, zoom, offset, positions zoom, scale, parameter curve; then its published
    // positions count, zoom and offset.
    bool ReadParamControlAttributes(DataModel::Controls::IParamViewerConfig& config,
                                    const Containers::IConstNamedAttributes& attributes, const char* prefix);
    // A control's axis, its fine-mode factor and its published value; its gestures become the
    // skin's.
    bool ReadFineRatioAttribute(DataModel::Controls::IParamControl& control,
                                const Containers::IConstNamedAttributes& attributes, const char* prefix);
    // The control's position published as prefix + "value", written back through the control
    // and captured by its gestures.
    bool ExposeControlValue(DataModel::Controls::IParamControl& control,
                            const Containers::IConstNamedAttributes& attributes, const char* prefix);
    // A meter's axis and its read-only position as ".value".
    bool ExposeValueProperty(DataModel::Controls::IParamViewer& viewer,
                             const Containers::IConstNamedAttributes& attributes);
    // The three axes under prefix + "x_", "y_" and "z_".
    bool ReadXYZParamControlAttributes(DataModel::Controls::ISurfaceViewer& object,
                                       const Containers::IConstNamedAttributes& attributes, const char* prefix);
    // The x and y axes and "orientation" ("vertical" exactly), published as prefix +
    // "orientation".
    bool ReadOrientationAttribute(DataModel::Controls::ICurveViewer& object,
                                  const Containers::IConstNamedAttributes& attributes, const char* prefix);

    // Queues the connection of the control to the model object that prefix + the attribute
    // names ("action" wins over "action_id"), made when the build finishes; a missing object or
    // one of another kind is reported then and leaves the control unconnected. The skin
    // disconnects the control when it closes. The control's connect operation (parameter,
    // parameter text, string, curve and surface controls and viewers, actions) gives the kind.
    template <class TControl>
    void ConnectControl(const char* attributeName, TControl& control, const Containers::IConstNamedAttributes& attributes,
                        const char* prefix)
    {
        using I = std::remove_pointer_t<decltype(ConnectedObjectOf(&control))>;
        auto* connect = new TConnectCommand<Core::TIConnect<I>, I>(GetObjects(), &control, &Core::TIConnect<I>::Connect,
                                                                   ReadConnectId(attributeName, attributes, prefix));
        connect->SetAttributeName((std::string(prefix != nullptr ? prefix : "") + attributeName).c_str());
        AddLinkCommand(connect);
        m_skinData.AddDisconnectCommand(new Core::TCommand<Core::IDisconnect, void>(
            static_cast<Core::IDisconnect*>(&control), &Core::IDisconnect::Disconnect));
    }
    // Builds the model-section elements and the model.
    CSkinModelFactory& GetModelFactory() { return m_modelFactory; }
    // A reference by id resolved once the model holds its objects, when the build finishes;
    // owned.
    void AddLinkCommand(Core::TIReturnCommand<bool>* command) { m_modelFactory.AddLinkCommand(command); }
    // The registration tables of the two passes: the model factory's, then the user
    // interface's, each command replacing an earlier one of the same element.
    void RegisterPreParseHandlers();
    void RegisterHandlers();
    // A host's element, registered after the built-in ones from the next registration on (the
    // next load), so that it replaces a built-in element of that name: each element of the name
    // becomes a widget the factory makes. False for an empty name or no factory; a refused
    // owned factory is deleted at once, an accepted one with the handler.
    bool AddCustomWidgetFactory(const char* name, const ICustomWidgetFactory* factory, bool owned);
    // Begins the model of a skin or collection item with its root element's attributes
    // (reportBuild: an item built only to report its errors); outside a nested build the skin's
    // open list, emptied, receives what the elements open.
    bool BeginSkin(const Containers::IConstNamedAttributes& attributes, bool reportBuild);

    // The image the name parts give, with its mouse mask, becomes the entry at the index (drawn
    // at full alpha when transparent); an index outside the images changes nothing. True when
    // there was an image.
    bool SetImage(Graphics::CImageCatalog& images, const Containers::IConstNamedAttributes& attributes,
                  const NameParts& parts, int index);
    // A command that hands the action to the skin widget's member when it runs; owned makes the
    // command delete the action.
    static Core::ICommand* MakeActionCommand(ISkinWidget& widget,
                                             void (ISkinWidget::*method)(DataModel::Objects::IConstAction*),
                                             DataModel::Objects::IConstAction* action, bool owned);

    // Publishes the wrapper that make builds as id + "." + property, owned by the model, when the
    // element has an id and the skin refers to that name. make(info) makes it with a copy of the
    // property's description (the creation functions); a wrapper that make() constructs itself
    // gets the copy here. True when nothing is published, else the model's answer.
    template <class F>
    bool ExposeParam(const Containers::IConstNamedAttributes& attributes, const char* property,
                     const CPropertyDescription& description, F make)
    {
        const std::string name = GetUsedDottedName(attributes, property);
        if (name.empty())
            return true;
        DataModel::Objects::CParamInfo info;
        Describe(info, name.c_str(), description);
        if constexpr (std::is_invocable_v<F&, const DataModel::Objects::IConstParamInfo&>) {
            return AddExposedParam(name.c_str(), make(static_cast<const DataModel::Objects::IConstParamInfo&>(info)));
        } else {
            auto* wrapper = make();
            wrapper->GetDescription().CopyFrom(info);
            return AddExposedParam(name.c_str(), wrapper);
        }
    }
    // id + "." + property when the skin refers to it; empty otherwise.
    std::string GetUsedDottedName(const Containers::IConstNamedAttributes& attributes, const char* property);
    // The names the skin refers to (an empty set when the model keeps none).
    ISkinModelExposure& GetUsedNames();

    // The description of the model's object of that id; a missing object or one without a
    // parameter description is reported (when asked) to the dictionary's log and gives null.
    DataModel::Objects::IConstParamInfo* GetParamInfo(const char* id, bool report) const;
    // The skin's model destroys the object with itself.
    template <class T> bool AddOwnedObject(T* object) { return AppEngine::AddOwnedObject(m_skinData.GetModel(), object); }

    Core::IMessageLog& GetLog() const { return m_log; }
    CSkinParser& GetParser() const { return m_parser; }
    ISkinUI& GetSkinData() const { return m_skinData; }
    ISkinWidget* GetHost() const { return m_host; }

private:
    struct CDepths {
        std::size_t cells, tables, containers, siblings, styles, openLists, containers3D, menuItems;
        GUI::IMenu* popupMenu;
    };

    template <class I> static I* ConnectedObjectOf(Core::TIConnect<I>* control);
    // The id of the prefixed attribute; "action" wins over "action_id". Null without the
    // attribute, which is logged as an error naming the element and the attribute
    // ("IMAGE_PARAM_KNOB: no param_id"): the connection is queued all the same, and its link
    // then tells nothing more.
    const char* ReadConnectId(const char* attributeName, const Containers::IConstNamedAttributes& attributes,
                              const char* prefix) const;
    bool AddExposedParam(const char* name, DataModel::Objects::ICaptureParam* param);
    bool AddExposedParam(const char* name, DataModel::Objects::IConstCaptureParam* param);

    // The depth below which the current element's end may not pop.
    const CDepths& GetFloor() const;
    void LogWarning(const char* text) const;
    // Whether the attribute is the word. A value outside the allowed words is taken as no
    // value, and warned of with the element, the attribute, its value and the words
    // ("IMAGE_PARAM_KNOB: orientation="sideways" is not one of horizontal, vertical").
    bool IsAttributeWord(const Containers::IConstNamedAttributes& attributes, const char* name, const char* word,
                         std::initializer_list<const char*> allowed) const;
    // A text alignment: 0 for the start word, 2 for the end word, else 1 ("center", the default).
    int ReadAlignment(const Containers::IConstNamedAttributes& attributes, const char* name, const char* start,
                      const char* end) const;
    // An orientation attribute: "horizontal" or "vertical" (the default).
    bool IsHorizontal(const Containers::IConstNamedAttributes& attributes, const char* name) const
    {
        return IsAttributeWord(attributes, name, "horizontal", {"horizontal", "vertical"});
    }
    // Warns once per load that the picture could not be loaded; a file that is no regular file
    // or is past the bound is an error, as any such file a skin names is.
    void ReportImageNotLoaded(const char* path);
    template <class TCell, class TWidget>
    TCell* CreateLayoutCell(TWidget& widget, const Containers::IConstNamedAttributes& attributes, const CCellSize& size);
    bool ExposeCellVisibility(GUI::CWidgetLayoutCellBase& cell, const Containers::IConstNamedAttributes& attributes);
    bool StartGroupCell(const Containers::IConstNamedAttributes& attributes, int layoutType);
    // The item command queued for the element in the current menu or item; null outside one.
    CMenuItemConnect* AddMenuItem(const Containers::IConstNamedAttributes& attributes, bool separator);
    // A popup menu owned by the model, over the widget it stands in, with its ".Popup" action.
    CPopupMenuWidget& CreatePopupMenuWidget(const Containers::IConstNamedAttributes& attributes);
    // The menu a file selection menu fills: a sub-menu of the current menu or item, else a popup.
    GUI::IMenu* CreateFileSelectMenu(const Containers::IConstNamedAttributes& attributes);
    void ReadSkinDescription(ISkinWidget& host, const Containers::IConstNamedAttributes& attributes);
    bool ReadRightClickAction(ISkinWidget& host, const Containers::IConstNamedAttributes& attributes);
    Core::C2DSize ReadSkinBackground(ISkinWidget& host, const Containers::IConstNamedAttributes& attributes,
                                     bool& followsContent);
    bool ExposeWindowProperties(ISkinWidget& host, double opacity);
    bool ExposeWindowProperties(GUI::IWindow& window, CWindowController& controller,
                                const Containers::IConstNamedAttributes& attributes);
    CSkinUICollectionItemFactory* StopRecordingItems();
    // The objects the model's lookups see.
    const IConstAppObjectsDictionary* GetObjects() const;
    bool ExposeWindowTitle(CWindowController& controller, const Containers::IConstNamedAttributes& attributes);
    // The sub-skin in the current container, its load after the build and its properties.
    bool BuildSubSkin(const Containers::IConstNamedAttributes& attributes);
    // The window step of WINDOW and BRENZ_WINDOW; false when its container did not open.
    bool OpenStyledWindow(const Containers::IConstNamedAttributes& attributes);
    void AdoptRootLevels();
    // "mouse_sensitive" decides against the element's default.
    static bool ReadMouseSensitive(const Containers::IConstNamedAttributes& attributes, bool byDefault);

    Core::IMessageLog& m_log;
    CSkinParser& m_parser;
    ISkinUI& m_skinData;
    ISkinWidget* m_host;
    bool m_resetFont = false;
    CSkinModelFactory m_modelFactory;
    double m_elementScaling = 1.0;
    bool m_nested = false;
    bool m_layout = true;
    bool m_rootWidgetsOwned = false;
    CHandlerState m_state;
    std::vector<Layout::IGroupLayoutCell*> m_cells;
    std::vector<Layout::CTableLayoutCell*> m_tables;
    std::vector<CContainer> m_containers;
    std::vector<CSiblings> m_siblings;
    struct CStyleLevel {
        CTextStyle style;
        double escapement;
        int textColor;
    };
    std::vector<CStyleLevel> m_styles;
    std::vector<ISkinWidgetOpenList*> m_openLists;
    std::vector<GUI::OpenGL::I3DObject*> m_3DContainers;
    GUI::OpenGL::I3DObject* m_current3DContainer = nullptr;
    std::vector<CDepths> m_elementDepths;
    // The menu of the "POPUP_MENU" being read, until its end; null outside one.
    GUI::IMenu* m_popupMenu = nullptr;
    // Queued with the link commands, which own them.
    std::vector<CMenuItemConnect*> m_menuItems;
    std::vector<std::unique_ptr<Core::TIReturnCommand<bool>>> m_postOpenCommands;
    std::vector<Layout::IGroupLayoutCell*> m_rootCells;
    std::unique_ptr<ISkinModelExposure> m_noUsedNames;
    // In registration order.
    std::vector<std::unique_ptr<CCustomWidgetParser>> m_customWidgets;
    // The attributes of the "svg" element being recorded.
    Containers::CNamedAttributes m_svgAttributes;
    // The pictures reported as not loading during this load: a state falling back to its plain
    // picture must not report the same file again.
    std::unordered_set<std::string> m_unloadedImages;
    bool m_openGLUnavailableReported = false;
    // Made on its first request.
    std::unique_ptr<Graphics::IFont> m_defaultTooltipFont;
};

} // namespace Zorvik::AppEngine
