#pragma once

#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

namespace Zorvik::AppEngine {

// Turns one skin document, a file or a text, into a built skin in two passes of the parser:
// the pre-parse collects the model names the skin refers to (and sets "PIXEL_SCALE_FACTOR"),
// the main pass builds the model objects and the widgets. A caller that needs the model first
// pre-parses explicitly; the next load then skips its own pre-parse. Every load ends with the
// pre-parsed flag cleared.
class CSkinUIFactory {
public:
    // The log, parser, skin data and host are not owned; the host may be null. The parser must
    // outlive the factory, which registers its element commands there at once and clears them
    // when it goes.
    CSkinUIFactory(Core::IMessageLog& log, CSkinParser& parser, ISkinUI& skinData, ISkinWidget* host);
    CSkinUIFactory(const CSkinUIFactory&) = delete;
    CSkinUIFactory& operator=(const CSkinUIFactory&) = delete;
    ~CSkinUIFactory();

    // The user data is the model factory's for the main pass only. A failed pass logs
    // "Fatal error: skin loading failed".
    bool LoadFromFile(const char* path, void* userData);
    bool LoadFromString(const char* text, void* userData);
    bool PreParseFile(const char* path);
    bool PreParseString(const char* text);
    // Forgets everything built: a fresh handler state, empty stacks and pending commands.
    void Reset();

    bool IsPreParsed() const { return m_preParsed; }
    CSkinUIElementsHandler& GetHandler() { return m_handler; }
    // Set by the root element when it opened one more cell or container level for the skin's
    // root, which its end closes too.
    void SetExtraCellLevel(bool extra) { m_extraCellLevel = extra; }
    void SetExtraContainerLevel(bool extra) { m_extraContainerLevel = extra; }

    // The root element in each pass.
    bool PreParseSkinElement(const Containers::IConstNamedAttributes& attributes);
    bool StartSkinElement(const Containers::IConstNamedAttributes& attributes);
    bool EndSkinElement();

private:
    bool Load(const char* source, bool fromFile, void* userData);
    bool PreParse(const char* source, bool fromFile);
    bool Parse(const char* source, bool fromFile);
    // The root element's commands, then the handler's main table (an element registered there
    // under the root's name would win).
    void RegisterMainCommands();

    Core::IMessageLog& m_log;
    CSkinParser& m_parser;
    bool m_preParsed = false;
    bool m_extraCellLevel = false;
    bool m_extraContainerLevel = false;
    CSkinUIElementsHandler m_handler;
};

} // namespace Zorvik::AppEngine
