#pragma once

#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/DataModel/Objects/IDynamicPropertyValue.h"
#include "Zorvik/Math/IBinaryFunction.h"
#include "Zorvik/Math/IFunction.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/TSerializableNamedTypedPointer.h"
#include "Zorvik/Serialization/TSerializableNamedValue.h"

#include <list>

namespace Zorvik::Runtime {
class IConstDynamicObjectsDictionary;
class IDynamicObject;
} // namespace Zorvik::Runtime

namespace Zorvik::DataModel::Objects {
class ICustomPropertyInitFactory;
}

namespace Zorvik::AppEngine {

// A snapshot of the persistent values of the objects of one dictionary, found by name: values
// of parameters, curves, surfaces, strings and custom properties, the counts of collections,
// the nested states of object groups and of objects' metadata items. Which objects take part is
// the process-wide persistence policy's answer in the context of the capture or the read. A
// state never creates or removes model objects; it only sets the counts of collections, first,
// so that the objects they make exist when the values are applied.
// Copies share curve, surface and custom property value objects without a lock: one thread.
class CModelState : public virtual Serialization::ISerializable {
public:
    using ParamItem = Serialization::TSerializableNamedValue<double>;
    using CurveItem = Serialization::TSerializableNamedTypedPointer<Math::IFunction>;
    using SurfaceItem = Serialization::TSerializableNamedTypedPointer<Math::IBinaryFunction>;
    using StringItem = Serialization::TSerializableNamedValue<char*>;
    using PropertyItem = Serialization::TSerializableNamedTypedPointer<DataModel::Objects::IDynamicPropertyValue>;
    using CountItem = Serialization::TSerializableNamedValue<int>;
    using StateItem = Serialization::TSerializableNamedValue<CModelState>;

    static constexpr int RecordVersion = 5;
    // Collections whose counts keep changing each other stop the count pass after this many
    // restarts; the rest of the state is applied all the same.
    static constexpr int MaxCountPassRestarts = 64;

    // The factory (not owned, may be null) gives custom property values their initialisers.
    explicit CModelState(DataModel::Objects::ICustomPropertyInitFactory* factory = nullptr);
    CModelState(const CModelState& other);
    CModelState& operator=(const CModelState&) = delete;
    ~CModelState() override;

    void Clear();
    // Replaces the whole content with the dictionary's values; context may be null. Both answer
    // whether a factory is set (the custom property values then have connected initialisers).
    bool Capture(const Runtime::IConstDynamicObjectsDictionary& dictionary,
                 const Containers::IConstNamedAttributes* context, bool incremental);
    bool Apply(const Runtime::IConstDynamicObjectsDictionary& dictionary);

    // Gives every custom property value, nested states' included, a fresh initialiser from
    // the new factory (not connected yet); returns the previous factory.
    DataModel::Objects::ICustomPropertyInitFactory* SetCustomPropertyInitFactory(
        DataModel::Objects::ICustomPropertyInitFactory* factory);
    // Fresh initialisers from the current factory; the next Apply connects them.
    void ResetCustomPropertyInits();
    // Each custom property value that went bad (DataModel::Objects::IRenewablePropertyValue),
    // nested states' included, replaced here by the value it makes; the copies that share it keep
    // it. True when one was. mayGoBad is set when a value kept may still go bad.
    bool RenewPropertyValues(bool& mayGoBad);

    // "version", then each list that is not empty.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // The lists that the record's version carries (all on an incremental stream), list by list.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

    const std::list<ParamItem>& GetParams() const { return m_params; }
    const std::list<CurveItem>& GetCurves() const { return m_curves; }
    const std::list<SurfaceItem>& GetSurfaces() const { return m_surfaces; }
    const std::list<StringItem>& GetStrings() const { return m_strings; }
    const std::list<PropertyItem>& GetProperties() const { return m_properties; }
    const std::list<CountItem>& GetCollectionCounts() const { return m_collectionCounts; }
    const std::list<StateItem>& GetGroups() const { return m_groups; }
    const std::list<StateItem>& GetMeta() const { return m_meta; }
    bool IsIncremental() const { return m_incremental; }
    const Containers::IConstNamedAttributes& GetContext() const { return m_context; }

private:
    void CaptureObject(const char* name, const Runtime::IDynamicObject& object);
    bool ApplyCollectionCounts(const Runtime::IConstDynamicObjectsDictionary& dictionary) const;
    void ResetAbsentObjects(const Runtime::IConstDynamicObjectsDictionary& dictionary) const;
    void ApplyProperties(const Runtime::IConstDynamicObjectsDictionary& dictionary);
    void SortByName();
    // Fresh initialisers for every custom property value, nested states' included.
    void RenewPropertyInits(bool unbind);

    std::list<ParamItem> m_params;
    std::list<CurveItem> m_curves;
    std::list<SurfaceItem> m_surfaces;
    std::list<StringItem> m_strings;
    std::list<PropertyItem> m_properties;
    std::list<CountItem> m_collectionCounts;
    std::list<StateItem> m_groups;
    std::list<StateItem> m_meta;
    DataModel::Objects::ICustomPropertyInitFactory* m_factory;
    bool m_customPropertyInitsBound = false;
    // The applicative context of the last capture or read; every policy test of Apply uses it.
    Containers::CNamedAttributes m_context;
    // An incremental state leaves the objects it does not name as they are.
    bool m_incremental = false;
};

} // namespace Zorvik::AppEngine
