#include "Zorvik/SkinEngine/UI/CSkinUIFactory.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/SkinEngine/CSkinModelFactory.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/UI/SkinUIElementCommands.h"
#include "Zorvik/SkinEngine/UI/SkinUIPreParse.h"

namespace Zorvik::AppEngine {

namespace {

constexpr const char kRootElement[] = "SKIN";

// The end of the root element, which closes the levels its start opened.
class CSkinEndCommand : public CSkinParser::IEndElementCommand {
public:
    CSkinEndCommand(CSkinUIFactory& factory) : m_factory(factory) {}
    bool Execute() override
    {
        const bool result = m_factory.EndSkinElement();
        m_factory.GetHandler().EndElement();
        return result;
    }

private:
    CSkinUIFactory& m_factory;
};

} // namespace

CSkinUIFactory::CSkinUIFactory(Core::IMessageLog& log, CSkinParser& parser, ISkinUI& skinData, ISkinWidget* host)
    : m_log(log), m_parser(parser), m_handler(log, parser, skinData, host)
{
    Reset();
    RegisterMainCommands();
}

// The parser's commands point at this factory, its handler and their element readers.
CSkinUIFactory::~CSkinUIFactory() { m_parser.Reset(); }

bool CSkinUIFactory::LoadFromFile(const char* path, void* userData) { return Load(path, true, userData); }

bool CSkinUIFactory::LoadFromString(const char* text, void* userData) { return Load(text, false, userData); }

bool CSkinUIFactory::PreParseFile(const char* path) { return PreParse(path, true); }

bool CSkinUIFactory::PreParseString(const char* text) { return PreParse(text, false); }

bool CSkinUIFactory::Load(const char* source, bool fromFile, void* userData)
{
    bool result = m_preParsed || PreParse(source, fromFile);
    if (result) {
        m_log.LogMessage(Core::kMessageInformation, fromFile ? "Parsing the skin..." : "Parsing the string...", 0);
        m_parser.Reset();
        m_parser.SetRootElementName(kRootElement);
        // The skin's author is warned: a misspelt element or attribute would otherwise vanish
        // unseen.
        m_parser.SetAuthorWarnings(true);
        RegisterMainCommands();
        CSkinModelFactory& model = m_handler.GetModelFactory();
        model.ExportDefinesToParser();
        model.SetUserData(userData);
        result = Parse(source, fromFile);
        model.SetUserData(nullptr);
    }
    // The next load pre-parses again, whichever form this one had, and reads the files anew.
    m_preParsed = false;
    m_parser.KeepReadDocuments(false);
    if (!result)
        m_log.LogMessage(Core::kMessageError, "Fatal error: skin loading failed", 0);
    return result;
}

bool CSkinUIFactory::PreParse(const char* source, bool fromFile)
{
    m_parser.Reset();
    m_parser.SetRootElementName(kRootElement);
    // This pass knows only the elements that name model objects: the main pass reports the
    // elements nothing builds, once.
    m_parser.SetUnknownElementsReported(false);
    m_log.LogMessage(Core::kMessageInformation, fromFile ? "Pre-Parsing the model..." : "Pre-Parsing the skin...", 0);
    m_handler.RegisterPreParseHandlers();
    using CPreParseStart = Core::TArgReturnCommand<CSkinUIFactory, bool, const Containers::IConstNamedAttributes&>;
    m_parser.RegisterStartElementCommand(kRootElement, new CPreParseStart(this, &CSkinUIFactory::PreParseSkinElement));
    m_handler.GetModelFactory().ExportDefinesToParser();
    // The main pass plays the files this one reads instead of reading them again.
    m_parser.KeepReadDocuments(true);
    m_preParsed = Parse(source, fromFile);
    return m_preParsed;
}

bool CSkinUIFactory::Parse(const char* source, bool fromFile)
{
    return fromFile ? m_parser.ParseFile(source) : m_parser.ParseText(source);
}

void CSkinUIFactory::Reset()
{
    m_handler.SetHandlerState(CSkinUIElementsHandler::CHandlerState());
    m_handler.ClearStacks();
}

void CSkinUIFactory::RegisterMainCommands()
{
    m_parser.RegisterStartElementCommand(
        kRootElement, new TElementStartCommand<CSkinUIFactory>(m_handler, *this, &CSkinUIFactory::StartSkinElement, true));
    m_parser.RegisterEndElementCommand(kRootElement, new CSkinEndCommand(*this));
    m_handler.RegisterHandlers();
}

bool CSkinUIFactory::PreParseSkinElement(const Containers::IConstNamedAttributes& attributes)
{
    // Nothing is pushed in the pre-parse: the scale is that of the inherited cell, or the skin's.
    m_parser.SetVariable("PIXEL_SCALE_FACTOR", FormatPixelScaleFactor(m_handler.GetScale()).GetString());
    return m_handler.GetModelFactory().PreParseModelElement(attributes);
}

bool CSkinUIFactory::StartSkinElement(const Containers::IConstNamedAttributes& attributes)
{
    const bool begun = m_handler.BeginSkin(attributes, false);
    return m_handler.BuildSkinRoot(attributes) && begun;
}

bool CSkinUIFactory::EndSkinElement()
{
    m_handler.CloseContainer();
    if (m_extraContainerLevel)
        m_handler.CloseContainer();
    if (m_extraCellLevel)
        m_handler.CloseCell();
    m_handler.CloseCell();
    return m_handler.FinishBuild();
}

} // namespace Zorvik::AppEngine
