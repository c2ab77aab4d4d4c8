#include "Zorvik/Audio/Plugin/CAudioPluginInputSerializers.h"

#include "Zorvik/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Zorvik/DataModel/CDataModelPersistencyPolicy.h"
#include "Zorvik/DataModel/ModelObjectPersistence.h"
#include "Zorvik/Serialization/CTypeDeSerializerTester.h"
#include "Zorvik/Serialization/CTypeSerializer.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TRuntimeDeSerializer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Zorvik::Audio::Plugin {

namespace {

const DataModel::IDataModelPersistencyPolicy* InputPolicy()
{
    return DataModel::CDataModelPersistencyPolicy::GetInstance();
}

std::string InputItemKey(const char* prefix, int index)
{
    return prefix + std::to_string(index);
}

// Writes "count" and lets write(i, key) write each item the policy lets through.
template <class Write>
bool WriteInputList(Serialization::IWriteDataStream& stream, int count, const char* prefix,
                    const DataModel::IConstObjectInfo* (*infoOf)(int, const void*), const void* list, Write write)
{
    if (count < 1)
        return true;
    bool written = stream.WriteInt32("count", count);
    for (int i = 0; i < count; ++i) {
        const std::string key = InputItemKey(prefix, i);
        if (DataModel::WriteObjectMetadata(stream, key.c_str(), infoOf(i, list), InputPolicy()))
            written = write(i, key.c_str()) && written;
    }
    return written;
}

// Reads "count" (for information) and lets read(i, key) read each item the policy lets
// through, the plug-in's objects deciding how many.
template <class Read>
bool ReadInputList(const Serialization::IReadDataStream& stream, int count, const char* prefix,
                   const DataModel::IConstObjectInfo* (*infoOf)(int, const void*), const void* list, Read read)
{
    if (count < 1)
        return true;
    int stored = 0;
    const bool hasCount = stream.ReadInt32("count", &stored);
    for (int i = 0; i < count; ++i) {
        const std::string key = InputItemKey(prefix, i);
        if (DataModel::ReadObjectMetadata(stream, key.c_str(), infoOf(i, list), InputPolicy()))
            read(i, key.c_str());
    }
    return hasCount || stream.IsIncremental();
}

const DataModel::IConstObjectInfo* HostParamInfo(int index, const void* list)
{
    return &static_cast<const HostParams*>(list)->GetAt(index)->GetInfo();
}

template <class Factories>
const DataModel::IConstObjectInfo* FactoryInfo(int index, const void* list)
{
    return &static_cast<const Factories*>(list)->GetFactory(index).GetInfo();
}

double LimitToRange(double value, const DataModel::Objects::IConstParamInfo& info)
{
    const double low = std::min(info.GetMin(), info.GetMax());
    const double high = std::max(info.GetMin(), info.GetMax());
    return std::clamp(value, low, high);
}

} // namespace

bool CInputParamsSerializer::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    return WriteInputList(stream, m_params.GetCount(), "p", &HostParamInfo, &m_params, [&](int i, const char* key) {
        return stream.WriteDouble(key, m_params.GetAt(i)->GetValue());
    });
}

bool CInputParamsSerializer::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    return ReadInputList(stream, m_params.GetCount(), "p", &HostParamInfo, &m_params, [&](int i, const char* key) {
        auto* param = m_params.GetAt(i);
        const DataModel::Objects::IConstParamInfo& info = param->GetInfo();
        double value = 0.0;
        // A stored value outside the range, or not a number at all, must never reach the filter.
        if (stream.ReadDouble(key, &value) && !std::isnan(value))
            param->SetValue(LimitToRange(value, info));
        else if (!stream.IsIncremental())
            param->SetValue(info.GetDefaultValue());
    });
}

template <class Factories>
bool CInputStringsSerializer<Factories>::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    return WriteInputList(stream, m_factories.GetCount(), "s", &FactoryInfo<Factories>, &m_factories,
                          [&](int i, const char* key) {
                              const std::unique_ptr<char[]> text(m_factories.GetFactory(i).CreateValue());
                              return stream.WriteString(key, text.get());
                          });
}

template <class Factories>
bool CInputStringsSerializer<Factories>::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    return ReadInputList(stream, m_factories.GetCount(), "s", &FactoryInfo<Factories>, &m_factories,
                         [&](int i, const char* key) {
                             auto& factory = m_factories.GetFactory(i);
                             char* text = nullptr;
                             if (stream.ReadString(key, &text) && text != nullptr)
                                 factory.AdoptValue(text);
                             else if (!stream.IsIncremental())
                                 factory.SetValue(factory.GetInfo().GetDefaultValue());
                         });
}

template <class Factories, class I>
bool TInputObjectsSerializer<Factories, I>::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    return WriteInputList(stream, m_factories.GetCount(), "obj", &FactoryInfo<Factories>, &m_factories,
                          [&](int i, const char* key) {
                              const std::unique_ptr<I> copy(m_factories.GetFactory(i).CreateValue());
                              return stream.WriteObject(key, Serialization::CTypeSerializer(copy.get()));
                          });
}

template <class Factories, class I>
bool TInputObjectsSerializer<Factories, I>::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    return ReadInputList(stream, m_factories.GetCount(), "obj", &FactoryInfo<Factories>, &m_factories,
                         [&](int i, const char* key) {
                             auto& factory = m_factories.GetFactory(i);
                             Serialization::CTypeDeSerializerTester probe;
                             stream.ReadObject(key, probe);
                             const bool changeOnly = stream.IsIncremental() && probe.WasRead() &&
                                                     !(probe.HasIsNull() && probe.IsNull()) && !probe.HasType();
                             I* copy = nullptr;
                             if (changeOnly || DataModel::IsReferenceObject(&factory.GetInfo()))
                                 copy = factory.CreateValue();
                             if (auto* described = dynamic_cast<IDescribedPostCreate*>(m_postCreate))
                                 described->SetObjectInfo(&factory.GetInfo());
                             I* value = copy;
                             Serialization::TRuntimeDeSerializer<I> reader(&value, m_postCreate);
                             if (!stream.ReadObject(key, reader)) {
                                 if (stream.IsIncremental()) {
                                     value = copy;
                                 } else {
                                     value = factory.GetInfo().GetDefaultValue().Clone();
                                     if (m_postCreate != nullptr)
                                         m_postCreate->Execute(value);
                                 }
                             }
                             if (copy != nullptr && copy != value)
                                 delete copy;
                             if (value != nullptr)
                                 factory.AdoptValue(value);
                         });
}

template class CInputStringsSerializer<CAudioPluginInternalsBase::InputStrings>;
template class TInputObjectsSerializer<CAudioPluginInternalsBase::InputCurves, Math::IFunction>;
template class TInputObjectsSerializer<CAudioPluginInternalsBase::InputSurfaces, Math::IBinaryFunction>;
template class TInputObjectsSerializer<CAudioPluginInternalsBase::InputCustomProperties,
                                       DataModel::Objects::IDynamicPropertyValue>;

} // namespace Zorvik::Audio::Plugin
