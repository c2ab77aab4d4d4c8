#pragma once

#include "Zorvik/DataModel/TConstCaptureValueWrapper.h"

#include <type_traits>

namespace Zorvik::DataModel {

// The first or second field of a two-field structure (a point's x or y, a size's width or
// height, a vector's x or y).
template <class TStruct> int GetFirstField(const TStruct& value)
{
    const auto& [first, second] = value;
    return first;
}
template <class TStruct> int GetSecondField(const TStruct& value)
{
    const auto& [first, second] = value;
    return second;
}
template <class TStruct> void SetFirstField(TStruct& value, int field)
{
    auto& [first, second] = value;
    first = field;
}
template <class TStruct> void SetSecondField(TStruct& value, int field)
{
    auto& [first, second] = value;
    second = field;
}

// Publishes one field of a structure property (a point, size or vector that the getter returns
// by value) as a read-only capture object. Without the object, the getter or the field getter
// the value is the description's default.
template <class TObject, class IInfo, class CInfo, class TStruct, class TField>
class TConstCaptureValueSubStructWrapper : public TConstCaptureValueWrapper<TObject, IInfo, CInfo, TField> {
    using Base = TConstCaptureValueWrapper<TObject, IInfo, CInfo, TField>;

public:
    using FieldGetter = TField (*)(const TStruct&);

    template <class C> using StructGetter = TStruct (C::*)() const;

    template <class C>
    TConstCaptureValueSubStructWrapper(TObject* object, StructGetter<C> getter, FieldGetter fieldGetter,
                                       Core::IEventProvider* valueChanged, Core::IConstCapture* capture)
        : Base(object, MakeFieldGetter(getter, fieldGetter), valueChanged, capture)
    {
    }

protected:
    template <class C> static typename Base::Getter MakeFieldGetter(StructGetter<C> getter, FieldGetter fieldGetter)
    {
        if (getter == nullptr || fieldGetter == nullptr)
            return typename Base::Getter();
        return [getter, fieldGetter](const TObject& object) { return fieldGetter((object.*getter)()); };
    }
};

// Makes a wrapper over one field of the structure the object's getter returns, whose
// description is a copy of the info; it always makes its own capture. The caller owns it
// through the interface answered.
template <class TObject, class IInfo, class CInfo, class TStruct, class TField, class C>
TIConstCaptureObject<typename TCaptureKind<IInfo>::Value, IInfo>*
CreateConstCaptureValueSubStructWrapper(TObject* object, const std::type_identity_t<IInfo>& info,
                                        TStruct (C::*getter)() const,
                                        TField (*fieldGetter)(const TStruct&), Core::IEventProvider* valueChanged)
{
    auto* wrapper = new TConstCaptureValueSubStructWrapper<TObject, IInfo, CInfo, TStruct, TField>(
        object, getter, fieldGetter, valueChanged, nullptr);
    wrapper->GetDescription().CopyFrom(info);
    return wrapper;
}

} // namespace Zorvik::DataModel
