// XML data object text, in each of the three value modes. A text that loads saves a text that
// loads again and saves the same; every value read from it, written into a new document and
// read back through its text, comes back the same; a refused text leaves a document that
// neither reads nor writes.
#include "FuzzSupport.h"

#include "Zorvik/Serialization/CXmlDataObject.h"
#include "Zorvik/Serialization/ISerializable.h"

#include <tinyxml2.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace Zorvik::Serialization;
using ZorvikFuzz::SameNumber;
using ZorvikFuzz::Shown;
using ZorvikFuzz::TakeText;

namespace {

enum class EXmlKind { String, Double, Float, Int64, Int32, Bool, Data, Object };
// Object is left out because objects are written and checked in each pass, whichever scalar kind
// the pass is for.
constexpr EXmlKind kXmlScalarKinds[] = {EXmlKind::String, EXmlKind::Double, EXmlKind::Float, EXmlKind::Int64,
                                        EXmlKind::Int32,  EXmlKind::Bool,   EXmlKind::Data};

// One record stands for one name read as one kind, so a name can have several. ReadXmlLevel fills
// the fields by position, as in {Int32, name, {}, 0, 0, 0, value}, so a field added in between
// would shift the values.
struct CXmlReadValue {
    EXmlKind kind;
    std::string name;
    std::string text; // string and block values
    double d = 0;
    float f = 0;
    std::int64_t i64 = 0;
    int i32 = 0;
    bool b = false;
    std::vector<CXmlReadValue> children;
    // Set by WriteXmlLevel and read by CheckXmlLevel, both of which see the values as const. A
    // scalar's flag is set only in the pass of its own kind, an object's anew in each pass.
    mutable bool written = false;
};

struct CXmlFnWriter : public virtual ISerialize {
    std::function<bool(IWriteDataStream&)> fn;
    bool SerializeTo(IWriteDataStream& stream) const override { return fn(stream); }
};
struct CXmlFnReader : public virtual IDeSerialize {
    std::function<bool(const IReadDataStream&)> fn;
    bool DeSerializeFrom(const IReadDataStream& stream) override { return fn(stream); }
};

// Null for a typed element without a "name" attribute, so callers test the result before using it.
const char* XmlKeyOf(const tinyxml2::XMLElement* child, int mode)
{
    return mode == CXmlBaseDataObject::TypedElements ? child->Attribute("name") : child->Name();
}

// The names a stream over the element answers to, in the order they first appear.
std::vector<std::string> XmlNamesOf(const tinyxml2::XMLElement* element, int mode)
{
    std::vector<std::string> names;
    std::set<std::string> seen;
    // The set drops repeats while the vector keeps the order. With attributes, a child element may
    // share its name with an attribute, and the two then give one entry.
    auto add = [&](const char* name) {
        if (name != nullptr && seen.insert(name).second)
            names.push_back(name);
    };
    if (mode == CXmlBaseDataObject::Attributes)
        for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next())
            add(a->Name());
    for (const tinyxml2::XMLElement* c = element->FirstChildElement(); c != nullptr; c = c->NextSiblingElement())
        add(XmlKeyOf(c, mode));
    return names;
}

// The first child of that name, or null, as for a name found only among the attributes.
// ReadXmlLevel descends into this element while the stream hands out its nested object, so the two
// must stand for the same element.
const tinyxml2::XMLElement* XmlChildOf(const tinyxml2::XMLElement* element, const std::string& name, int mode)
{
    for (const tinyxml2::XMLElement* c = element->FirstChildElement(); c != nullptr; c = c->NextSiblingElement()) {
        const char* key = XmlKeyOf(c, mode);
        if (key != nullptr && name == key)
            return c;
    }
    return nullptr;
}

// Reads every value of every kind the stream answers for the names of the element.
void ReadXmlLevel(const IReadDataStream& s, const tinyxml2::XMLElement* element, int mode, std::vector<CXmlReadValue>& out)
{
    // Names come from the parsed text and values from the stream. Each kind is tried for each
    // name, since one text may be readable as several kinds.
    for (const std::string& name : XmlNamesOf(element, mode)) {
        const char* n = name.c_str();
        CXmlReadValue v{EXmlKind::String, name};
        char* text = nullptr;
        if (s.ReadString(n, &text)) {
            v.text = TakeText(text);
            out.push_back(v);
        }
        if (s.ReadDouble(n, &v.d))
            out.push_back({EXmlKind::Double, name, {}, v.d});
        if (s.ReadFloat(n, &v.f))
            out.push_back({EXmlKind::Float, name, {}, 0, v.f});
        if (s.ReadInt64(n, &v.i64))
            out.push_back({EXmlKind::Int64, name, {}, 0, 0, v.i64});
        if (s.ReadInt32(n, &v.i32))
            out.push_back({EXmlKind::Int32, name, {}, 0, 0, 0, v.i32});
        if (s.ReadBool(n, &v.b))
            out.push_back({EXmlKind::Bool, name, {}, 0, 0, 0, 0, v.b});
        void* data = nullptr;
        // The size starts as something other than 0, so a read that returns null without setting
        // it fails the check below.
        std::size_t size = 12345;
        if (s.ReadData(n, &data, &size)) {
            std::unique_ptr<char[]> owned(static_cast<char*>(data));
            FUZZ_CHECK(data != nullptr || size == 0, "a block read as null has size 0, not " + std::to_string(size));
            std::size_t needed = 12345;
            // With no destination, ReadDataTo is expected to succeed and report just the size,
            // which must match the block already read.
            FUZZ_CHECK(s.ReadDataTo(n, nullptr, &needed) && needed == size,
                       "the size of block " + Shown(name) + ": read " + std::to_string(size) + ", asked " + std::to_string(needed));
            CXmlReadValue block{EXmlKind::Data, name};
            // Assigned by length, so zeros inside the block survive. A null block has size 0 by
            // the check above, and the empty literal only supplies a valid pointer.
            block.text.assign(static_cast<char*>(data) != nullptr ? static_cast<char*>(data) : "", size);
            out.push_back(block);
        }
        if (const tinyxml2::XMLElement* child = XmlChildOf(element, name, mode)) {
            CXmlReadValue object{EXmlKind::Object, name};
            CXmlFnReader reader;
            // The lambda fills object.children while ReadObject runs. The record is moved into the
            // list only afterwards, and is dropped with its children if the read fails.
            reader.fn = [&](const IReadDataStream& nested) {
                ReadXmlLevel(nested, child, mode, object.children);
                return true;
            };
            if (s.ReadObject(n, reader))
                out.push_back(std::move(object));
        }
    }
}

// Writes the values of one kind and every object; a name that is also an object's is left
// to the object, since a value written under it would replace the object.
bool WriteXmlLevel(IWriteDataStream& s, const std::vector<CXmlReadValue>& values, EXmlKind kind)
{
    // Collected in a pass of its own, because ReadXmlLevel lists the scalars of a name ahead of
    // its object.
    std::set<std::string> objects;
    for (const CXmlReadValue& v : values)
        if (v.kind == EXmlKind::Object)
            objects.insert(v.name);
    for (const CXmlReadValue& v : values) {
        const char* n = v.name.c_str();
        if (v.kind == EXmlKind::Object) {
            CXmlFnWriter writer;
            writer.fn = [&](IWriteDataStream& nested) { return WriteXmlLevel(nested, v.children, kind); };
            v.written = s.WriteObject(n, writer);
            continue;
        }
        // A name with a zero inside would be cut short by c_str() and written as another name.
        // Values skipped here keep written false, so the check passes over them.
        if (v.kind != kind || objects.count(v.name) != 0 || v.name.find('\0') != std::string::npos)
            continue;
        switch (kind) {
        case EXmlKind::String:
            // WriteString takes a text that ends at its first zero, so a string containing one is
            // not written and counts as unwritten.
            v.written = v.text.find('\0') == std::string::npos && s.WriteString(n, v.text.c_str());
            break;
        case EXmlKind::Double: v.written = s.WriteDouble(n, v.d); break;
        case EXmlKind::Float: v.written = s.WriteFloat(n, v.f); break;
        case EXmlKind::Int64: v.written = s.WriteInt64(n, v.i64); break;
        case EXmlKind::Int32: v.written = s.WriteInt32(n, v.i32); break;
        case EXmlKind::Bool: v.written = s.WriteBool(n, v.b); break;
        case EXmlKind::Data: v.written = s.WriteData(n, v.text.data(), v.text.size()); break;
        case EXmlKind::Object: break;
        }
    }
    // True even if single values were refused. A refusal is noted in the value's own flag and does
    // not make the enclosing object fail.
    return true;
}

// Follows the same structure as WriteXmlLevel: a scalar is compared if it is of this pass's kind
// and its write succeeded, and objects that were written are entered in each pass.
void CheckXmlLevel(const IReadDataStream& s, const std::vector<CXmlReadValue>& values, EXmlKind kind, int mode)
{
    for (const CXmlReadValue& v : values) {
        if (!v.written || (v.kind != kind && v.kind != EXmlKind::Object))
            continue;
        const char* n = v.name.c_str();
        const std::string where = "mode " + std::to_string(mode) + ", value " + Shown(v.name) + ": ";
        switch (v.kind) {
        case EXmlKind::String: {
            char* text = nullptr;
            FUZZ_CHECK(s.ReadString(n, &text), where + "not read");
            const std::string back = TakeText(text);
            FUZZ_CHECK(back == v.text, where + "wrote \"" + Shown(v.text) + "\", read \"" + Shown(back) + "\"");
            break;
        }
        case EXmlKind::Double: {
            double back = 0;
            // SameNumber stands in for ==, which would reject a NaN that came back correctly.
            FUZZ_CHECK(s.ReadDouble(n, &back) && SameNumber(back, v.d), where + "double " + std::to_string(v.d));
            break;
        }
        case EXmlKind::Float: {
            float back = 0;
            FUZZ_CHECK(s.ReadFloat(n, &back) && SameNumber(back, v.f), where + "float " + std::to_string(v.f));
            break;
        }
        case EXmlKind::Int64: {
            std::int64_t back = 0;
            FUZZ_CHECK(s.ReadInt64(n, &back) && back == v.i64, where + "int64 " + std::to_string(v.i64));
            break;
        }
        case EXmlKind::Int32: {
            int back = 0;
            FUZZ_CHECK(s.ReadInt32(n, &back) && back == v.i32, where + "int32 " + std::to_string(v.i32));
            break;
        }
        case EXmlKind::Bool: {
            // Starts as the opposite of the expected value, so a read that succeeds without
            // setting it is caught.
            bool back = !v.b;
            FUZZ_CHECK(s.ReadBool(n, &back) && back == v.b, where + "bool");
            break;
        }
        case EXmlKind::Data: {
            void* data = nullptr;
            std::size_t size = 0;
            FUZZ_CHECK(s.ReadData(n, &data, &size), where + "block not read");
            std::unique_ptr<char[]> owned(static_cast<char*>(data));
            // The size is tested first because an empty block may come back as null, which memcmp
            // must not be given.
            FUZZ_CHECK(size == v.text.size() && (size == 0 || std::memcmp(data, v.text.data(), size) == 0),
                       where + "block of " + std::to_string(v.text.size()) + " bytes read as " + std::to_string(size));
            break;
        }
        case EXmlKind::Object: {
            CXmlFnReader reader;
            reader.fn = [&](const IReadDataStream& nested) {
                CheckXmlLevel(nested, v.children, kind, mode);
                return true;
            };
            FUZZ_CHECK(s.ReadObject(n, reader), where + "object not read");
            break;
        }
        }
    }
}

std::string SavedXmlText(const CXmlDataObject& document)
{
    char* text = nullptr;
    FUZZ_CHECK(document.SaveToText(&text), "a loaded document saves");
    return TakeText(text);
}

// First the text must settle: load, save, load and save again. Then the values are read out and
// sent through new documents. A failed check names the text or value concerned.
void FuzzXmlMode(const char* input, std::size_t size, int mode)
{
    CXmlDataObject document("Root", mode);
    if (!document.LoadFromText(input, size)) {
        // After a refused load, both a write and a lookup must fail, so nothing of the refused
        // text can be used or added to.
        FUZZ_CHECK(!document.WriteString("a", "b") && !document.HasValue("a"), "a refused text leaves a dead document");
        return;
    }
    const std::string saved = SavedXmlText(document);
    CXmlDataObject again("Root", mode);
    FUZZ_CHECK(again.LoadFromText(saved.c_str(), saved.size()), "what was saved loads again:\n" + Shown(saved));
    // Compared with the first save and not with the input, which may be laid out differently. From
    // the first save on, the text must no longer change.
    FUZZ_CHECK(SavedXmlText(again) == saved, "saved twice, the same text:\n" + Shown(saved) + "\n" + Shown(SavedXmlText(again)));
    FUZZ_CHECK(SavedXmlText(CXmlDataObject(document)) == saved, "a copy saves the same text");

    tinyxml2::XMLDocument parsed;
    // The names to ask for come from this parse, so without a root element there is nothing more
    // to compare in this mode.
    if (parsed.Parse(saved.c_str(), saved.size()) != tinyxml2::XML_SUCCESS || parsed.RootElement() == nullptr)
        return;
    std::vector<CXmlReadValue> values;
    ReadXmlLevel(document, parsed.RootElement(), mode, values);
    // Each kind gets a document of its own, because a name may have been read as several kinds and
    // a later write under it would replace the earlier one. For a name read as both String and
    // Int32, each value is checked in its own pass.
    for (EXmlKind kind : kXmlScalarKinds) {
        CXmlDataObject written("Root", mode);
        WriteXmlLevel(written, values, kind);
        const std::string text = SavedXmlText(written);
        CXmlDataObject read("Root", mode);
        FUZZ_CHECK(read.LoadFromText(text.c_str(), text.size()), "what was written loads:\n" + Shown(text));
        CheckXmlLevel(read, values, kind, mode);
        // Beyond the single values, the whole text must match, which also covers the order of
        // elements and objects left empty in this pass.
        FUZZ_CHECK(SavedXmlText(read) == text, "values read back write the same text again:\n" + Shown(text));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The same bytes are tried in each mode with fresh documents, so no mode depends on another.
    // The size goes along because the input need not end in a zero.
    for (int mode : {CXmlBaseDataObject::Attributes, CXmlBaseDataObject::Elements, CXmlBaseDataObject::TypedElements})
        FuzzXmlMode(reinterpret_cast<const char*>(data), size, mode);
    return 0;
}
