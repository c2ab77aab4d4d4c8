#pragma once

#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/CoreUtilities/StringKeyedMap.h"
#include "Zorvik/SkinEngine/CDefineParser.h"
#include "Zorvik/SkinEngine/CRecordedXmlDocument.h"
#include "Zorvik/SkinEngine/CTemplateParser.h"
#include "Zorvik/SkinEngine/CTextSource.h"
#include "Zorvik/SkinEngine/IParserElementHandler.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class Locator;
XERCES_CPP_NAMESPACE_END

namespace Zorvik::Serialization {
class ISerializable;
}

namespace Zorvik::AppEngine {

class CReadTrackingAttributes;
class IParsedTemplate;
class IParsedTemplateInstance;

// Reads skin text (XML) and hands each element start and end to the command registered for its
// name, after the preprocessor has run: includes, definitions, templates, variables and repeats.
// Commands stay registered across parses until Reset; what the preprocessor learns lasts one
// parse. A parse never stops on a failing command: its result is false when any command or the
// XML reader failed. Bounds keep hostile skins short: 100,000 element starts (read or played)
// and 256 levels of open elements per parse, 64 levels of includes and of definition chains,
// 65,536 plays of one REPEAT and of REPEATs nested (a REPEAT refused inside a play ends the
// plays around it, so that it fails once), 1 MB per attribute value (read or substituted), 16 MB per file and
// 64 MB of files read in all.
class CSkinParser : public IParserElementHandler {
public:
    using IStartElementCommand = Core::TIArgReturnCommand<bool, const Containers::IConstNamedAttributes&>;
    using IEndElementCommand = Core::TIReturnCommand<bool>;
    // The parts of a name-part list joined in order; null entries are skipped.
    using NameParts = std::vector<const char*>;

    static constexpr int kMaxElementStarts = 100000;
    static constexpr int kMaxNesting = 256;
    static constexpr int kMaxIncludeDepth = 64;
    static constexpr int kMaxDefinitionChain = 64;
    static constexpr int kMaxRepeatPlays = 65536;
    static constexpr int kMaxTemplateInstances = 128;
    static constexpr std::size_t kMaxAttributeBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMaxDocumentBytes = std::size_t{16} << 20;
    static constexpr std::size_t kMaxBytesRead = std::size_t{64} << 20;

    // The log is not owned; every message of the parser goes there.
    explicit CSkinParser(Core::IMessageLog* log);
    CSkinParser(const CSkinParser&) = delete;
    CSkinParser& operator=(const CSkinParser&) = delete;
    ~CSkinParser() override;

    // Forgets every element command, then registers the preprocessor's elements again; elements
    // without a command are reported again.
    void Reset();
    // Whether an element without a start command is logged as an unknown tag. A pass that knows
    // only some of the document's elements turns it off, so that it reports no element the full
    // pass builds; Reset turns it on.
    void SetUnknownElementsReported(bool reported) { m_unknownElementsReported = reported; }
    // For the full build of a skin, whose report its author reads: an unknown tag is a warning
    // (else information), and so is each attribute of a checked element that its command never
    // read (misspelt, or meaningless where it stands). Off until set, and after Reset.
    void SetAuthorWarnings(bool warned) { m_authorWarnings = warned; }
    // The element's command reads every attribute the element knows, whatever its context: an
    // attribute it did not read is warned of. Registering another command for the name, and
    // Reset, end the check.
    void CheckUnreadAttributesOf(const char* name);
    // The parser owns the command; a null name deletes it and fails. A name registered before
    // (a preprocessor element included) is replaced.
    bool RegisterStartElementCommand(const char* name, IStartElementCommand* command);
    bool RegisterEndElementCommand(const char* name, IEndElementCommand* command);
    // The name the document's root element must have; empty: no check.
    void SetRootElementName(const char* name) { m_rootElementName = name; }
    void SetRootFilePath(const char* path) { m_rootFilePath = path; }
    const char* GetRootFilePath() const { return m_rootFilePath.GetString(); }
    // Lowers (or restores) the bound on element starts of one parse; a fuzzing harness keeps
    // hostile inputs short with it.
    void SetMaxElementStarts(int count) { m_maxElementStarts = count; }
    // Visible to the next parse.
    void SetVariable(const char* name, const char* value) { m_variables.SetAttribute(name, value); }

    bool ParseFile(const char* path);
    bool ParseText(const char* text);
    // While kept, each file a parse reads whole without a problem of the XML reader is kept as
    // read, and the parses that follow play it instead of reading the file again: a skin's two
    // passes read its files once. Keeping anew, or ending it, forgets the files kept.
    void KeepReadDocuments(bool kept);

    // For element commands while a parse runs.
    const char* GetCurrentFile() const { return m_currentFile.GetString(); }
    std::uint64_t GetCurrentLineNumber() const;
    // "look.xml(12:7)": the file being read (relative to the root folder when inside it, "skin
    // text" for a text) and the line and column where the reader stands, at an element's event
    // the end of its tag; empty outside a parse.
    Core::CCharString DescribeLocation() const;
    // "look.xml(12:7)" for another line and column of the file being read.
    Core::CCharString DescribePlace(std::uint64_t line, std::uint64_t column) const;
    // Where the value of the attribute of the element being read stands, for a message about
    // one of its characters made later (CAttributeValuePlaces finds them).
    CTextSource GetAttributeSource(const char* attribute) const;
    const char* GetCurrentElementName() const { return m_currentElementName.GetString(); }
    // Keeps the content of the element whose start command is running; its end command takes
    // it with StopRecording (owned by the caller, null when nothing was recorded).
    void StartRecording(void* user);
    IParsedTemplate* StopRecording(void** user);
    // The text with the running template's parameters and the variables filled in; an
    // array-allocated text the caller frees with delete[].
    void PreprocessText(const char* text, char*& output) const;
    // The file's bytes, at most one more than a document may hold: a larger file is not read whole.
    static bool ReadBoundedFile(const char* path, std::string& contents);
    // Cached: a path that was missing once stays missing for this parser. Folders do not count.
    bool FileExists(const char* path);

    // Numbers that may be written as formulas; an invalid formula is logged with the line.
    bool ReadFormulaDoubleAttribute(const Containers::IConstNamedAttributes& attributes, const char* name, double& value);
    bool ReadFormulaIntAttribute(const Containers::IConstNamedAttributes& attributes, const char* name, int& value);
    // File attributes resolved against the root file path; array-allocated texts (delete[]) or null.
    char* ReadSuffixedPathAttribute(const Containers::IConstNamedAttributes& attributes, const char* name,
                                    const char* nameSuffix, const char* fileSuffix);
    char* ReadJoinedPathAttribute(const Containers::IConstNamedAttributes& attributes, const NameParts& parts);
    char* FindPathAttributeByParts(const Containers::IConstNamedAttributes& attributes, const NameParts& parts);
    char* ReadPathAttributeFromParts(const Containers::IConstNamedAttributes& attributes, const NameParts& parts);
    char* ReadPathAttributeWithSuffixParts(const Containers::IConstNamedAttributes& attributes, const NameParts& parts,
                                           const NameParts& suffixParts);

    bool HandleStartElement(const char* name, Containers::INamedAttributes& attributes) override;
    bool HandleEndElement(const char* name) override;

    // What content parsed later by another parser must see of this one, as a record of the parts
    // the flags name (CPublicState's parts); owned by the caller.
    class CPublicState;
    Serialization::ISerializable* CreatePublicState(int flags);

    // What a parse learnt, for the parser's public state.
    CDefineParser& GetDefinitions() { return m_definitions; }
    CTemplateParser& GetTemplateParser() { return m_templateParser; }
    Containers::CNamedAttributes& GetVariables() { return m_variables; }
    void SetCurrentFile(const char* path) { m_currentFile = path; }

protected:
    // The command of the name runs; without one the element is skipped (logged) and the
    // result is true. handled tells whether a command ran.
    virtual bool ExecuteStartElementCommand(const char* name, const Containers::IConstNamedAttributes& attributes,
                                            bool& handled);
    virtual bool ExecuteEndElementCommand(const char* name, bool& handled);

    void LogMessage(int severity, const char* text) const;

private:
    class CXmlEvents;
    struct CLocalScope {
        int depth;
        Core::CCharString name;
    };
    struct CRepeatState {
        int count = 0;
        int start = 0;
        // An attribute that cannot be read: the REPEAT is skipped with its content.
        bool refused = false;
        Core::CCharString indexList;
        Core::CCharString indexName;
    };

    void ClearElementCommands();
    void RegisterPreprocessorElements();
    void BeginParse();
    void EndParse();
    void ClearLeftovers();
    void SetBuiltInVariables();
    void SetFileVariables();
    bool ParseIncludedFile(const char* path);
    // Records the document's events when recording is given.
    bool ReadDocument(const char* data, std::size_t size, CRecordedXmlDocument* recording = nullptr);
    bool PlayDocument(const CRecordedXmlDocument& document);
    // Reads a file's contents, kept when documents are kept and it was read whole.
    bool ReadFileDocument(const Core::CCharString& file, const std::string& contents);
    // An element's start or end as the reader or a kept document gives it.
    void HandleReadStart(const char* name, Containers::INamedAttributes& attributes);
    void HandleReadEnd(const char* name);
    void LogXmlProblem(int severity, std::uint64_t line, std::uint64_t column, const XMLCh* message);
    const char* GetShownFile() const;
    bool StopParse(const char* reason);
    bool StopForTooManyElements();
    // Stops the parse when a value of the element is longer than an attribute may be.
    bool StopForLongAttributes(const char* name, const Containers::IConstNamedAttributes& attributes);

    // The rules an element start or end goes through; chain counts the definitions resolved.
    bool StartElementLadder(const char* name, Containers::INamedAttributes& attributes, int chain);
    bool EndElementLadder(const char* name, int chain);
    bool ClimbStartLadder(const char* name, Containers::INamedAttributes& attributes, int chain);
    bool ClimbEndLadder(const char* name, int chain);
    bool PassesRootCheck(const char* name);
    bool StartTemplateCall(const char* name, IParsedTemplate& body, Containers::INamedAttributes& attributes);
    void EndTemplateCall();
    void RemoveFromInstanceStack(IParsedTemplateInstance* instance, bool withSeparator);
    void ReleaseLocalVariables();

    // The preprocessor's elements.
    bool StartInclude(const Containers::IConstNamedAttributes& attributes);
    bool StartIncludeOnce(const Containers::IConstNamedAttributes& attributes);
    bool StartDefine(const Containers::IConstNamedAttributes& attributes);
    bool EndDefine();
    bool StartUndefine(const Containers::IConstNamedAttributes& attributes);
    bool EndUndefine();
    bool StartTemplate(const Containers::IConstNamedAttributes& attributes);
    bool EndTemplate();
    bool StartVariable(const Containers::IConstNamedAttributes& attributes);
    bool StartLocalVariable(const Containers::IConstNamedAttributes& attributes);
    bool StartRepeat(const Containers::IConstNamedAttributes& attributes);
    bool EndRepeat();
    bool ReturnTrue() { return true; }
    bool SetVariableFromElement(const Containers::IConstNamedAttributes& attributes, bool& created);
    bool PlayRepeatBody(IParsedTemplate& body, const char* indexName, const char* index);

    // Each attribute of a checked element that its command did not read, and each colour it read
    // that is not one.
    void WarnOfAttributes(const char* name, const CReadTrackingAttributes& attributes);
    void WarnOfColor(const char* name, const char* attribute, const char* value);
    // Logs the error with the line being parsed; false.
    bool LogInvalidFormula(const char* text) const;
    char* ReadRootPathAttribute(const Containers::IConstNamedAttributes& attributes, const char* name) const;
    // An INCLUDE's file longer than a path can be is refused at the element, before it is resolved.
    bool IsIncludePathTooLong(const Containers::IConstNamedAttributes& attributes) const;

    // Whether the path's folder lists its name: false only when the folder was read and the
    // name is not there. One listing answers for the many names a skin tries in vain (each
    // picture's masks and states); it lasts one parse.
    bool IsListedInItsFolder(const char* path);

    CoreUtilities::TStringKeyedMap<bool> m_fileExistence;
    std::map<std::string, std::vector<std::string>> m_folderListings;
    CoreUtilities::TStringKeyedMap<IStartElementCommand*> m_startCommands;
    CoreUtilities::TStringKeyedMap<IEndElementCommand*> m_endCommands;
    Core::IMessageLog* m_log;
    bool m_unknownElementsReported = true;
    bool m_authorWarnings = false;
    std::set<std::string> m_checkedElements;
    bool m_success = true;
    Core::CCharString m_currentElementName;
    bool m_rootSeen = false;
    CDefineParser m_definitions;
    CTemplateParser m_templateParser;
    CTemplateParser m_repeatParser;
    CRepeatState m_repeat;
    bool m_repeatRecording = false;
    CTemplateParser* m_recordingParser = nullptr;
    void* m_recordingUser = nullptr;
    int m_recordingDepth = 0;
    bool m_inDefine = false;
    bool m_inUndefine = false;
    bool m_inTemplate = false;
    const XERCES_CPP_NAMESPACE::Locator* m_locator = nullptr;
    // The text of the document the reader reads, for the places it misses.
    std::string_view m_documentText;
    Containers::CNamedAttributes m_variables;
    Core::CCharString m_rootElementName;
    Core::CCharString m_currentFile;
    Core::CCharString m_rootFilePath;
    std::set<Core::CCharString> m_includedOnce;
    // One entry per template call whose element is open; null for a call that finished or was
    // refused at its start. Paused instances are owned here.
    std::deque<IParsedTemplateInstance*> m_openTemplateCalls;
    // The instances being played, a null separating each template call from those around it.
    std::vector<IParsedTemplateInstance*> m_instanceStack;
    std::deque<CLocalScope> m_localScopes;
    int m_depth = 0;

    // The bounds of one parse.
    int m_maxElementStarts = kMaxElementStarts;
    int m_elementStarts = 0;
    int m_nesting = 0;
    std::size_t m_bytesRead = 0;
    // The product of the plays of the REPEATs whose bodies are playing.
    std::int64_t m_repeatPlays = 1;
    // The REPEAT bodies playing; a REPEAT refused inside them ends the plays of the REPEATs
    // around it, those whose plays run at a depth below this one (0: none ended).
    int m_repeatPlayDepth = 0;
    int m_repeatPlaysEndedBelow = 0;
    bool m_stopped = false;
    std::vector<Core::CCharString> m_includeChain;
    bool m_keepingDocuments = false;
    std::map<Core::CCharString, std::unique_ptr<CRecordedXmlDocument>> m_keptDocuments;
};

} // namespace Zorvik::AppEngine
