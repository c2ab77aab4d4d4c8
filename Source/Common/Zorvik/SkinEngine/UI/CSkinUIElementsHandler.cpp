#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/DataModel/Objects/IConstAction.h"
#include "Zorvik/GUI/ICreatableWidget.h"
#include "Zorvik/Graphics/CFontManager.h"
#include "Zorvik/Graphics/CSharedFont.h"
#include "Zorvik/Layout/IGroupLayoutCell.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/UI/CCustomWidgetParser.h"
#include "Zorvik/SkinEngine/UI/GUIActions/RegisterGUIActions.h"
#include "Zorvik/SkinEngine/UI/ISkinUI.h"
#include "Zorvik/SkinEngine/UI/ISkinWidget.h"
#include "Zorvik/SkinEngine/UI/ISkinWidgetOpenList.h"
#include "Zorvik/SkinEngine/UI/TOpenWidgetCommand.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Zorvik::AppEngine {

namespace {

std::shared_ptr<Graphics::CSharedFont> MakeDefaultFont()
{
    auto font = std::make_shared<Graphics::CSharedFont>(Graphics::GetFontManager());
    font->GetDescription().SetWeight(400);
    font->GetDescription().SetUnderline(false);
    return font;
}

template <class T> const T& TopOr(const std::vector<T>& stack, const T& fallback)
{
    return stack.empty() ? fallback : stack.back();
}

} // namespace

CSkinUIElementsHandler::CHandlerState::CHandlerState() { textStyle.font = MakeDefaultFont(); }

CSkinUIElementsHandler::CSkinUIElementsHandler(Core::IMessageLog& log, CSkinParser& parser, ISkinUI& skinData,
                                               ISkinWidget* host, ISkinModel* parentModel)
    : m_log(log), m_parser(parser), m_skinData(skinData), m_host(host),
      m_modelFactory(&log, &parser, &skinData.GetModel(), parentModel)
{
    RegisterHandlers();
    GUIActions::RegisterGUIActions(m_modelFactory);
}

CSkinUIElementsHandler::~CSkinUIElementsHandler() { ClearStacks(); }

CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::GetHandlerState() const
{
    CHandlerState state;
    state.cell = GetCurrentCell();
    state.insertionPoint = state.cell != nullptr ? state.cell->GetInsertAfter() : nullptr;
    state.table = GetCurrentTable();
    state.container = GetCurrentContainer();
    state.container.openGL = 0;
    state.siblings = GetCurrentSiblings();
    state.container3D = TopOr(m_3DContainers, m_state.container3D);
    state.current3DContainer = m_current3DContainer;
    state.openList = m_nested ? nullptr : TopOr(m_openLists, m_state.openList);
    const CTextStyle& style = GetCurrentTextStyle();
    state.textStyle.font = std::make_shared<Graphics::CSharedFont>(*style.font);
    state.textStyle.sizeMode = style.sizeMode;
    state.escapement = 0.0;
    state.textColor = GetCurrentTextColor();
    state.lightMode = m_state.lightMode;
    return state;
}

void CSkinUIElementsHandler::SetHandlerState(const CHandlerState& state)
{
    m_state = state;
    if (m_state.cell != nullptr)
        m_state.cell->SetInsertAfter(m_state.insertionPoint);
    m_siblings.push_back(m_state.siblings);
    m_current3DContainer = m_state.current3DContainer;
}

void CSkinUIElementsHandler::ClearStacks()
{
    m_cells.clear();
    m_tables.clear();
    m_containers.clear();
    m_siblings.clear();
    m_styles.clear();
    m_elementDepths.clear();
    m_menuItems.clear();
    m_popupMenu = nullptr;
    m_modelFactory.Reset();
    m_postOpenCommands.clear();
    m_rootCells.clear();
    m_unloadedImages.clear();
    m_openGLUnavailableReported = false;
}

const IConstAppObjectsDictionary* CSkinUIElementsHandler::GetObjects() const
{
    return m_modelFactory.GetObjectsDictionary();
}

double CSkinUIElementsHandler::GetScale() const
{
    const Layout::IGroupLayoutCell* cell = GetCurrentCell();
    return m_elementScaling * (cell != nullptr ? cell->GetAbsoluteScaling() : m_skinData.GetScale());
}

Layout::IGroupLayoutCell* CSkinUIElementsHandler::GetCurrentCell() const { return TopOr(m_cells, m_state.cell); }

Layout::CTableLayoutCell* CSkinUIElementsHandler::GetCurrentTable() const { return TopOr(m_tables, m_state.table); }

const CSkinUIElementsHandler::CContainer& CSkinUIElementsHandler::GetCurrentContainer() const
{
    return TopOr(m_containers, m_state.container);
}

const CSkinUIElementsHandler::CSiblings& CSkinUIElementsHandler::GetCurrentSiblings() const
{
    return TopOr(m_siblings, m_state.siblings);
}

const CSkinUIElementsHandler::CTextStyle& CSkinUIElementsHandler::GetCurrentTextStyle() const
{
    return m_styles.empty() ? m_state.textStyle : m_styles.back().style;
}

double CSkinUIElementsHandler::GetCurrentEscapement() const
{
    return m_styles.empty() ? m_state.escapement : m_styles.back().escapement;
}

int CSkinUIElementsHandler::GetCurrentTextColor() const
{
    return m_styles.empty() ? m_state.textColor : m_styles.back().textColor;
}

ISkinWidgetOpenList* CSkinUIElementsHandler::GetCurrentOpenList() const
{
    ISkinWidgetOpenList* list = TopOr(m_openLists, m_state.openList);
    return list != nullptr ? list : &m_skinData.GetOpenList();
}

void CSkinUIElementsHandler::PushContainer(const CContainer& container, const CSiblings& siblings)
{
    m_containers.push_back(container);
    m_siblings.push_back(siblings);
}

void CSkinUIElementsHandler::PushTextStyle(const CTextStyle& style, double escapement, int textColor)
{
    m_styles.push_back({style, escapement, textColor});
}

void CSkinUIElementsHandler::PopOpenList()
{
    if (m_openLists.size() > GetFloor().openLists)
        m_openLists.pop_back();
}

void CSkinUIElementsHandler::OpenWindow(GUI::IChildCreate& window)
{
    ISkinWidgetOpenList* list = m_nested ? nullptr : GetCurrentOpenList();
    if (list == nullptr)
        return;
    const CContainer& parent = GetCurrentContainer();
    if (parent.lightWidget != nullptr)
        list->AddCommand(new TOpenWindowCommand<GUI::ILightWidget>(window, *parent.lightWidget));
    else if (parent.widget != nullptr)
        list->AddCommand(new TOpenWindowCommand<GUI::IWidget>(window, *parent.widget));
    else if (parent.window != nullptr)
        list->AddCommand(new TOpenWindowCommand<GUI::IWindow>(window, *parent.window));
}

void CSkinUIElementsHandler::OpenWidget(GUI::ICreatableWidget& widget)
{
    ISkinWidgetOpenList* list = m_nested ? nullptr : GetCurrentOpenList();
    if (list == nullptr)
        return;
    const CContainer& parent = GetCurrentContainer();
    GUI::IWidget* previous = GetCurrentSiblings().widget;
    if (parent.lightWidget != nullptr)
        list->AddCommand(new TOpenWidgetCommand<GUI::ILightWidget>(widget, *parent.lightWidget, previous));
    else if (parent.widget != nullptr)
        list->AddCommand(new TOpenWidgetCommand<GUI::IWidget>(widget, *parent.widget, previous));
    else if (parent.window != nullptr)
        list->AddCommand(new TOpenWidgetCommand<GUI::IWindow>(widget, *parent.window, previous));
}

void CSkinUIElementsHandler::Push3DContainer(GUI::OpenGL::I3DObject* container)
{
    m_3DContainers.push_back(m_current3DContainer);
    m_current3DContainer = container;
}

void CSkinUIElementsHandler::BeginElement()
{
    m_elementDepths.push_back({m_cells.size(), m_tables.size(), m_containers.size(), m_siblings.size(), m_styles.size(),
                               m_openLists.size(), m_3DContainers.size(), m_menuItems.size(), m_popupMenu});
}

void CSkinUIElementsHandler::EndElement()
{
    if (!m_elementDepths.empty())
        m_elementDepths.pop_back();
}

const CSkinUIElementsHandler::CDepths& CSkinUIElementsHandler::GetFloor() const
{
    static const CDepths kNone{0, 0, 0, 0, 0, 0, 0, 0, nullptr};
    return TopOr(m_elementDepths, kNone);
}

bool CSkinUIElementsHandler::CloseContainer()
{
    const CDepths& floor = GetFloor();
    if (m_containers.size() <= floor.containers || m_siblings.size() <= floor.siblings)
        return true;
    const CContainer closed = m_containers.back();
    const CSiblings closedSiblings = m_siblings.back();
    m_containers.pop_back();
    m_siblings.pop_back();
    if (m_siblings.empty())
        return true;
    // The enclosing sibling record learns the last native widget (and light widget, window)
    // opened anywhere inside the closed container at the same native level.
    const CContainer& parent = GetCurrentContainer();
    CSiblings& siblings = m_siblings.back();
    if (closed.widget != nullptr) {
        if (closed.widget != parent.widget)
            siblings.widget = closed.widget;
        else if (closedSiblings.widget != nullptr)
            siblings.widget = closedSiblings.widget;
        if (closed.lightWidget != nullptr && closed.lightWidget != parent.lightWidget)
            siblings.lightWidget = closed.lightWidget;
    }
    if (closed.window != nullptr) {
        if (closed.window != parent.window)
            siblings.window = closed.window;
        else if (closedSiblings.window != nullptr)
            siblings.window = closedSiblings.window;
    }
    return true;
}

bool CSkinUIElementsHandler::CloseCell()
{
    const CDepths& floor = GetFloor();
    if (m_styles.size() > floor.styles)
        m_styles.pop_back();
    if (m_cells.size() > floor.cells)
        m_cells.pop_back();
    return true;
}

bool CSkinUIElementsHandler::CloseTable()
{
    if (m_tables.size() > GetFloor().tables)
        m_tables.pop_back();
    return CloseCell();
}

bool CSkinUIElementsHandler::Close3DContainer()
{
    if (m_3DContainers.size() > GetFloor().containers3D) {
        m_current3DContainer = m_3DContainers.back();
        m_3DContainers.pop_back();
    }
    return true;
}

bool CSkinUIElementsHandler::CloseTextStyle()
{
    if (m_styles.size() > GetFloor().styles)
        m_styles.pop_back();
    return true;
}

void CSkinUIElementsHandler::AddPostOpenCommand(Core::TIReturnCommand<bool>* command)
{
    if (command != nullptr)
        m_postOpenCommands.emplace_back(command);
}

bool CSkinUIElementsHandler::BeginSkin(const Containers::IConstNamedAttributes& attributes, bool reportBuild)
{
    const bool result = m_modelFactory.BeginModel(attributes, reportBuild);
    m_skinData.GetOpenList().Clear();
    if (!m_nested)
        PushOpenList(&m_skinData.GetOpenList());
    return result;
}

bool CSkinUIElementsHandler::FinishBuild()
{
    bool result = m_modelFactory.BuildModel();
    m_log.LogMessage(Core::kMessageInformation, "Executing Post Open Commands", 0);
    std::vector<std::unique_ptr<Core::TIReturnCommand<bool>>> commands;
    commands.swap(m_postOpenCommands);
    for (const auto& command : commands)
        result = command->Execute() && result;
    commands.clear();
    if (!m_nested) {
        if (m_state.cell != nullptr)
            m_state.cell->EnableLayout(m_layout, true);
        for (Layout::IGroupLayoutCell* cell : m_rootCells)
            cell->EnableLayout(m_layout, true);
        m_rootCells.clear();
        PopOpenList();
    }
    m_log.LogMessage(Core::kMessageInformation, "Building widgets...", 0);
    if (!m_nested)
        m_skinData.Open(m_state.openList);
    return result;
}

Core::ICommand* CSkinUIElementsHandler::MakeActionCommand(ISkinWidget& widget,
                                                         void (ISkinWidget::*method)(DataModel::Objects::IConstAction*),
                                                         DataModel::Objects::IConstAction* action, bool owned)
{
    using CSetAction = Core::TArgCommand<ISkinWidget, DataModel::Objects::IConstAction*, void>;
    return new Core::TArgCommandWrapper<CSetAction>(&widget, method, action, owned);
}

void CSkinUIElementsHandler::LogWarning(const char* text) const { m_log.LogMessage(Core::kMessageWarning, text, 0); }

bool CSkinUIElementsHandler::IsAttributeWord(const Containers::IConstNamedAttributes& attributes, const char* name,
                                             const char* word, std::initializer_list<const char*> allowed) const
{
    const char* value = attributes.GetAttribute(name);
    if (value == nullptr)
        return false;
    if (std::strcmp(value, word) == 0)
        return true;
    if (std::none_of(allowed.begin(), allowed.end(), [value](const char* other) { return std::strcmp(value, other) == 0; })) {
        std::string message = std::string(m_parser.GetCurrentElementName()) + ": " + name + "=\"" + value +
                              "\" is not one of ";
        const char* separator = "";
        for (const char* other : allowed) {
            message += separator;
            message += other;
            separator = ", ";
        }
        LogWarning(message.c_str());
    }
    return false;
}

} // namespace Zorvik::AppEngine
