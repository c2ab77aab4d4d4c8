/*
 * Builds custom widgets from skin elements through a factory, once to learn which model objects
 * they use and once for the real tree. The pre-parse connects a short-lived widget to a recording
 * connection and disconnects it at once. The main pass wraps a new widget, queues its connection
 * for link time, works out its size, hosts it and registers it for disconnection. Both passes stop
 * with a logged error when the factory returns null.
 */
#include "Zorvik/SkinEngine/UI/CCustomWidgetParser.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/UI/CCustomWidgetConnect.h"
#include "Zorvik/SkinEngine/UI/CCustomWidgetWrapper.h"
#include "Zorvik/SkinEngine/UI/CPreProGuiConnect.h"
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Zorvik/SkinEngine/UI/ICustomWidgetFactory.h"
#include "Zorvik/SkinEngine/UI/ICustomWidgetGraphics.h"
#include "Zorvik/SkinEngine/UI/SkinPixels.h"
#include "Zorvik/SkinEngine/UI/SkinUIElementCommands.h"
#include "Zorvik/SkinEngine/UI/SkinUIPreParse.h"

namespace Zorvik::AppEngine {

namespace {

// A preferred dimension of the widget, -1 when it has none.
int ReadPreferred(int pixels) { return pixels < 0 ? -1 : ClampSkinPixels(pixels); }

} // namespace

// The second argument of m_factory is the ownership flag: 1 deletes the factory with this object,
// 0 leaves it to the caller.
CCustomWidgetParser::CCustomWidgetParser(CSkinUIElementsHandler& handler, const char* elementName,
                                         const ICustomWidgetFactory* factory, bool owned)
    : m_factory(factory, owned ? 1 : 0), m_handler(handler), m_elementName(elementName)
{
}

CCustomWidgetParser::~CCustomWidgetParser() = default;

// The command holds a plain pointer to this object, which must therefore outlive the command's
// use.
void CCustomWidgetParser::RegisterPreParseCommand()
{
    using CStart = Core::TArgReturnCommand<CCustomWidgetParser, bool, const Containers::IConstNamedAttributes&>;
    m_handler.GetParser().RegisterStartElementCommand(GetElementName(),
                                                      new CStart(this, &CCustomWidgetParser::PreParseElement));
}

void CCustomWidgetParser::RegisterCommands()
{
    RegisterElementCommands(m_handler.GetParser(), m_handler, GetElementName(), *this,
                            &CCustomWidgetParser::ParseElement, EElementEnd::kWidget);
}

bool CCustomWidgetParser::PreParseElement(const Containers::IConstNamedAttributes& attributes)
{
    ISkinModelExposure& used = m_handler.GetUsedNames();
    RecordDragDropIds(used, attributes);
    ICustomWidget* widget = m_factory.Get()->CreateWidget(attributes);
    if (widget == nullptr) {
        LogNotCreated();
        return false;
    }
    // Only the ids the widget asks for matter here: it reports nothing, and goes with the wrapper.
    CCustomWidgetWrapper wrapper(widget);
    CPreProGuiConnect connection(used, m_handler.GetSkinData().GetModel(), &wrapper);
    // With no log set, failed lookups in this trial connection stay silent.
    Core::IMessageLog* previous = widget->SetMessageLog(nullptr);
    widget->Connect(connection);
    // Needed here because the wrapper's destructor deletes the widget without disconnecting it.
    widget->Disconnect();
    widget->SetMessageLog(previous);
    return true;
}

bool CCustomWidgetParser::ParseElement(const Containers::IConstNamedAttributes& attributes)
{
    m_handler.ApplyElementStyle(attributes, false);
    ICustomWidget* widget = m_factory.Get()->CreateWidget(attributes);
    if (widget == nullptr) {
        LogNotCreated();
        return false;
    }
    auto* wrapper = new CCustomWidgetWrapper(widget);
    // The command keeps a reference to the wrapper and runs later, so the wrapper must still exist
    // at link time.
    m_handler.AddLinkCommand(new CCustomWidgetConnect(m_handler.GetModelFactory(), *wrapper));

    // A widget without graphics counts as preferring 0 by 0, not as having no preference, so its
    // cell is not automatic.
    ICustomWidgetGraphics* graphics = widget->GetGraphics();
    const int preferredWidth = graphics != nullptr ? ReadPreferred(graphics->GetWidth()) : 0;
    const int preferredHeight = graphics != nullptr ? ReadPreferred(graphics->GetHeight()) : 0;
    int width = ReadSkinLengthAttribute(attributes, "width", -1);
    int height = ReadSkinLengthAttribute(attributes, "height", -1);
    // The element's own attribute wins; the preferred dimension only fills in for a missing one.
    if (width == -1)
        width = preferredWidth;
    if (height == -1)
        height = preferredHeight;
    // For a preferred size of 120 by -1 and no attributes, the size is (120, 0), only the height
    // is automatic and useSize is true.
    CSkinUIElementsHandler::CCellSize size;
    size.size = Core::C2DSize(width == -1 ? 0 : width, height == -1 ? 0 : height);
    size.autoWidth = width == -1;
    size.autoHeight = height == -1;
    // A complete preferred size leaves the cell to follow the widget, which takes that size now.
    size.useSize = preferredWidth == -1 || preferredHeight == -1;
    // Neither dimension can still be -1 here, because both preferred values are real. A preferred
    // 120 by 40 with width="200" sets 200 by 40, each scaled.
    if (!size.useSize) {
        const double scale = m_handler.GetScale();
        wrapper->SetSize(Core::C2DSize(ScaleSkinPixels(width, scale), ScaleSkinPixels(height, scale)));
    }
    // The widget itself is asked for a mouse handler, since the wrapper always returns one.
    m_handler.HostWidget(wrapper, attributes, widget->GetMouseHandler() != nullptr, size, false);
    // The model disconnects the widget before the tree that owns the wrapper goes.
    m_handler.GetSkinData().GetModel().AddDisconnectable(wrapper, false);
    return true;
}

void CCustomWidgetParser::LogNotCreated() const
{
    Core::CCharString message(GetElementName());
    message.Append(": the custom widget could not be created.");
    m_handler.GetLog().LogMessage(Core::kMessageError, message.GetString(), 0);
}

} // namespace Zorvik::AppEngine
