/*
 * Holds the saved values of a model as named lists, with groups and meta containing further states
 * of the same kind, and writes them to and reads them from a data stream. Reading fills the lists,
 * gives new property items and nested states the custom property factory, and then sorts each list
 * by name. Changes of factory, renewed initialisers and renewed values descend through both nested
 * lists, so one call on the top state reaches the whole tree. The factory pointer is shared, not
 * owned.
 */
#include "Zorvik/SkinEngine/CModelState.h"

#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/DataModel/Objects/ICustomPropertyInit.h"
#include "Zorvik/DataModel/Objects/ICustomPropertyInitFactory.h"
#include "Zorvik/DataModel/Objects/IRenewablePropertyValue.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TStdContainerDeSerializer.h"
#include "Zorvik/Serialization/TStdContainerSerializer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Zorvik::AppEngine {

namespace {

using DataModel::Objects::ICustomPropertyInitFactory;
using Serialization::IReadDataStream;
using Serialization::IWriteDataStream;

// A new initialiser from the factory as the item's post-create command; none without one.
void RenewPropertyInit(CModelState::PropertyItem& item, ICustomPropertyInitFactory* factory)
{
    item.SetPostCreateCommand(factory != nullptr ? factory->Create() : nullptr);
}

// Gives each custom property item that a read creates its initialiser.
class CPropNameValueInit : public virtual Core::TIArgCommand<CModelState::PropertyItem&> {
public:
    explicit CPropNameValueInit(ICustomPropertyInitFactory* factory) : m_factory(factory) {}

    bool Execute(CModelState::PropertyItem& item) override
    {
        // Without a factory the item keeps the post-create command it has, whereas
        // RenewPropertyInit with a null factory would remove it.
        if (m_factory != nullptr)
            RenewPropertyInit(item, m_factory);
        return true;
    }

private:
    ICustomPropertyInitFactory* m_factory;
};

// Gives each nested state that a read creates the factory of its parent.
class CModelStateNameValueInit : public virtual Core::TIArgCommand<CModelState::StateItem&> {
public:
    explicit CModelStateNameValueInit(ICustomPropertyInitFactory* factory) : m_factory(factory) {}

    bool Execute(CModelState::StateItem& item) override
    {
        if (m_factory != nullptr)
            item.GetValue().SetCustomPropertyInitFactory(m_factory);
        return true;
    }

private:
    ICustomPropertyInitFactory* m_factory;
};

template <class L>
bool WriteList(IWriteDataStream& stream, const char* key, const L& list, const char* prefix)
{
    // An empty list leaves no key in the stream. ReadList relies on this: in a complete stream a
    // missing key means an empty list.
    if (list.empty())
        return true;
    return stream.WriteObject(key, Serialization::TStdContainerSerializer<L>(list, prefix));
}

// A list whose key a complete stream lacks is emptied and counts as read.
template <class L>
bool ReadList(const IReadDataStream& stream, const char* key, L& list, const char* prefix,
              Core::TIArgCommand<typename L::value_type&>* itemInit = nullptr)
{
    Serialization::TStdContainerDeSerializer<L> reader(list, prefix, itemInit);
    const bool read = stream.ReadObject(key, reader);
    if (reader.HasRun())
        return read;
    // In an incremental stream a missing key means the list did not change, so its items stay.
    if (!stream.IsIncremental())
        list.clear();
    return true;
}

// The first eight bytes of a name as one number whose order is the bytes' unsigned order: most
// names differ there, so most comparisons need no walk over two texts elsewhere in memory.
std::uint64_t NamePrefixKey(const char* name)
{
    std::uint64_t key = 0;
    int i = 0;
    // The cast keeps bytes from 0x80 up positive; a signed char would be sign-extended and
    // overwrite the bytes already gathered. For "ab" the loop gives 0x6162, which the shift by 48
    // bits turns into 0x6162000000000000, below the 0x6200000000000000 of "b".
    for (; i < 8 && name[i] != '\0'; ++i)
        key = (key << 8) | static_cast<unsigned char>(name[i]);
    return key << (8 * (8 - i));
}

// Stable, by the names' unsigned bytes.
template <class L>
void SortList(L& list)
{
    struct CSortEntry {
        std::uint64_t key;
        const char* name;
        std::size_t position;
        typename L::iterator item;
    };
    // The entries point at names and nodes inside the list. They stay valid throughout because
    // splicing relinks nodes without copying or moving the items.
    std::vector<CSortEntry> entries;
    entries.reserve(list.size());
    for (auto it = list.begin(); it != list.end(); ++it)
        entries.push_back({NamePrefixKey(it->GetName()), it->GetName(), entries.size(), it});
    // Equal names keep their order through the positions: no merge buffer is needed.
    std::sort(entries.begin(), entries.end(), [](const CSortEntry& a, const CSortEntry& b) {
        if (a.key != b.key)
            return a.key < b.key;
        // Reached only when the first eight bytes agree, as in "surface_1" and "surface_2", which
        // share "surface_". strcmp also compares unsigned bytes, so it continues the same order as
        // the keys.
        const int order = std::strcmp(a.name, b.name);
        return order != 0 ? order < 0 : a.position < b.position;
    });
    // Moving each node to the end in sorted order leaves the whole list sorted after one pass.
    for (const CSortEntry& entry : entries)
        list.splice(list.end(), list, entry.item);
}

} // namespace

CModelState::CModelState(ICustomPropertyInitFactory* factory) : m_factory(factory) {}

// Copies member by member, so a field added to the class has to be added here too. The copy uses
// the same factory as the original.
CModelState::CModelState(const CModelState& other)
    : ISerialize(other), IDeSerialize(other), ISerializable(other), m_params(other.m_params),
      m_curves(other.m_curves), m_surfaces(other.m_surfaces), m_strings(other.m_strings),
      m_properties(other.m_properties), m_collectionCounts(other.m_collectionCounts), m_groups(other.m_groups),
      m_meta(other.m_meta), m_factory(other.m_factory), m_customPropertyInitsBound(other.m_customPropertyInitsBound),
      m_context(other.m_context), m_incremental(other.m_incremental)
{
}

CModelState::~CModelState() { Clear(); }

// The factory is kept, so a state that is cleared and read again still initialises its custom
// properties.
void CModelState::Clear()
{
    m_params.clear();
    m_curves.clear();
    m_surfaces.clear();
    m_strings.clear();
    m_properties.clear();
    m_collectionCounts.clear();
    m_groups.clear();
    m_meta.clear();
    m_customPropertyInitsBound = false;
    m_context.RemoveAllAttributes();
    m_incremental = false;
}

ICustomPropertyInitFactory* CModelState::SetCustomPropertyInitFactory(ICustomPropertyInitFactory* factory)
{
    // Setting the same factory again renews nothing, here or in nested states;
    // ResetCustomPropertyInits is the call that forces new initialisers.
    if (factory == m_factory)
        return factory;
    ICustomPropertyInitFactory* previous = m_factory;
    m_factory = factory;
    for (PropertyItem& item : m_properties)
        RenewPropertyInit(item, m_factory);
    for (std::list<StateItem>* nested : {&m_groups, &m_meta}) {
        for (StateItem& item : *nested)
            item.GetValue().SetCustomPropertyInitFactory(factory);
    }
    return previous;
}

// Makes new initialisers from the current factory and clears the bound flag, in this state and
// those nested in it.
void CModelState::ResetCustomPropertyInits() { RenewPropertyInits(true); }

// Returns true when at least one value in the tree was replaced. mayGoBad is only ever raised,
// never reset, so the caller has to set it to false before the first call.
bool CModelState::RenewPropertyValues(bool& mayGoBad)
{
    using DataModel::Objects::FindRenewable;
    bool renewed = false;
    for (PropertyItem& item : m_properties) {
        const auto* renewable = FindRenewable(item.GetObject());
        if (renewable == nullptr)
            continue;
        if (DataModel::Objects::IDynamicPropertyValue* made = renewable->MakeRenewedValue()) {
            item.SetObject(made);
            renewed = true;
            // SetObject has replaced the value that renewable was found in, so it is looked up
            // again; the test below must ask the value now held, which may not be renewable at
            // all.
            renewable = FindRenewable(made);
        }
        mayGoBad = mayGoBad || (renewable != nullptr && renewable->MayGoBad());
    }
    for (std::list<StateItem>* nested : {&m_groups, &m_meta}) {
        // The recursive call comes before the ||, otherwise the first renewed value would stop the
        // remaining nested states from being visited.
        for (StateItem& item : *nested)
            renewed = item.GetValue().RenewPropertyValues(mayGoBad) || renewed;
    }
    return renewed;
}

void CModelState::RenewPropertyInits(bool unbind)
{
    // Without a factory this removes the items' post-create commands.
    for (PropertyItem& item : m_properties)
        RenewPropertyInit(item, m_factory);
    for (std::list<StateItem>* nested : {&m_groups, &m_meta}) {
        for (StateItem& item : *nested)
            item.GetValue().RenewPropertyInits(unbind);
    }
    if (unbind)
        m_customPropertyInitsBound = false;
}

void CModelState::SortByName()
{
    // Orders this state's own lists only and does not descend into the nested states.
    SortList(m_params);
    SortList(m_curves);
    SortList(m_surfaces);
    SortList(m_strings);
    SortList(m_properties);
    SortList(m_collectionCounts);
    SortList(m_groups);
    SortList(m_meta);
}

bool CModelState::SerializeTo(IWriteDataStream& stream) const
{
    bool written = stream.WriteInt32("version", RecordVersion);
    // Each list is written before the && is evaluated, so one failure is remembered in the result
    // without holding back the lists after it.
    written = WriteList(stream, "params", m_params, "p") && written;
    written = WriteList(stream, "curves", m_curves, "c") && written;
    written = WriteList(stream, "surfaces", m_surfaces, "s") && written;
    written = WriteList(stream, "strings", m_strings, "s") && written;
    written = WriteList(stream, "collectionCounts", m_collectionCounts, "c") && written;
    written = WriteList(stream, "properties", m_properties, "p") && written;
    written = WriteList(stream, "groups", m_groups, "g") && written;
    written = WriteList(stream, "meta", m_meta, "m") && written;
    return written;
}

bool CModelState::DeSerializeFrom(const IReadDataStream& stream)
{
    // The context is copied, so the state does not depend on the stream afterwards. The cast is
    // unchecked: a stream's context has to be an IConstNamedAttributes.
    if (const auto* context = static_cast<const Containers::IConstNamedAttributes*>(stream.GetContext()))
        m_context = *context;
    else
        m_context.RemoveAllAttributes();
    m_incremental = stream.IsIncremental();

    int version = 0;
    stream.ReadInt32("version", &version);
    // An incremental stream may hold a change of any list, whatever version wrote it.
    const auto carries = [&](int since) { return m_incremental || version >= since; };
    CPropNameValueInit propertyInit(m_factory);
    CModelStateNameValueInit stateInit(m_factory);
    bool read = ReadList(stream, "params", m_params, "p");
    read = ReadList(stream, "curves", m_curves, "c") && read;
    read = ReadList(stream, "surfaces", m_surfaces, "s") && read;
    read = ReadList(stream, "strings", m_strings, "s") && read;
    if (carries(2))
        read = ReadList(stream, "collectionCounts", m_collectionCounts, "c") && read;
    if (carries(3))
        read = ReadList(stream, "properties", m_properties, "p", &propertyInit) && read;
    if (carries(4))
        read = ReadList(stream, "groups", m_groups, "g", &stateInit) && read;
    if (carries(5))
        read = ReadList(stream, "meta", m_meta, "m", &stateInit) && read;
    // Done even after a failed read, so the lists are in name order whatever the result.
    SortByName();
    // An incremental read reports success even when one of its lists failed.
    return read || m_incremental;
}

} // namespace Zorvik::AppEngine
