/*
 * Saves chosen parts of a skin parser's state to a data stream and restores them into a parser.
 * Writing goes from the state object through a function wrapper to a table writer, which stores a
 * count and then numbered items, each a name paired with a nested record. Reading follows the same
 * path back and must use the same keys and numbering. Template trees are first read into temporary
 * reader nodes and turned into real template nodes once the whole tree has been read. Writing
 * leaves the parser unchanged, while reading changes it part by part, with no rollback.
 */
#include "Zorvik/SkinEngine/CSkinParserPublicState.h"

#include "Zorvik/Serialization/CNamedAttributesSerializer.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TSerializableNamedPointer.h"
#include "Zorvik/Serialization/TSerializableNamedValue.h"
#include "Zorvik/Serialization/TVectorSerializer.h"
#include "Zorvik/SkinEngine/CTemplateNode.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorvik::AppEngine {

namespace {

using Serialization::CNamedAttributesSerializer;
using Serialization::CSerializableNamedAttributes;
using Serialization::GetListItemName;
using Serialization::IReadDataStream;
using Serialization::ISerialize;
using Serialization::IWriteDataStream;
using Serialization::TSerializableNamedPointer;

constexpr char CountKey[] = "itemsCount";
constexpr char ItemPrefix[] = "item";

// "name" and, under "value", the object's own record: an item of the definitions and templates.
class CNamedItemWriter : public virtual ISerialize {
public:
    CNamedItemWriter(const char* name, const ISerialize& value) : m_name(name), m_value(value) {}
    bool SerializeTo(IWriteDataStream& stream) const override
    {
        const bool nameWritten = stream.WriteString("name", m_name);
        // The value is written even when the name failed, because the call stands before the &&
        // and the earlier result is merged afterwards.
        return stream.WriteObject("value", m_value) && nameWritten;
    }

private:
    // Neither the text nor the value is copied, so a writer must be used while both still exist;
    // WriteItems builds it as a temporary inside the call that consumes it.
    const char* m_name;
    const ISerialize& m_value;
};

// The items of a table until one cannot be written; the count's result otherwise.
template <class F>
bool WriteItems(IWriteDataStream& stream, int count, F forEach)
{
    // The count goes first because the reader loops on it, so it must equal the number of items
    // that forEach visits. With two definitions, itemsCount is 2 and the items get the indexes 0
    // and 1.
    const bool counted = stream.WriteInt32(CountKey, count);
    bool written = true;
    int index = 0;
    forEach([&](const char* name, const ISerialize& value) {
        // The visit can't be broken off from here, so after a failed item the remaining callbacks
        // do nothing and the index stops advancing.
        if (written)
            written = stream.WriteObject(GetListItemName(ItemPrefix, index++).c_str(), CNamedItemWriter(name, value));
    });
    return written && counted;
}

// A recorded element: "name", "attributes", "childrenCount" and each child under "child" + i.
class CTemplateNodeWriter : public virtual ISerialize {
public:
    explicit CTemplateNodeWriter(const CTemplateNode& node) : m_node(node) {}
    bool SerializeTo(IWriteDataStream& stream) const override
    {
        bool written = stream.WriteString("name", m_node.GetName().GetString());
        written = stream.WriteObject("attributes", CNamedAttributesSerializer(m_node.GetAttributes())) && written;
        written = stream.WriteInt32("childrenCount", m_node.GetChildCount()) && written;
        for (int i = 0; i < m_node.GetChildCount(); ++i)
            stream.WriteObject(GetListItemName("child", i).c_str(), CTemplateNodeWriter(*m_node.GetChild(i)));
        return written;
    }

private:
    const CTemplateNode& m_node;
};

// A recorded element read back, before it becomes a node.
class CTemplateNodeReader : public virtual Serialization::IDeSerialize {
public:
    bool DeSerializeFrom(const IReadDataStream& stream) override
    {
        bool read = Serialization::ReadNamedValueText(stream, "name", m_name);
        // A wrapper around m_attributes, so reading the "attributes" object fills the member
        // itself.
        CSerializableNamedAttributes attributes(m_attributes);
        read = stream.ReadObject("attributes", attributes) && read;
        int count = 0;
        read = stream.ReadInt32("childrenCount", &count) && read;
        // Children are not tried unless name, attributes and count were all read. A count of zero
        // or below is accepted and gives an element without children.
        if (!read)
            return false;
        for (int i = 0; i < count; ++i) {
            // Each child is a reader of the same class, so nested elements are read by recursion,
            // as deep as the record goes.
            auto child = std::make_unique<CTemplateNodeReader>();
            // A record holds its children in order: past the first missing one nothing follows.
            if (!stream.ReadObject(GetListItemName("child", i).c_str(), *child))
                return false;
            m_children.push_back(std::move(child));
        }
        return true;
    }

    // Every element is an ordinary one: the record does not tell the inner-content mark.
    void AppendChildrenTo(CTemplateNode& node) const
    {
        // Builds the subtree depth first: a child receives its own descendants before it is
        // appended, and the recorded order is kept. This reader's own name and attributes are not
        // applied to the given node; the caller sets those when creating it.
        for (const auto& child : m_children) {
            auto* built = new CTemplateNode(child->m_name.GetString(), child->m_attributes);
            child->AppendChildrenTo(*built);
            node.AppendChild(built);
        }
    }

    const Containers::CNamedAttributes& GetAttributes() const { return m_attributes; }

private:
    Core::CCharString m_name;
    Containers::CNamedAttributes m_attributes;
    std::vector<std::unique_ptr<CTemplateNodeReader>> m_children;
};

// A template's node record seen through the named-pointer reader.
class CTemplateItemReader : public CTemplateNodeReader, public virtual Serialization::ISerializable {
public:
    // Present because the interface demands both directions; templates are written by
    // CTemplateNodeWriter instead.
    bool SerializeTo(IWriteDataStream&) const override { return false; }
};

bool WriteDefinitions(IWriteDataStream& stream, const CDefineParser& definitions)
{
    // WriteItems passes in its own callback as write, so this function merely adapts the
    // definitions' visitor to it and wraps the attributes as a serializable value.
    return WriteItems(stream, definitions.GetCount(), [&](auto write) {
        definitions.ForEachDefinition([&](const char* name, const Containers::CNamedAttributes& attributes) {
            write(name, CNamedAttributesSerializer(attributes));
        });
    });
}

bool ReadDefinitions(const IReadDataStream& stream, CDefineParser& definitions)
{
    int count = 0;
    if (!stream.ReadInt32(CountKey, &count))
        return false;
    for (int i = 0; i < count; ++i) {
        Containers::CNamedAttributes attributes;
        CSerializableNamedAttributes value(attributes);
        // The item reads the name into itself and the value through the pointer, so attributes is
        // filled once ReadObject succeeds.
        TSerializableNamedPointer<CSerializableNamedAttributes> item("", &value);
        if (!stream.ReadObject(GetListItemName(ItemPrefix, i).c_str(), item))
            return false;
        // A name already defined is skipped, whether the parser had it before or an earlier item
        // brought it. Definitions added before a failing item remain.
        if (!definitions.IsDefined(item.GetName()))
            definitions.AddDefinition(item.GetName(), attributes);
    }
    return true;
}

bool WriteTemplates(IWriteDataStream& stream, const CTemplateParser::CTemplatesMap& templates)
{
    return WriteItems(stream, templates.GetCount(), [&](auto write) {
        templates.ForEachTemplate([&](const char* id, const CTemplateRootNode& root) {
            write(id, CTemplateNodeWriter(root));
        });
    });
}

bool ReadTemplates(const IReadDataStream& stream, CTemplateParser::CTemplatesMap& templates)
{
    int count = 0;
    if (!stream.ReadInt32(CountKey, &count))
        return false;
    for (int i = 0; i < count; ++i) {
        // A new reader for each template, since reading appends to its children and a shared one
        // would carry over those of the previous template.
        CTemplateItemReader node;
        TSerializableNamedPointer<CTemplateItemReader> item("", &node);
        if (!stream.ReadObject(GetListItemName(ItemPrefix, i).c_str(), item))
            return false;
        // The root takes the item's name, the id under which the template was written, and not the
        // element name in the node record.
        auto root = std::make_unique<CTemplateRootNode>(item.GetName(), node.GetAttributes());
        node.AppendChildrenTo(*root);
        // The map owns the root once AddTemplate returns true, so the pointer is released;
        // otherwise root deletes the tree at the end of the iteration.
        if (templates.AddTemplate(root.get()))
            root.release();
    }
    return true;
}

// Reads a table's record through a function.
template <class F>
class TRecordReader : public virtual Serialization::IDeSerialize {
public:
    // The function is stored by value, but the lambdas passed in this file capture by reference,
    // so the wrapper must not outlive the call that reads through it.
    explicit TRecordReader(F read) : m_read(read) {}
    bool DeSerializeFrom(const IReadDataStream& stream) override { return m_read(stream); }

private:
    F m_read;
};

// The writing counterpart; SerializeTo is const, so the function must be callable as const, which
// a lambda not marked mutable is.
template <class F>
class TRecordWriter : public virtual ISerialize {
public:
    explicit TRecordWriter(F write) : m_write(write) {}
    bool SerializeTo(IWriteDataStream& stream) const override { return m_write(stream); }

private:
    F m_write;
};

} // namespace

// The flags are EPart values joined by OR: 9 selects the file paths (1) and the definitions (8).
// The state refers to this parser and must not outlive it; the caller receives a newly allocated
// object.
Serialization::ISerializable* CSkinParser::CreatePublicState(int flags) { return new CPublicState(*this, flags); }

bool CSkinParser::CPublicState::SerializeTo(IWriteDataStream& stream) const
{
    // A failed part lowers the result but doesn't keep later parts from being written. With flags
    // 12, "defines" is written and then "templates".
    bool written = true;
    if (Has(RootAndCurrentFile)) {
        written = stream.WriteString("rootFilePath", m_parser.GetRootFilePath()) && written;
        written = stream.WriteString("currentFile", m_parser.GetCurrentFile()) && written;
    }
    if (Has(Definitions)) {
        const CDefineParser& definitions = m_parser.GetDefinitions();
        written = stream.WriteObject("defines", TRecordWriter([&](IWriteDataStream& s) { return WriteDefinitions(s, definitions); }))
                  && written;
    }
    if (Has(Templates)) {
        const CTemplateParser::CTemplatesMap& templates = m_parser.GetTemplateParser().GetTemplates();
        written = stream.WriteObject("templates", TRecordWriter([&](IWriteDataStream& s) { return WriteTemplates(s, templates); }))
                  && written;
    }
    if (Has(Variables))
        written = stream.WriteObject("variables", CNamedAttributesSerializer(m_parser.GetVariables())) && written;
    return written;
}

bool CSkinParser::CPublicState::DeSerializeFrom(const IReadDataStream& stream)
{
    bool read = true;
    if (Has(RootAndCurrentFile)) {
        Core::CCharString text;
        // The setter runs only after a successful read, so a missing path leaves the parser's
        // present one in place.
        if (Serialization::ReadNamedValueText(stream, "rootFilePath", text))
            m_parser.SetRootFilePath(text.GetString());
        else
            read = false;
        if (Serialization::ReadNamedValueText(stream, "currentFile", text))
            m_parser.SetCurrentFile(text.GetString());
        else
            read = false;
    }
    if (Has(Definitions)) {
        CDefineParser& definitions = m_parser.GetDefinitions();
        // A named object, unlike the temporaries used for writing, because deserializing works on
        // a non-const reader.
        TRecordReader reader([&](const IReadDataStream& s) { return ReadDefinitions(s, definitions); });
        read = stream.ReadObject("defines", reader) && read;
    }
    if (Has(Templates)) {
        CTemplateParser::CTemplatesMap& templates = m_parser.GetTemplateParser().GetTemplates();
        TRecordReader reader([&](const IReadDataStream& s) { return ReadTemplates(s, templates); });
        read = stream.ReadObject("templates", reader) && read;
    }
    if (Has(Variables)) {
        // Reads straight into the parser's variables, without the check for existing names that
        // definitions get.
        Serialization::CNamedAttributesDeSerializer reader(m_parser.GetVariables());
        read = stream.ReadObject("variables", reader) && read;
    }
    // With flags 3 and no readable "variables", read is false and the stream's incremental flag
    // decides the result; paths already set stay set either way.
    return read || stream.IsIncremental();
}

} // namespace Zorvik::AppEngine
