// The skin parser's side that reads XML: parses of files and texts, their beginning and end,
// and the reader's events.
#include "Zorvik/SkinEngine/CSkinParser.h"

#include "Platform/System/HostCancellation.h"
#include "Platform/System/RegularFiles.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/CoreUtilities/CClassicLocaleScope.h"
#include "Zorvik/CoreUtilities/CMessageLocation.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/SkinEngine/CAttributeValuePlaces.h"
#include "Zorvik/SkinEngine/CXMLNamedAttributes.h"
#include "Zorvik/SkinEngine/IParsedTemplateInstance.h"
#include "Zorvik/SkinEngine/XercesLibrary.h"
#include "Zorvik/System/ModuleAndUserFolders.h"
#include "Zorvik/System/PathFunctions.h"

#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/ContentHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <strings.h>

namespace Zorvik::AppEngine {

using Core::CCharString;
using namespace XERCES_CPP_NAMESPACE;

// The reader's content and error events, handed to the parser; the events the parser has no
// use for are ignored. The two interfaces are implemented here rather than through the
// library's handler class, whose parts the module could only reach once the library is loaded.
class CSkinParser::CXmlEvents : public ContentHandler, public ErrorHandler {
public:
    CXmlEvents(CSkinParser& parser, CRecordedXmlDocument* recording) : m_parser(parser), m_recording(recording) {}

    // Whether the reader reported a warning or an error.
    bool HadProblem() const { return m_problem; }

    void characters(const XMLCh* const, const XMLSize_t) override {}
    void ignorableWhitespace(const XMLCh* const, const XMLSize_t) override {}
    void processingInstruction(const XMLCh* const, const XMLCh* const) override {}
    void startDocument() override {}
    void endDocument() override {}
    void startPrefixMapping(const XMLCh* const, const XMLCh* const) override {}
    void endPrefixMapping(const XMLCh* const) override {}
    void skippedEntity(const XMLCh* const) override {}
    void resetErrors() override {}

    void startElement(const XMLCh*, const XMLCh*, const XMLCh* qname, const Attributes& attributes) override
    {
        TranscodeXMLText(qname, m_name);
        if (m_recording != nullptr)
            m_recording->AddStart(m_name, m_parser.GetCurrentLineNumber(), GetColumn());
        // One set reused for every element of the document: its map keeps its buckets.
        m_attributes.RemoveAllAttributes();
        const XMLSize_t count = attributes.getLength();
        for (XMLSize_t i = 0; i < count; ++i) {
            TranscodeXMLText(attributes.getQName(i), m_attributeName);
            TranscodeXMLText(attributes.getValue(i), m_attributeValue);
            m_attributes.SetAttribute(m_attributeName.c_str(), m_attributeValue.c_str());
            if (m_recording != nullptr)
                m_recording->AddAttribute(m_attributeName, m_attributeValue);
        }
        m_parser.HandleReadStart(m_name.c_str(), m_attributes);
    }

    void endElement(const XMLCh*, const XMLCh*, const XMLCh* qname) override
    {
        TranscodeXMLText(qname, m_name);
        if (m_recording != nullptr)
            m_recording->AddEnd(m_name, m_parser.GetCurrentLineNumber(), GetColumn());
        m_parser.HandleReadEnd(m_name.c_str());
    }

    void setDocumentLocator(const Locator* locator) override { m_parser.m_locator = locator; }

    void warning(const SAXParseException& problem) override { Tell(Core::kMessageWarning, problem); }
    void error(const SAXParseException& problem) override { Tell(Core::kMessageError, problem); }
    void fatalError(const SAXParseException& problem) override { Tell(Core::kMessageError, problem); }

private:
    void Tell(int severity, const SAXParseException& problem)
    {
        m_problem = true;
        m_parser.LogXmlProblem(severity, GetXmlProblemLine(problem), GetXmlProblemColumn(problem), problem.getMessage());
    }

    std::uint64_t GetColumn() const { return m_parser.m_locator != nullptr ? m_parser.m_locator->getColumnNumber() : 0; }

    CSkinParser& m_parser;
    CRecordedXmlDocument* const m_recording;
    bool m_problem = false;
    // Buffers reused from element to element, so that reading allocates little.
    std::string m_name;
    std::string m_attributeName;
    std::string m_attributeValue;
    CXMLNamedAttributes m_attributes;
};

namespace {

CCharString DescribeLocationOf(const void* parser)
{
    return static_cast<const CSkinParser*>(parser)->DescribeLocation();
}

// Where a played document's reader stood at the event being played.
class CPlayedLocator : public Locator {
public:
    const XMLCh* getPublicId() const override { return nullptr; }
    const XMLCh* getSystemId() const override { return nullptr; }
    XMLFileLoc getLineNumber() const override { return m_line; }
    XMLFileLoc getColumnNumber() const override { return m_column; }

    void MoveTo(std::uint64_t line, std::uint64_t column)
    {
        m_line = line;
        m_column = column;
    }

private:
    std::uint64_t m_line = 0;
    std::uint64_t m_column = 0;
};

} // namespace

void CSkinParser::HandleReadStart(const char* name, Containers::INamedAttributes& attributes)
{
    m_currentElementName = name;
    // What the element's commands log points at it.
    const CoreUtilities::CMessageLocation location(&DescribeLocationOf, this);
    HandleStartElement(name, attributes);
}

void CSkinParser::HandleReadEnd(const char* name)
{
    m_currentElementName = name;
    // The root's end runs the whole build, whose messages come from elsewhere: the elements
    // that set them up name their own places.
    const CoreUtilities::CMessageLocation location(m_nesting > 1 ? &DescribeLocationOf : nullptr, this);
    HandleEndElement(name);
}

std::uint64_t CSkinParser::GetCurrentLineNumber() const
{
    return m_locator != nullptr ? m_locator->getLineNumber() : 0;
}

const char* CSkinParser::GetShownFile() const
{
    // The file relative to the root folder, letter case aside.
    const int rootLength = m_rootFilePath.GetLength();
    const bool inside = strncasecmp(m_currentFile.GetString(), m_rootFilePath.GetString(), static_cast<std::size_t>(rootLength)) == 0;
    return inside ? m_currentFile.GetStringFrom(rootLength) : m_currentFile.GetString();
}

CCharString CSkinParser::DescribePlace(std::uint64_t line, std::uint64_t column) const
{
    return DescribeSkinPlace(GetShownFile(), line, column);
}

CTextSource CSkinParser::GetAttributeSource(const char* attribute) const
{
    CTextSource source;
    source.file = m_currentFile.GetString() != nullptr ? m_currentFile.GetString() : "";
    const char* shown = GetShownFile();
    source.shownFile = shown != nullptr ? shown : "";
    if (m_locator != nullptr) {
        source.line = m_locator->getLineNumber();
        source.column = m_locator->getColumnNumber();
    }
    source.attribute = attribute != nullptr ? attribute : "";
    return source;
}

CCharString CSkinParser::DescribeLocation() const
{
    if (m_locator == nullptr)
        return CCharString();
    return DescribePlace(m_locator->getLineNumber(), m_locator->getColumnNumber());
}

void CSkinParser::LogXmlProblem(int severity, std::uint64_t line, std::uint64_t column, const XMLCh* message)
{
    CCharString text("XML: ");
    AppendXMLText(text, message);
    // A raw '<' in a value is told at the end of its tag: the document's text, read again, has
    // the character itself.
    if (std::strstr(text.GetString(), "'<'") != nullptr && !m_documentText.empty())
        CAttributeValuePlaces::FindRawLessThanOfTag(std::string(m_documentText), line, column);
    // At the place the reader names, in the form of every other message of the skin.
    const CCharString place = DescribePlace(line, column);
    const CoreUtilities::CMessageLocation location(place.GetString());
    LogMessage(severity, text.GetString());
    if (severity == Core::kMessageError)
        m_success = false;
}

bool CSkinParser::ReadDocument(const char* data, std::size_t size, CRecordedXmlDocument* recording)
{
    const XERCES_CPP_NAMESPACE::Locator* keptLocator = m_locator;
    const std::string_view keptText = m_documentText;
    m_documentText = std::string_view(data, size);
    // Outlives the reader: whether the reader told its problem is asked once it is gone.
    CXmlEvents events(*this, recording);
    const char* failure = nullptr;
    bool read = false;
    try {
        std::unique_ptr<SAX2XMLReader> reader(CreateSkinXmlReader());
        const CXmlMemoryInput input(data, size);
        if (reader != nullptr && input.GetSource() != nullptr) {
            reader->setContentHandler(&events);
            reader->setErrorHandler(&events);
            // Token by token, so that a parse past its bounds stops here.
            XMLPScanToken token;
            const bool begun = reader->parseFirst(*input.GetSource(), token);
            bool going = begun;
            while (going && !m_stopped)
                going = reader->parseNext(token);
            // Only a parse stopped before its end still holds its document: the token of one
            // that ended, or failed, is no longer the reader's, and resetting with it throws.
            if (going)
                reader->parseReset(token);
            read = true;
            if (recording != nullptr && begun && !m_stopped && !events.HadProblem())
                recording->MarkWhole();
        } else {
            failure = "Internal error";
        }
    } catch (const OutOfMemoryException&) {
        failure = "Out of memory";
    } catch (const Platform::ThreadEnding&) {
        throw;
    } catch (...) {
        failure = "Internal error";
    }
    // The reader is gone, and its locator with it: whatever logs from here on is placed by the
    // reader of the including document.
    m_locator = keptLocator;
    m_documentText = keptText;
    if (failure != nullptr && !events.HadProblem()) {
        // At the beginning of the document the reader left, not at the including element.
        const CCharString place = DescribePlace(1, 1);
        const CoreUtilities::CMessageLocation location(place.GetString());
        LogMessage(Core::kMessageError, failure);
    }
    return read && failure == nullptr && m_success;
}

bool CSkinParser::PlayDocument(const CRecordedXmlDocument& document)
{
    const XERCES_CPP_NAMESPACE::Locator* keptLocator = m_locator;
    CPlayedLocator locator;
    m_locator = &locator;
    // The document's own set, as the reader has one: an element played may include another.
    CXMLNamedAttributes attributes;
    for (const CRecordedXmlDocument::CEvent& event : document.GetEvents()) {
        if (m_stopped)
            break;
        locator.MoveTo(event.line, event.column);
        const char* name = document.GetText(event.firstText);
        if (!event.start) {
            HandleReadEnd(name);
            continue;
        }
        attributes.RemoveAllAttributes();
        for (std::size_t i = 0; i < event.attributeCount; ++i)
            attributes.SetAttribute(document.GetText(event.firstText + 1 + 2 * i),
                                    document.GetText(event.firstText + 2 + 2 * i));
        HandleReadStart(name, attributes);
    }
    m_locator = keptLocator;
    return m_success;
}

void CSkinParser::KeepReadDocuments(bool kept)
{
    m_keepingDocuments = kept;
    m_keptDocuments.clear();
}

bool CSkinParser::ParseFile(const char* path)
{
    CoreUtilities::CClassicLocaleScope classicNumbers;
    BeginParse();
    CCharString fullPath(path);
    System::NormalizePath(fullPath);
    if (System::MakeAbsolutePath(fullPath, m_rootFilePath.GetString()))
        System::NormalizePath(fullPath);
    char* folder = System::GetFolderPath(fullPath.GetString());
    m_rootFilePath.Attach(folder);
    const bool result = ParseIncludedFile(fullPath.GetString());
    EndParse();
    return result;
}

bool CSkinParser::ParseText(const char* text)
{
    CoreUtilities::CClassicLocaleScope classicNumbers;
    BeginParse();
    bool result = false;
    if (text != nullptr) {
        const std::size_t size = std::strlen(text);
        if (size > kMaxDocumentBytes) {
            CCharString message;
            message.Format("Parsing stopped: text larger than %d bytes", static_cast<int>(kMaxDocumentBytes));
            LogMessage(Core::kMessageError, message.GetString());
        } else {
            m_bytesRead = size;
            result = ReadDocument(text, size);
        }
    }
    EndParse();
    return result;
}

bool CSkinParser::ReadBoundedFile(const char* path, std::string& contents)
{
    return Platform::ReadRegularFile(path, kMaxDocumentBytes, contents) == Platform::EFileReading::kRead;
}

bool CSkinParser::ParseIncludedFile(const char* path)
{
    CCharString file(path);
    System::NormalizePath(file);
    const CCharString keptFile(m_currentFile);
    m_currentFile = file;
    SetFileVariables();

    bool result = false;
    CCharString problem;
    const bool open = std::find(m_includeChain.begin(), m_includeChain.end(), file) != m_includeChain.end();
    if (!FileExists(file.GetString())) {
        problem = ": file does not exist";
    } else if (open) {
        // A file that includes itself, directly or through others, would be read without end.
        problem = ": file is already being read (include loop)";
    } else if (static_cast<int>(m_includeChain.size()) >= kMaxIncludeDepth) {
        problem = ": includes nested deeper than 64 files";
    } else {
        const auto kept = m_keptDocuments.find(file);
        std::string contents;
        const Platform::EFileReading reading = kept != m_keptDocuments.end()
            ? Platform::EFileReading::kRead
            : Platform::ReadRegularFile(file.GetString(), kMaxDocumentBytes, contents);
        const std::size_t size = kept != m_keptDocuments.end() ? kept->second->GetBytes() : contents.size();
        if (reading == Platform::EFileReading::kNotRegular) {
            problem = ": not a regular file";
        } else if (reading == Platform::EFileReading::kTooLarge) {
            problem.Format(": file larger than %d bytes", static_cast<int>(kMaxDocumentBytes));
        } else if (reading != Platform::EFileReading::kRead) {
            problem = ": file cannot be read";
        } else if (size > kMaxBytesRead - m_bytesRead) {
            problem.Format(": more than %d bytes of skin files read", static_cast<int>(kMaxBytesRead));
        } else {
            m_bytesRead += size;
            m_includeChain.push_back(file);
            result = kept != m_keptDocuments.end() ? PlayDocument(*kept->second) : ReadFileDocument(file, contents);
            m_includeChain.pop_back();
        }
    }

    m_currentFile = keptFile;
    SetFileVariables();
    // At the element that included it, in the file that did.
    if (problem.GetLength() > 0) {
        CCharString message(file);
        message.Append(problem);
        LogMessage(Core::kMessageError, message.GetString());
    }
    return result;
}

bool CSkinParser::ReadFileDocument(const CCharString& file, const std::string& contents)
{
    if (!m_keepingDocuments)
        return ReadDocument(contents.data(), contents.size());
    auto recording = std::make_unique<CRecordedXmlDocument>(contents.size());
    const bool result = ReadDocument(contents.data(), contents.size(), recording.get());
    if (recording->IsWhole())
        m_keptDocuments[file] = std::move(recording);
    return result;
}

void CSkinParser::SetFileVariables()
{
    CCharString file(m_currentFile);
    System::ConvertToForwardSlashes(file);
    m_variables.SetAttribute("_FILE_", file.GetString());
    std::unique_ptr<char[]> folder(System::GetFolderPath(file.GetString()));
    m_variables.SetAttribute("_DIR_", folder.get());
}

void CSkinParser::SetBuiltInVariables()
{
    m_variables.SetAttribute("_SYSTEM_TYPE_", "Linux");
    m_variables.SetAttribute("_PROCESSOR_ARCHITECTURE_", "x64");
    struct Folder {
        const char* name;
        void (*get)(char*&);
    };
    static const Folder folders[] = {
        {"_PROGRAM_FILES_PATH_", &System::GetProgramFilesFolder},
        {"_PROGRAM_FILES_PATH_X86_", &System::GetProgramFilesX86Folder},
        {"_PROGRAM_FILES_PATH_X64_", &System::GetProgramFiles64Folder},
        {"_USER_DOCUMENTS_PATH_", &System::GetDocumentsFolder},
    };
    for (const Folder& folder : folders) {
        char* path = nullptr;
        folder.get(path);
        std::unique_ptr<char[]> owned(path);
        m_variables.SetAttribute(folder.name, path != nullptr ? path : "");
    }
}

void CSkinParser::ClearLeftovers()
{
    // Instances of a parse cut short must go before the templates they play.
    for (IParsedTemplateInstance* instance : m_openTemplateCalls)
        delete instance;
    m_openTemplateCalls.clear();
    m_instanceStack.clear();
    m_localScopes.clear();
    delete m_recordingParser;
    m_recordingParser = nullptr;
    m_recordingUser = nullptr;
    m_recordingDepth = 0;
}

void CSkinParser::BeginParse()
{
    ClearLeftovers();
    // Files written since the last parse are found.
    m_folderListings.clear();
    m_repeatParser.Reset();
    m_repeat = CRepeatState();
    m_repeatRecording = false;
    m_includedOnce.clear();
    m_rootSeen = false;
    m_inDefine = m_inUndefine = m_inTemplate = false;
    m_depth = 0;
    m_success = true;
    m_elementStarts = 0;
    m_nesting = 0;
    m_bytesRead = 0;
    m_repeatPlays = 1;
    m_repeatPlayDepth = 0;
    m_repeatPlaysEndedBelow = 0;
    m_stopped = false;
    m_includeChain.clear();
    SetBuiltInVariables();
}

void CSkinParser::EndParse()
{
    ClearLeftovers();
    m_definitions.Clear();
    m_templateParser.Reset();
    m_repeatParser.Reset();
    m_repeat = CRepeatState();
    m_repeatRecording = false;
    m_variables.RemoveAllAttributes();
    m_includedOnce.clear();
    m_rootSeen = false;
    m_inDefine = m_inUndefine = m_inTemplate = false;
    m_rootFilePath = "";
    m_depth = 0;
    m_includeChain.clear();
}

} // namespace Zorvik::AppEngine
