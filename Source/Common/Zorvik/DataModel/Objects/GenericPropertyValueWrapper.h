#pragma once

#include "Zorvik/Core/RefCountItem.h"
#include "Zorvik/DataModel/Objects/IDynamicPropertyValue.h"
#include "Zorvik/Math/IBinaryFunction.h"
#include "Zorvik/Math/IFunction.h"

namespace Zorvik::DataModel::Objects {

template <class F>
struct TFunctionPropertyValueGUID;

template <>
struct TFunctionPropertyValueGUID<Math::IFunction> {
    static constexpr const char* Value = "{60E838D9-DCCA-411A-ACB4-8467D45379C0}";
};

template <>
struct TFunctionPropertyValueGUID<Math::IBinaryFunction> {
    static constexpr const char* Value = "{07CCE9DC-E06A-43B9-B552-9D297CC5ED98}";
};

// A custom property value holding a function: a curve's (F = IFunction) or a surface's
// (F = IBinaryFunction). Copies share the function through one holder whose count is atomic,
// so copies may come and go on different threads; the function installed is never changed in
// place, only replaced by a new holder. Two values are equal exactly when they share a holder:
// a value and its clones, or two values without a function.
template <class F>
class GenericPropertyValueWrapper : public virtual IDynamicPropertyValue {
public:
    static constexpr const char* ClassGUID = TFunctionPropertyValueGUID<F>::Value;

    GenericPropertyValueWrapper() = default;
    // Holds a clone of the function; none for null.
    explicit GenericPropertyValueWrapper(const F* function);
    // Shares the other's function.
    GenericPropertyValueWrapper(const GenericPropertyValueWrapper& other);
    GenericPropertyValueWrapper& operator=(const GenericPropertyValueWrapper&) = delete;
    ~GenericPropertyValueWrapper() override;

    // Takes the function over (null: none) in a new holder and lets the previous one go.
    void SetFunction(F* function);

    // The value itself for its class GUID, the shared function for F's interface GUID.
    const void* GetInterface(const char* interfaceGUID) const override;
    void* GetInterface(const char* interfaceGUID) override;
    // The function in the type-tagged form as the object "object" (marked null without one).
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // An incremental entry without a type updates a copy of the function held; any other entry
    // replaces it. A full stream that fails leaves no function.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;
    const char* GetTypeGUID() const override { return ClassGUID; }
    IDynamicPropertyValue* Clone() const override;
    bool IsSameType(const IDynamicPropertyValue& other) const override;

private:
    using Holder = Core::MTRefCountItem<F*>;

    F* GetFunction() const { return m_function != nullptr ? m_function->GetItem() : nullptr; }

    Holder* m_function = nullptr;
};

extern template class GenericPropertyValueWrapper<Math::IFunction>;
extern template class GenericPropertyValueWrapper<Math::IBinaryFunction>;

} // namespace Zorvik::DataModel::Objects
