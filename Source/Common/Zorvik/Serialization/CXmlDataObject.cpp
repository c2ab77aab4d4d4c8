#include "Zorvik/Serialization/CXmlDataObject.h"

#include "Platform/System/FileWriting.h"
#include "Platform/System/RegularFiles.h"
#include "Zorvik/Serialization/CXmlValuePrinter.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace Zorvik::Serialization {

namespace {

constexpr const char* kCopyRootName = "Root";

// Closes every text handed to the parser. The parser takes a stray end tag at the top level
// for the end of the document and reports success for whatever came before it; a document
// whose closing comment is not its last node stopped early and is refused.
constexpr const char* kEndMark = "zorvik-end-of-text";

// The end of the markup at text[at] that the parser takes as it stands (comments, character
// data sections, processing instructions, declarations), or at itself for anything else.
std::size_t SkipLiteralMarkup(const std::string& text, std::size_t at)
{
    static const struct {
        const char* open;
        const char* close;
    } kLiteral[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}, {"<!", ">"}};
    for (const auto& markup : kLiteral) {
        if (text.compare(at, std::strlen(markup.open), markup.open) == 0) {
            const std::size_t end = text.find(markup.close, at + std::strlen(markup.open));
            return end == std::string::npos ? text.size() : end + std::strlen(markup.close);
        }
    }
    return at;
}

// The parser reads a character reference of digits only ("&#65;", "&#x41;") as that character,
// but one without digits or of character 0 ends the text or value there, and one beyond the
// last character drops out: it reports success either way. Such references refuse the text;
// references of any other shape are kept as written.
bool CharacterReferencesAreReadable(const std::string& text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t skipped = SkipLiteralMarkup(text, at);
        if (skipped != at) {
            at = skipped;
            continue;
        }
        if (text.compare(at, 2, "&#") != 0) {
            ++at;
            continue;
        }
        const bool hex = at + 2 < text.size() && text[at + 2] == 'x';
        const std::size_t digits = at + (hex ? 3 : 2);
        const std::size_t end = text.find(';', digits);
        if (end == std::string::npos) {
            return true;
        }
        const std::string number = text.substr(digits, end - digits);
        const char* allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
        if (number.find_first_not_of(allowed) == std::string::npos) {
            unsigned long value = 0;
            for (char digit : number) {
                value = value * (hex ? 16 : 10) + static_cast<unsigned long>(std::strchr(allowed, digit) - allowed) % 16;
                if (value > 0x10FFFF) {
                    return false;
                }
            }
            if (value == 0) {
                return false;
            }
        }
        at += 2;
    }
    return true;
}

// A document that parsed to its end, with one root element and nothing but markup around it.
bool ParseWholeText(tinyxml2::XMLDocument& document, std::string text)
{
    // The text ends at its first zero, as a text without a length does.
    text.resize(std::strlen(text.c_str()));
    if (!CharacterReferencesAreReadable(text)) {
        return false;
    }
    text += "<!--";
    text += kEndMark;
    text += "-->";
    if (document.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) {
        return false;
    }
    tinyxml2::XMLNode* last = document.LastChild();
    if (last == nullptr || last->ToComment() == nullptr || std::strcmp(last->Value(), kEndMark) != 0) {
        return false;
    }
    document.DeleteChild(last);
    int elements = 0;
    for (const tinyxml2::XMLNode* node = document.FirstChild(); node != nullptr; node = node->NextSibling()) {
        if (node->ToText() != nullptr) {
            return false;
        }
        elements += node->ToElement() != nullptr ? 1 : 0;
    }
    return elements == 1;
}

} // namespace

CXmlDocHolder::CXmlDocHolder() : m_document(std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE)) {}

CXmlDocHolder::~CXmlDocHolder() = default;

CXmlDataObject::CXmlDataObject(const char* rootName, int valueMode) : CXmlDataObject(rootName, valueMode, nullptr, false) {}

CXmlDataObject::CXmlDataObject(const CXmlDataObject& other)
    : CXmlDataObject(kCopyRootName, other.GetValueMode(), other.GetContext(), other.IsIncremental())
{
    char* text = nullptr;
    other.SaveToText(&text);
    LoadFromText(text, static_cast<std::size_t>(-1));
    delete[] text;
}

CXmlDataObject::CXmlDataObject(const char* rootName, int valueMode, void* context, bool incremental)
    : CXmlBaseDataObject(nullptr, valueMode, context, incremental)
{
    tinyxml2::XMLDocument& document = GetDocument();
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* root = document.NewElement(rootName != nullptr ? rootName : "");
    document.InsertEndChild(root);
    SetElement(root);
}

CXmlDataObject::~CXmlDataObject() = default;

bool CXmlDataObject::TakeFirstElement(bool parsed)
{
    tinyxml2::XMLDocument& document = GetDocument();
    tinyxml2::XMLElement* root = parsed ? document.FirstChildElement() : nullptr;
    if (root == nullptr) {
        document.Clear();
    }
    // Stored texts never carry a byte-order mark, also when the one read did.
    document.SetBOM(false);
    SetElement(root);
    return root != nullptr;
}

bool CXmlDataObject::LoadFromFile(const char* path)
{
    tinyxml2::XMLDocument& document = GetDocument();
    document.Clear();
    SetElement(nullptr);
    std::string text;
    return TakeFirstElement(path != nullptr &&
                            Platform::ReadRegularFile(path, kMaxFileBytes, text) == Platform::EFileReading::kRead &&
                            ParseWholeText(document, std::move(text)));
}

bool CXmlDataObject::LoadFromText(const char* text, std::size_t length)
{
    tinyxml2::XMLDocument& document = GetDocument();
    document.Clear();
    SetElement(nullptr);
    if (text == nullptr) {
        return TakeFirstElement(false);
    }
    const std::size_t size = length == static_cast<std::size_t>(-1) ? std::strlen(text) : strnlen(text, length);
    return TakeFirstElement(ParseWholeText(document, std::string(text, size)));
}

bool CXmlDataObject::SaveToFile(const char* path) const
{
    // An empty document (after a failed load) would only destroy the file it replaces.
    if (path == nullptr || GetElement() == nullptr) {
        return false;
    }
    // Written where the name points: a link the user made for the file stays, its target
    // replaced whole or not at all.
    return Platform::WriteNamedFile(path, ".xml-", [this](const char* file) {
               std::FILE* stream = std::fopen(file, "w");
               if (stream == nullptr) {
                   return false;
               }
               CXmlValuePrinter printer(stream, false);
               GetDocument().Print(&printer);
               const bool flushed = std::fflush(stream) == 0 && std::ferror(stream) == 0;
               return std::fclose(stream) == 0 && flushed;
           }) == Platform::EFileWriting::kWritten;
}

bool CXmlDataObject::SaveToText(char** text) const
{
    CXmlValuePrinter printer(nullptr, true);
    GetDocument().Print(&printer);
    const std::size_t size = static_cast<std::size_t>(printer.CStrSize());
    *text = new char[size > 0 ? size : 1];
    if (size > 0) {
        std::memcpy(*text, printer.CStr(), size);
    } else {
        **text = '\0';
    }
    return true;
}

} // namespace Zorvik::Serialization
