/*
 * Moves the product's names, version, category and identifiers between memory and three named
 * objects of a data stream. The info classes know nothing of streams, so small adapters in the
 * unnamed namespace wrap them for the length of one call: a reader gathers texts into locals and
 * then replaces the whole info, a writer puts out its attributes. The free functions pair an
 * adapter with an element name, and CQvyPlayerMetadata runs them for its three members. Reading
 * goes on after a failure, so whatever is present is still taken.
 */
#include "PluginsFilters/CQvyPlayerMetadata.h"

#include "PluginsFilters/QvyProjectCodes.h"
#include "PluginsFilters/QvyProjectProblems.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include <memory>

using Zorvik::Audio::DSP::CFilterProductInfo;
using Zorvik::Audio::DSP::IConstFilterProductInfo;
using Zorvik::Audio::Plugin::CPackageInfo;
using Zorvik::Audio::Plugin::IPackageInfo;
using Zorvik::Core::CCharString;
using Zorvik::Serialization::IReadDataStream;
using Zorvik::Serialization::IWriteDataStream;

namespace PluginsFilters {

namespace {

// Reads a text over the current one; false, with the text as it was and the problem noted, when
// it is missing.
bool ReadMetadataText(const IReadDataStream& stream, const char* element, const char* key, CCharString& text,
                      CCharString* problem)
{
    // The stream fills a separate pointer, so a failed read cannot disturb the caller's current
    // text.
    char* value = nullptr;
    if (!stream.ReadString(key, &value)) {
        NoteMissingAttribute(problem, element, key, "any text");
        return false;
    }
    // The text takes the buffer that ReadString returned; nothing here frees it.
    text.Attach(value);
    return true;
}

// The category names, for the author of a project that names another.
CCharString ListCategories()
{
    CCharString list;
    for (int i = 0; i < kQvyCategoryCount; ++i) {
        // The separator goes before each name but the first, so the list has no trailing comma.
        if (i > 0)
            list.Append(", ");
        list.Append(GetQvyCategoryName(i));
    }
    return list;
}

// Lets ReadProjectElement fill a CPackageInfo. It holds a reference and two plain pointers, so the
// info, the element name and the problem text must outlive it; ReadPackageInfo keeps it on the
// stack for a single call.
class CPackageInfoDeSerializer : public Zorvik::Serialization::IDeSerialize {
public:
    CPackageInfoDeSerializer(CPackageInfo& info, const char* element, CCharString* problem)
        : m_info(info), m_element(element), m_problem(problem)
    {
    }

    bool DeSerializeFrom(const IReadDataStream& stream) override
    {
        // The locals start from the current values, so an attribute the stream lacks comes out of
        // the assignment below unchanged.
        CCharString manufacturer(m_info.GetManufacturer());
        CCharString name(m_info.GetName());
        CCharString component(m_info.GetComponentName());
        bool read = ReadMetadataText(stream, m_element, "manufacturer", manufacturer, m_problem);
        // The call stands left of && so that a missing attribute does not stop the later ones from
        // being read. The other way round, a missing manufacturer would also lose a name that is
        // present.
        read = ReadMetadataText(stream, m_element, "name", name, m_problem) && read;
        read = ReadMetadataText(stream, m_element, "component_name", component, m_problem) && read;
        // Assigned even when something was missing: the result reports the gap, while the values
        // that were found are kept.
        m_info = CPackageInfo(manufacturer.GetString(), name.GetString(), component.GetString());
        return read;
    }

private:
    CPackageInfo& m_info;
    const char* m_element;
    CCharString* m_problem;
};

// The writing counterpart, which keeps only a reference; the info must live until WriteObject has
// returned.
class CPackageInfoSerializer : public Zorvik::Serialization::ISerialize {
public:
    explicit CPackageInfoSerializer(const IPackageInfo& info) : m_info(info) {}

    bool SerializeTo(IWriteDataStream& stream) const override
    {
        bool written = stream.WriteString("manufacturer", m_info.GetManufacturer());
        written = stream.WriteString("name", m_info.GetName()) && written;
        return stream.WriteString("component_name", m_info.GetComponentName()) && written;
    }

private:
    const IPackageInfo& m_info;
};

// Fills a CFilterProductInfo the way the package reader does, with two additions: an empty short
// name stays empty, and the category travels as a name and is turned into its number here.
class CProductInfoDeSerializer : public Zorvik::Serialization::IDeSerialize {
public:
    CProductInfoDeSerializer(CFilterProductInfo& info, const char* element, CCharString* problem)
        : m_info(info), m_element(element), m_problem(problem)
    {
    }

    bool DeSerializeFrom(const IReadDataStream& stream) override
    {
        CCharString name(m_info.GetName());
        // The short name reads as the name while it is empty.
        CCharString shortName(m_info.GetShortName() == m_info.GetName() ? "" : m_info.GetShortName());
        CCharString manufacturer(m_info.GetManufacturer());
        CCharString version(m_info.GetVersion());
        CCharString copyright(m_info.GetCopyright());
        CCharString description(m_info.GetComment());
        CCharString categoryName;
        bool read = ReadMetadataText(stream, m_element, "name", name, m_problem);
        // An info named "A" with an empty short name enters with an empty one here. If an
        // incremental stream then gives only the name "B", the short name reads as "B" and does
        // not stay behind as "A".
        read = ReadMetadataText(stream, m_element, "short_name", shortName, m_problem) && read;
        read = ReadMetadataText(stream, m_element, "manufacturer", manufacturer, m_problem) && read;
        read = ReadMetadataText(stream, m_element, "version", version, m_problem) && read;
        read = ReadMetadataText(stream, m_element, "copyright", copyright, m_problem) && read;
        read = ReadMetadataText(stream, m_element, "description", description, m_problem) && read;
        // Stays in force when the category is missing or its name is unknown.
        int category = m_info.GetCategory();
        char* categoryText = nullptr;
        if (!stream.ReadString("category", &categoryText)) {
            // The temporary list lives until the end of this statement, so the pointer is good for
            // the whole call.
            NoteMissingAttribute(m_problem, m_element, "category", ListCategories().GetString());
            read = false;
        } else {
            categoryName.Attach(categoryText);
            // A negative result means that no category has this name; 0 is a valid category.
            if (FindQvyCategory(categoryName.GetString()) >= 0) {
                category = FindQvyCategory(categoryName.GetString());
            } else {
                NoteWrongAttribute(m_problem, m_element, "category", categoryName.GetString(), nullptr,
                                   ListCategories().GetString());
                read = false;
            }
        }
        // The info is rebuilt in one go from the gathered values, so a new field needs a local, a
        // read and an argument here, or an incremental read would drop it.
        m_info = CFilterProductInfo(manufacturer.GetString(), name.GetString(), version.GetString(),
                                    copyright.GetString(), description.GetString(), category, shortName.GetString());
        return read;
    }

private:
    CFilterProductInfo& m_info;
    const char* m_element;
    CCharString* m_problem;
};

// Writes the attributes under the keys CProductInfoDeSerializer reads, with the category as its
// name and not its number.
class CProductInfoSerializer : public Zorvik::Serialization::ISerialize {
public:
    explicit CProductInfoSerializer(const IConstFilterProductInfo& info) : m_info(info) {}

    bool SerializeTo(IWriteDataStream& stream) const override
    {
        bool written = stream.WriteString("name", m_info.GetName());
        written = stream.WriteString("short_name", m_info.GetShortName()) && written;
        written = stream.WriteString("manufacturer", m_info.GetManufacturer()) && written;
        written = stream.WriteString("version", m_info.GetVersion()) && written;
        written = stream.WriteString("copyright", m_info.GetCopyright()) && written;
        written = stream.WriteString("description", m_info.GetComment()) && written;
        const char* category = GetQvyCategoryName(m_info.GetCategory());
        // The null test comes first so that a category without a name is never handed to
        // WriteString. The other attributes are in the stream by then; only the result tells of
        // the failure.
        return category != nullptr && stream.WriteString("category", category) && written;
    }

private:
    const IConstFilterProductInfo& m_info;
};

} // namespace

bool ReadPackageInfo(const IReadDataStream& stream, const char* name, CPackageInfo& packageInfo, CCharString* problem)
{
    // The name serves twice: to find the element in the stream, and to tell the project's author
    // where a problem lies.
    CPackageInfoDeSerializer reader(packageInfo, name, problem);
    return ReadProjectElement(stream, name, reader, problem);
}

bool WritePackageInfo(IWriteDataStream& stream, const char* name, const IPackageInfo& packageInfo)
{
    const CPackageInfoSerializer writer(packageInfo);
    return stream.WriteObject(name, writer);
}

bool ReadProductInfo(const IReadDataStream& stream, const char* name, CFilterProductInfo& productInfo,
                     CCharString* problem)
{
    CProductInfoDeSerializer reader(productInfo, name, problem);
    return ReadProjectElement(stream, name, reader, problem);
}

bool WriteProductInfo(IWriteDataStream& stream, const char* name, const IConstFilterProductInfo& productInfo)
{
    const CProductInfoSerializer writer(productInfo);
    return stream.WriteObject(name, writer);
}

// The product starts without texts and with the undefined category; Reset and every full read
// begin from this state.
CQvyPlayerMetadata::CQvyPlayerMetadata()
    : productInfo(nullptr, nullptr, nullptr, nullptr, nullptr, kQvyUndefinedCategory)
{
}

// Lists the members by hand, as the assignment below does. A member added to the class must be
// added to both, or copies would silently leave it out.
CQvyPlayerMetadata::CQvyPlayerMetadata(const CQvyPlayerMetadata& other)
    : productInfo(other.productInfo), packageInfo(other.packageInfo), identification(other.identification)
{
}

CQvyPlayerMetadata& CQvyPlayerMetadata::operator=(const CQvyPlayerMetadata& other)
{
    if (this != &other)
    {
        productInfo = other.productInfo;
        packageInfo = other.packageInfo;
        identification = other.identification;
    }
    return *this;
}

// Goes through the assignment operator, so a member missing there would also survive a reset.
void CQvyPlayerMetadata::Reset()
{
    *this = CQvyPlayerMetadata();
}

bool CQvyPlayerMetadata::DeSerializeFrom(const IReadDataStream& stream)
{
    return ReadMetadata(stream, nullptr);
}

bool CQvyPlayerMetadata::ReadMetadata(const IReadDataStream& stream, CCharString* problem)
{
    // Asked once, since the answer decides both whether to reset and how to judge the result.
    const bool incremental = stream.IsIncremental();
    if (!incremental)
        Reset();
    bool read = ReadPackageInfo(stream, "package", packageInfo, problem);
    read = ReadProductInfo(stream, "plugin", productInfo, problem) && read;
    read = ReadIdentifiers(stream, "identifiers", identification, problem) && read;
    // An incremental stream may carry just some of the objects, so gaps in it are not a failure.
    return read || incremental;
}

bool CQvyPlayerMetadata::SerializeTo(IWriteDataStream& stream) const
{
    bool written = WritePackageInfo(stream, "package", packageInfo);
    written = WriteProductInfo(stream, "plugin", productInfo) && written;
    return WriteIdentifiers(stream, "identifiers", identification) && written;
}

} // namespace PluginsFilters
