/*
 * Stores named values on one XML element and reads them back, using TinyXML-2. The value mode
 * decides the form of a scalar: an attribute, a child element whose tag is the name, or a child
 * element whose tag is the kind and whose "name" attribute is the name. Nested objects are child
 * elements in all modes, and each is handled by a temporary object over that child with the same
 * mode and context. Writes first pass CanWrite, then drop the old value and add the new one, so a
 * refused write changes nothing. The element belongs to its document, which must stay alive
 * meanwhile.
 */
#include "Zorvik/Serialization/CXmlBaseDataObject.h"

#include "Zorvik/CoreUtilities/CCodePageConverter.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/TextEncoders.h"
#include "Zorvik/Serialization/XmlValueText.h"

#include <tinyxml2.h>

#include <cstring>
#include <memory>

using tinyxml2::XMLElement;

namespace Zorvik::Serialization {

namespace {

// These serve the TypedElements mode, where an int called "x" is an INTEGER element whose "name"
// attribute is "x". Lookups compare the name only, not the kind.
constexpr const char* kNameAttribute = "name";
constexpr const char* kIntegerElement = "INTEGER";
constexpr const char* kFloatElement = "FLOAT";
constexpr const char* kDoubleElement = "DOUBLE";
constexpr const char* kInteger64Element = "INTEGER64";
constexpr const char* kBoolElement = "BOOL";
constexpr const char* kStringElement = "STRING";
constexpr const char* kDataElement = "DATA";
constexpr const char* kObjectElement = "OBJECT";

// The deepest element the parser loads again, the root being at depth 1: it gives up when its
// nesting count, which starts at the document, reaches its limit.
constexpr int kDeepestLoadableElement = TINYXML2_MAX_ELEMENT_DEPTH - 2;

// Names are stored as they are given (values are made valid UTF-8 on the way in): a name that
// is not UTF-8 would make a document that XML parsers refuse, and would not match itself once
// read back as a string value, as the memory data object's list of names is.
bool IsUtf8Name(const char* name)
{
    CoreUtilities::CCodePageConverter converter;
    const char* valid = converter.ConvertAnsiToUtf8(name);
    return valid != nullptr && std::strcmp(valid, name) == 0;
}

int DepthOf(const XMLElement* element)
{
    int depth = 0;
    // The document node at the top is no element and ends the walk, so the root has depth 1 and
    // its children depth 2.
    for (const tinyxml2::XMLNode* node = element; node != nullptr && node->ToElement() != nullptr; node = node->Parent()) {
        ++depth;
    }
    return depth;
}

// The argument's value is ignored; its static type picks the overload and with it the tag.
const char* KindElement(int) { return kIntegerElement; }
const char* KindElement(std::int64_t) { return kInteger64Element; }
const char* KindElement(float) { return kFloatElement; }
const char* KindElement(double) { return kDoubleElement; }
const char* KindElement(bool) { return kBoolElement; }

} // namespace

CXmlBaseDataObject::CXmlBaseDataObject(XMLElement* element, int valueMode, void* context, bool incremental)
    : m_element(element), m_valueMode(valueMode), m_context(context), m_incremental(incremental)
{
}

CXmlBaseDataObject::~CXmlBaseDataObject() = default;

XMLElement* CXmlBaseDataObject::FindValueElement(const char* name) const
{
    if (m_element == nullptr || name == nullptr) {
        return nullptr;
    }
    for (XMLElement* child = m_element->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
        // The tag is the key in attribute mode too, since nested objects are child elements there.
        // With duplicate names the first in document order wins.
        const char* key = m_valueMode == TypedElements ? child->Attribute(kNameAttribute) : child->Name();
        if (key != nullptr && std::strcmp(key, name) == 0) {
            return child;
        }
    }
    return nullptr;
}

// The text of a scalar value: the attribute in mode 0, the element's text otherwise.
const char* CXmlBaseDataObject::FindValueText(const char* name) const
{
    if (m_element == nullptr || name == nullptr) {
        return nullptr;
    }
    // Any mode value other than the two element modes is handled as attributes, here and in the
    // methods below.
    if (m_valueMode != Elements && m_valueMode != TypedElements) {
        return m_element->Attribute(name);
    }
    const XMLElement* found = FindValueElement(name);
    // GetText gives null for an element without text, so null does not prove that the value is
    // missing; HasValue tells the two apart.
    return found != nullptr ? found->GetText() : nullptr;
}

bool CXmlBaseDataObject::HasValue(const char* name) const
{
    if (m_element == nullptr || name == nullptr) {
        return false;
    }
    // In attribute mode a name can also belong to a nested object, so a missing attribute still
    // leads to the search of the child elements.
    if (m_valueMode != Elements && m_valueMode != TypedElements && m_element->Attribute(name) != nullptr) {
        return true;
    }
    return FindValueElement(name) != nullptr;
}

// Returns true even when there was nothing to remove; false means no element or no name.
bool CXmlBaseDataObject::RemoveValue(const char* name)
{
    if (m_element == nullptr || name == nullptr) {
        return false;
    }
    // Both forms are cleared in attribute mode, so that a scalar replacing a nested object of the
    // same name, or the reverse, does not leave the old one beside it.
    if (m_valueMode != Elements && m_valueMode != TypedElements) {
        m_element->DeleteAttribute(name);
    }
    if (XMLElement* found = FindValueElement(name)) {
        m_element->DeleteChild(found);
    }
    return true;
}

void CXmlBaseDataObject::RemoveAllValues()
{
    if (m_element == nullptr) {
        return;
    }
    // The attributes stay in the element modes: with TypedElements the "name" attribute of a
    // nested object's own element is how its parent finds it.
    if (m_valueMode != Elements && m_valueMode != TypedElements) {
        // Fetches the first attribute anew each time, because the one just deleted can no longer
        // lead to the next.
        while (const tinyxml2::XMLAttribute* attribute = m_element->FirstAttribute()) {
            m_element->DeleteAttribute(attribute->Name());
        }
    }
    m_element->DeleteChildren();
}

bool CXmlBaseDataObject::IsIncremental() const { return m_incremental; }
void* CXmlBaseDataObject::GetContext() const { return m_context; }

bool CXmlBaseDataObject::ReadObject(const char* name, IDeSerialize& object) const
{
    XMLElement* found = FindValueElement(name);
    // The object is not called for a missing entry, which is how CTypeDeSerializerTester can tell
    // whether its entry was there.
    if (found == nullptr) {
        return false;
    }
    CXmlBaseDataObject nested(found, m_valueMode, m_context, m_incremental);
    return object.DeSerializeFrom(nested);
}

template <typename T> bool CXmlBaseDataObject::ReadNumber(const char* name, T* value) const
{
    // A missing value and an element without text both reach ParseValueText as null.
    return ParseValueText(FindValueText(name), value);
}

bool CXmlBaseDataObject::ReadDouble(const char* name, double* value) const { return ReadNumber(name, value); }
bool CXmlBaseDataObject::ReadFloat(const char* name, float* value) const { return ReadNumber(name, value); }
bool CXmlBaseDataObject::ReadInt64(const char* name, std::int64_t* value) const { return ReadNumber(name, value); }
bool CXmlBaseDataObject::ReadInt32(const char* name, int* value) const { return ReadNumber(name, value); }
bool CXmlBaseDataObject::ReadBool(const char* name, bool* value) const { return ReadNumber(name, value); }

bool CXmlBaseDataObject::ReadString(const char* name, char** text) const
{
    // Presence is checked apart from the text, so an entry without text can succeed while a
    // missing one fails and leaves *text alone.
    if (!HasValue(name)) {
        return false;
    }
    CoreUtilities::CCodePageConverter converter;
    const char* converted = converter.ConvertUtf8ToAnsi(FindValueText(name));
    *text = CoreUtilities::StrDuplicate(converted != nullptr ? converted : "");
    return true;
}

bool CXmlBaseDataObject::ReadData(const char* name, void** data, std::size_t* size) const
{
    if (!HasValue(name)) {
        return false;
    }
    // A missing or malformed text reads as no block, of size 0.
    *data = DecodeBase64(FindValueText(name), size);
    if (*data == nullptr) {
        *size = 0;
    }
    return true;
}

bool CXmlBaseDataObject::ReadData(const char* name, void** data, int* size) const
{
    if (!HasValue(name)) {
        return false;
    }
    *data = DecodeBase64(FindValueText(name), size);
    return true;
}

// Fills a buffer of the caller. On entry *size is the capacity, on return the size needed or
// written. A null buffer only asks for the size, so callers can ask, allocate and call again. For
// a block of 3 bytes the question gives 3, and a capacity of 2 fails with *size set to 3 and the
// buffer untouched.
bool CXmlBaseDataObject::ReadDataTo(const char* name, void* buffer, std::size_t* size) const
{
    if (!HasValue(name)) {
        return false;
    }
    const char* text = FindValueText(name);
    if (text == nullptr) {
        *size = 0;
        return true;
    }
    const std::size_t needed = GetDecodedBase64Size(text, std::strlen(text));
    if (buffer == nullptr) {
        *size = needed;
        return true;
    }
    if (*size < needed) {
        *size = needed;
        return false;
    }
    *size = DecodeBase64To(buffer, text);
    return true;
}

// Writes need an element, a UTF-8 name, in modes 0 and 1 one that is one XML name, and room for a child
// element where the value needs one, else the document would not parse again.
bool CXmlBaseDataObject::CanWrite(const char* name, bool needsElement) const
{
    if (m_element == nullptr || m_element->GetDocument() == nullptr || name == nullptr) {
        return false;
    }
    // A new child lies one level below this element. At the deepest loadable level attributes can
    // therefore still be written, but neither child elements nor nested objects.
    if ((needsElement || m_valueMode == Elements || m_valueMode == TypedElements) && DepthOf(m_element) >= kDeepestLoadableElement) {
        return false;
    }
    // A name such as "my value" passes only with TypedElements, where it is an attribute's value.
    // In the other modes it would become a tag or attribute name, which cannot contain a space.
    return IsUtf8Name(name) && (m_valueMode == TypedElements || IsXmlName(name));
}

bool CXmlBaseDataObject::WriteText(const char* name, const char* kindElement, const char* text)
{
    if (!CanWrite(name, false)) {
        return false;
    }
    // Comes after the check, so a refused write keeps the old value. In the element modes a
    // rewritten value moves to the end of the children.
    RemoveValue(name);
    if (m_valueMode != Elements && m_valueMode != TypedElements) {
        m_element->SetAttribute(name, text);
        return true;
    }
    tinyxml2::XMLDocument* document = m_element->GetDocument();
    // The document allocates and owns its nodes, so nothing is freed here.
    XMLElement* child = document->NewElement(m_valueMode == TypedElements ? kindElement : name);
    if (m_valueMode == TypedElements) {
        child->SetAttribute(kNameAttribute, name);
    }
    child->InsertEndChild(document->NewText(text));
    m_element->InsertEndChild(child);
    return true;
}

template <typename T> bool CXmlBaseDataObject::WriteNumber(const char* name, const char* kindElement, const T& value)
{
    return WriteText(name, kindElement, FormatValueText(value).c_str());
}

bool CXmlBaseDataObject::WriteDouble(const char* name, const double& value) { return WriteNumber(name, KindElement(value), value); }
bool CXmlBaseDataObject::WriteFloat(const char* name, const float& value) { return WriteNumber(name, KindElement(value), value); }
bool CXmlBaseDataObject::WriteInt64(const char* name, const std::int64_t& value) { return WriteNumber(name, KindElement(value), value); }
bool CXmlBaseDataObject::WriteInt32(const char* name, const int& value) { return WriteNumber(name, KindElement(value), value); }
bool CXmlBaseDataObject::WriteBool(const char* name, const bool& value) { return WriteNumber(name, KindElement(value), value); }

bool CXmlBaseDataObject::WriteString(const char* name, const char* text)
{
    CoreUtilities::CCodePageConverter converter;
    // Text is held as UTF-8 in the document and converted back by ReadString. If the conversion
    // gives null, an empty value is stored and the write can still succeed.
    const char* converted = converter.ConvertAnsiToUtf8(text);
    return WriteText(name, kStringElement, converted != nullptr ? converted : "");
}

bool CXmlBaseDataObject::WriteData(const char* name, const void* data, std::size_t size)
{
    // Base64 keeps bytes that XML text cannot hold, such as zeros, out of the document.
    std::unique_ptr<char[]> text(EncodeBase64(static_cast<const unsigned char*>(data), size));
    return WriteText(name, kDataElement, text.get());
}

bool CXmlBaseDataObject::WriteObject(const char* name, const ISerialize& object)
{
    // Asks for room for a child in all modes, since an object cannot be stored as an attribute.
    if (!CanWrite(name, true)) {
        return false;
    }
    RemoveValue(name);
    XMLElement* child = m_element->GetDocument()->NewElement(m_valueMode == TypedElements ? kObjectElement : name);
    if (m_valueMode == TypedElements) {
        child->SetAttribute(kNameAttribute, name);
    }
    // Linked in before the object writes itself: DepthOf counts parents, and a loose child would
    // look like a root at depth 1, so the depth limit would not hold for deeper objects.
    m_element->InsertEndChild(child);
    CXmlBaseDataObject nested(child, m_valueMode, m_context, m_incremental);
    // The old value is gone by now, and an object that fails midway leaves the entries it has
    // written in the new element.
    return object.SerializeTo(nested);
}

} // namespace Zorvik::Serialization
