#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/SkinEngine/UI/CCustomWidgetParser.h"
#include "Zorvik/SkinEngine/UI/ICustomWidgetFactory.h"
#include "Zorvik/SkinEngine/UI/SkinUIElementCommands.h"
#include "Zorvik/SkinEngine/UI/SkinUIPreParse.h"

namespace Zorvik::AppEngine {

void CSkinUIElementsHandler::RegisterPreParseHandlers()
{
    m_modelFactory.RegisterPreParseHandlers();
    RegisterUIPreParseCommands(m_parser, GetUsedNames());
    for (const auto& custom : m_customWidgets)
        custom->RegisterPreParseCommand();
}

void CSkinUIElementsHandler::RegisterHandlers()
{
    // The user-interface elements come after the model's, so that their commands win (the
    // user-interface COLLECTION and FOREACH among them).
    m_modelFactory.RegisterModelHandlers();
    using H = CSkinUIElementsHandler;
    struct CEntry {
        const char* name;
        bool (H::*start)(const Containers::IConstNamedAttributes&);
        EElementEnd end;
    };
    static const CEntry kElements[] = {
        {"COLUMN", &H::StartColumn, EElementEnd::kCell},
        {"ROW", &H::StartRow, EElementEnd::kCell},
        {"CELL", &H::StartCell, EElementEnd::kCell},
        {"LAYER_STACK", &H::StartLayerStack, EElementEnd::kCell},
        {"TABLE", &H::StartTable, EElementEnd::kTable},
        {"TABLE_ROW", &H::StartTableRow, EElementEnd::kTableRow},
        {"WIDGET", &H::StartWidget, EElementEnd::kWidget},
        {"svg", &H::StartSvg, EElementEnd::kSvg},
        {"IMAGE_PARAM_KNOB", &H::StartImageParamKnob, EElementEnd::kWidget},
        {"IMAGE_PARAM_METER", &H::StartImageParamMeter, EElementEnd::kWidget},
        {"POPUP_MENU", &H::StartPopupMenu, EElementEnd::kPopupMenu},
        {"MENU_ITEM", &H::StartMenuItem, EElementEnd::kMenuItem},
        {"MENU_SEPARATOR", &H::StartMenuSeparator, EElementEnd::kNone},
        {"PARAM_TEXT", &H::StartParamText, EElementEnd::kWidget},
        {"PARAM_TEXT_CONTROL", &H::StartParamTextControl, EElementEnd::kWidget},
        {"TEXT", &H::StartText, EElementEnd::kWidget},
        {"TEXT_FIELD", &H::StartTextField, EElementEnd::kWidget},
    };
    for (const CEntry& element : kElements)
        RegisterElementCommands(m_parser, *this, element.name, *this, element.start, element.end);
    for (const auto& custom : m_customWidgets)
        custom->RegisterCommands();
}

bool CSkinUIElementsHandler::AddCustomWidgetFactory(const char* name, const ICustomWidgetFactory* factory, bool owned)
{
    if (name == nullptr || *name == '\0' || factory == nullptr) {
        if (owned)
            delete factory;
        return false;
    }
    m_customWidgets.push_back(std::make_unique<CCustomWidgetParser>(*this, name, factory, owned));
    return true;
}

} // namespace Zorvik::AppEngine
