#include "PluginsFilters/CQvyPlayerMetadata.h"

#include "PluginsFilters/QvyProjectCodes.h"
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

// Reads a text over the current one; false, with the text as it was, when it is missing.
bool ReadMetadataText(const IReadDataStream& stream, const char* key, CCharString& text)
{
    char* value = nullptr;
    if (!stream.ReadString(key, &value))
        return false;
    text.Attach(value);
    return true;
}

class CPackageInfoDeSerializer : public Zorvik::Serialization::IDeSerialize {
public:
    explicit CPackageInfoDeSerializer(CPackageInfo& info) : m_info(info) {}

    bool DeSerializeFrom(const IReadDataStream& stream) override
    {
        CCharString manufacturer(m_info.GetManufacturer());
        CCharString name(m_info.GetName());
        CCharString component(m_info.GetComponentName());
        bool read = ReadMetadataText(stream, "manufacturer", manufacturer);
        read = ReadMetadataText(stream, "name", name) && read;
        read = ReadMetadataText(stream, "component_name", component) && read;
        m_info = CPackageInfo(manufacturer.GetString(), name.GetString(), component.GetString());
        return read;
    }

private:
    CPackageInfo& m_info;
};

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

class CProductInfoDeSerializer : public Zorvik::Serialization::IDeSerialize {
public:
    explicit CProductInfoDeSerializer(CFilterProductInfo& info) : m_info(info) {}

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
        bool read = ReadMetadataText(stream, "name", name);
        read = ReadMetadataText(stream, "short_name", shortName) && read;
        read = ReadMetadataText(stream, "manufacturer", manufacturer) && read;
        read = ReadMetadataText(stream, "version", version) && read;
        read = ReadMetadataText(stream, "copyright", copyright) && read;
        read = ReadMetadataText(stream, "description", description) && read;
        int category = m_info.GetCategory();
        if (ReadMetadataText(stream, "category", categoryName) && FindQvyCategory(categoryName.GetString()) >= 0)
            category = FindQvyCategory(categoryName.GetString());
        else
            read = false;
        m_info = CFilterProductInfo(manufacturer.GetString(), name.GetString(), version.GetString(),
                                    copyright.GetString(), description.GetString(), category, shortName.GetString());
        return read;
    }

private:
    CFilterProductInfo& m_info;
};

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
        return category != nullptr && stream.WriteString("category", category) && written;
    }

private:
    const IConstFilterProductInfo& m_info;
};

} // namespace

bool ReadPackageInfo(const IReadDataStream& stream, const char* name, CPackageInfo& packageInfo)
{
    CPackageInfoDeSerializer reader(packageInfo);
    return stream.ReadObject(name, reader);
}

bool WritePackageInfo(IWriteDataStream& stream, const char* name, const IPackageInfo& packageInfo)
{
    const CPackageInfoSerializer writer(packageInfo);
    return stream.WriteObject(name, writer);
}

bool ReadProductInfo(const IReadDataStream& stream, const char* name, CFilterProductInfo& productInfo)
{
    CProductInfoDeSerializer reader(productInfo);
    return stream.ReadObject(name, reader);
}

bool WriteProductInfo(IWriteDataStream& stream, const char* name, const IConstFilterProductInfo& productInfo)
{
    const CProductInfoSerializer writer(productInfo);
    return stream.WriteObject(name, writer);
}

CQvyPlayerMetadata::CQvyPlayerMetadata()
    : productInfo(nullptr, nullptr, nullptr, nullptr, nullptr, kQvyUndefinedCategory)
{
}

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

void CQvyPlayerMetadata::Reset()
{
    *this = CQvyPlayerMetadata();
}

bool CQvyPlayerMetadata::DeSerializeFrom(const IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    if (!incremental)
        Reset();
    bool read = ReadPackageInfo(stream, "package", packageInfo);
    read = ReadProductInfo(stream, "plugin", productInfo) && read;
    read = ReadIdentifiers(stream, "identifiers", identification) && read;
    return read || incremental;
}

bool CQvyPlayerMetadata::SerializeTo(IWriteDataStream& stream) const
{
    bool written = WritePackageInfo(stream, "package", packageInfo);
    written = WriteProductInfo(stream, "plugin", productInfo) && written;
    return WriteIdentifiers(stream, "identifiers", identification) && written;
}

} // namespace PluginsFilters
