/*
 * Carries serialized objects over a clipboard as zero-terminated XML text and finds them again by
 * taking the format names apart. Copying packs the context name and the data type into the format
 * name, so a search can match both without loading any data. FindFormat is the one loop over the
 * clipboard's formats: the query and paste methods give it a test for each candidate, and
 * ReadFormat parses the block of a chosen format. The clipboard pointer is kept but not deleted
 * here, so the clipboard has to outlive this object.
 */
#include "Zorvik/Serialization/CObjectClipboard.h"

#include "Zorvik/Runtime/CObjectsFactory.h"

#include <climits>
#include <cstring>

namespace Zorvik::Serialization {

namespace {

constexpr const char* FormatPrefix = "_TarnwickAudio_-[";
constexpr const char* NameEnd = "]-";

// Splits an object format name into its context name and data type; false for other formats.
bool SplitFormatName(const char* formatName, Core::CCharString& name, const char*& dataType)
{
    const std::size_t prefixLength = std::strlen(FormatPrefix);
    if (formatName == nullptr || std::strncmp(formatName, FormatPrefix, prefixLength) != 0)
        return false;
    const char* nameBegin = formatName + prefixLength;
    // The first "]-" ends the context name, so a name must not contain that pair itself. With
    // "A]-T" after the prefix, the name is "A" (length 1) and the data type is "T".
    const char* nameEnd = std::strstr(nameBegin, NameEnd);
    if (nameEnd == nullptr)
        return false;
    // FindFormat passes the same string for each format, so the previous name has to go first.
    name.Clear();
    name.Append(nameBegin, static_cast<int>(nameEnd - nameBegin));
    // This points into formatName and is valid only as long as that text is.
    dataType = nameEnd + std::strlen(NameEnd);
    return true;
}

// The format's data type D serves T when it is T or a class registered for the interface T.
bool ServesType(const char* formatType, const char* wanted)
{
    return std::strcmp(formatType, wanted) == 0 || Runtime::IsObjectRegistered(formatType, wanted);
}

} // namespace

CObjectClipboard::CObjectClipboard(System::IClipboard* clipboard) : m_clipboard(clipboard) {}

void CObjectClipboard::BuildFormatName(const char* dataType, const char* name, Core::CCharString& formatName)
{
    formatName.Assign(FormatPrefix);
    // A null name is filed like an empty one. In a search the two differ: null matches any context
    // name, "" only formats filed without one.
    formatName.Append(name != nullptr ? name : "");
    formatName.Append(NameEnd);
    formatName.Append(dataType != nullptr ? dataType : "");
}

bool CObjectClipboard::Clear()
{
    return m_clipboard->Clear();
}

bool CObjectClipboard::CopyObject(const ISerialize& object, const char* dataType, const char* name)
{
    return Copy(object, nullptr, dataType, name);
}

bool CObjectClipboard::CopyTypedObject(const ITypeSerializable& object, const char* dataType, const char* name)
{
    const char* classGuid = object.GetTypeGUID();
    // The GUID is what PasteNewObject creates the object from, so an object without one is not
    // copied.
    if (classGuid == nullptr)
        return false;
    return Copy(object, classGuid, dataType != nullptr ? dataType : classGuid, name);
}

// Builds the whole text in memory and touches the clipboard last, so an object that fails to
// serialize leaves the clipboard's content as it was.
bool CObjectClipboard::Copy(const ISerialize& object, const char* classGuid, const char* dataType, const char* name)
{
    Core::CCharString formatName;
    BuildFormatName(dataType, name, formatName);
    CXmlDataObject data("ClipboardData", CXmlBaseDataObject::Attributes);
    data.SetContext(m_context);
    if (classGuid != nullptr && !data.WriteString("DataType", classGuid))
        return false;
    if (!data.WriteObject("Data", object))
        return false;
    char* text = nullptr;
    if (!data.SaveToText(&text))
        return false;
    const std::size_t size = std::strlen(text) + 1; // with the terminating zero
    // The size is tested before the cast to int: a text of INT_MAX characters needs one byte more
    // for its zero and is refused.
    const bool copied = size <= INT_MAX && m_clipboard->SetData(text, static_cast<int>(size), formatName.GetString());
    delete[] text;
    return copied;
}

bool CObjectClipboard::FindFormat(const char* name, const std::function<bool(const char*, const char*)>& visit)
{
    std::unique_ptr<Containers::IConstValueIterator<const char*>> formats(m_clipboard->BuildFormatsIterator());
    if (!formats)
        return false;
    Core::CCharString formatContext;
    for (formats->MoveToBegin(); !formats->IsAtEnd(); formats->MoveNext()) {
        const char* formatName = formats->GetValue();
        const char* formatType = nullptr;
        if (!SplitFormatName(formatName, formatContext, formatType))
            continue;
        if (name != nullptr && std::strcmp(formatContext.GetString(), name) != 0)
            continue;
        if (visit(formatName, formatType))
            return true;
    }
    return false;
}

std::unique_ptr<CXmlDataObject> CObjectClipboard::ReadFormat(const char* formatName)
{
    std::unique_ptr<Core::IConstBuffer> buffer(m_clipboard->GetData(formatName));
    if (!buffer)
        return nullptr;
    const auto* bytes = static_cast<const char*>(buffer->GetData());
    if (bytes == nullptr)
        return nullptr;
    // The block may be larger than what was put there: the text ends at its zero.
    const std::size_t length = strnlen(bytes, buffer->GetSize());
    // The value mode has to be the one Copy used, or the values would be looked up in a different
    // form.
    auto data = std::make_unique<CXmlDataObject>("Root", CXmlBaseDataObject::Attributes);
    data->SetContext(m_context);
    if (!data->LoadFromText(bytes, length))
        return nullptr;
    return data;
}

// Answers from the format names alone; the data is not read, so a later paste can still fail.
bool CObjectClipboard::IsObjectAvailable(const char* dataType, const char* name)
{
    return FindFormat(name, [dataType](const char*, const char* formatType) {
        return dataType == nullptr || ServesType(formatType, dataType);
    });
}

bool CObjectClipboard::FindFirstFormat(const char* dataType, const char* name, Core::CCharString& formatName)
{
    return FindFormat(name, [&](const char* candidate, const char* formatType) {
        if (dataType != nullptr && !ServesType(formatType, dataType))
            return false;
        // Copied because the candidate text comes from the iterator, which is gone once FindFormat
        // returns.
        formatName.Assign(candidate);
        return true;
    });
}

bool CObjectClipboard::PasteObject(IDeSerialize& object, const char* dataType, const char* name)
{
    Core::CCharString formatName;
    // Only the first matching format is tried; if its data cannot be read, the paste fails without
    // looking at later ones.
    if (!FindFirstFormat(dataType, name, formatName))
        return false;
    const std::unique_ptr<CXmlDataObject> data = ReadFormat(formatName.GetString());
    return data != nullptr && data->ReadObject("Data", object);
}

void* CObjectClipboard::PasteNewObject(const char* interfaceGuid, const char* name)
{
    Core::CCharString formatName;
    if (interfaceGuid == nullptr || !FindFirstFormat(interfaceGuid, name, formatName))
        return nullptr;
    const std::unique_ptr<CXmlDataObject> data = ReadFormat(formatName.GetString());
    char* classGuid = nullptr;
    // The recorded class is used rather than the format's data type, which may name just an
    // interface. Copies made by CopyObject record no class and give null here.
    if (data == nullptr || !data->ReadString("DataType", &classGuid))
        return nullptr;
    void* object = Runtime::CreateObject(classGuid, interfaceGuid);
    delete[] classGuid;
    return object;
}

bool CObjectClipboard::CanPasteNewObject(const char* interfaceGuid, const char* name)
{
    if (interfaceGuid == nullptr)
        return false;
    bool answer = false;
    // The return value of the visitor only stops the search; the result travels in answer. The
    // first format that serves the interface decides, as in PasteNewObject, even when its answer
    // is no.
    FindFormat(name, [&](const char* formatName, const char* formatType) {
        // A data type that is itself a registered class settles the question without parsing the
        // data.
        if (Runtime::IsObjectRegistered(formatType, interfaceGuid)) {
            answer = true;
            return true;
        }
        if (std::strcmp(formatType, interfaceGuid) != 0)
            return false;
        // Filed under the interface itself: the recorded class decides.
        const std::unique_ptr<CXmlDataObject> data = ReadFormat(formatName);
        char* classGuid = nullptr;
        if (data != nullptr && data->ReadString("DataType", &classGuid)) {
            answer = Runtime::IsObjectRegistered(classGuid, interfaceGuid);
            delete[] classGuid;
        }
        return true;
    });
    return answer;
}

} // namespace Zorvik::Serialization
