#pragma once

#include "PluginsFilters/CQvyIdentification.h"
#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/Plugin/CPackageInfo.h"
#include "Zorvik/Serialization/ISerializable.h"

namespace PluginsFilters {

// What the product is called, who makes it, and how hosts identify it: the "package", "plugin"
// and "identifiers" objects of the packaged project.
class CQvyPlayerMetadata : public virtual Zorvik::Serialization::ISerializable {
public:
    using Identification = CQvyIdentification;

    CQvyPlayerMetadata();
    CQvyPlayerMetadata(const CQvyPlayerMetadata& other);
    CQvyPlayerMetadata& operator=(const CQvyPlayerMetadata& other);

    // Resets every member first unless the stream is incremental, then reads all three objects;
    // true when all three were read whole (or the stream is incremental).
    bool DeSerializeFrom(const Zorvik::Serialization::IReadDataStream& stream) override;
    // The same, noting the first problem in problem (when not null) for the project's author.
    bool ReadMetadata(const Zorvik::Serialization::IReadDataStream& stream, Zorvik::Core::CCharString* problem);
    bool SerializeTo(Zorvik::Serialization::IWriteDataStream& stream) const override;

    void Reset();

    Zorvik::Audio::DSP::CFilterProductInfo productInfo;
    Zorvik::Audio::Plugin::CPackageInfo packageInfo;
    Identification identification;
};

// "manufacturer", "name" and "component_name", all required.
bool ReadPackageInfo(const Zorvik::Serialization::IReadDataStream& stream, const char* name,
                     Zorvik::Audio::Plugin::CPackageInfo& packageInfo, Zorvik::Core::CCharString* problem = nullptr);
bool WritePackageInfo(Zorvik::Serialization::IWriteDataStream& stream, const char* name,
                      const Zorvik::Audio::Plugin::IPackageInfo& packageInfo);
// "name", "short_name", "manufacturer", "version", "copyright", "description" and "category" (a
// category name), all required. The writer gives an empty short name as the name, and fails on a
// category without a name.
bool ReadProductInfo(const Zorvik::Serialization::IReadDataStream& stream, const char* name,
                     Zorvik::Audio::DSP::CFilterProductInfo& productInfo, Zorvik::Core::CCharString* problem = nullptr);
bool WriteProductInfo(Zorvik::Serialization::IWriteDataStream& stream, const char* name,
                      const Zorvik::Audio::DSP::IConstFilterProductInfo& productInfo);

} // namespace PluginsFilters
