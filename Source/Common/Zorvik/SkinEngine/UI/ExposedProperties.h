#pragma once

#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/TCaptureValueSubStructWrapper.h"
#include "Zorvik/DataModel/TCaptureValueWrapper.h"

#include <string>

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

// The widget, cell and control properties that the skin builder publishes in the skin model as
// id + "." + name: their descriptions and the wrapper types over their accessors.
namespace Zorvik::AppEngine {

struct CPropertyDescription {
    // 0 boolean, 1 integer, 2 real.
    int type = 2;
    double min = 0.0;
    double max = 1.0;
    double defaultValue = 0.0;
    // The names of the values from 0, separated by ';'; null for none.
    const char* valueTexts = nullptr;
    // Integers shown without decimals ("%.0f" in "{value}").
    bool wholeNumbers = false;
    // Shown as this name; null shows the dotted name.
    const char* displayName = nullptr;
    // The value the first of the value texts names.
    int firstTextValue = 0;
};

// Fills the wrapper's description for the dotted name.
void Describe(DataModel::Objects::CParamInfo& info, const char* dottedName, const CPropertyDescription& description);

// id + "." + property when the element has a non-empty "id"; empty otherwise.
std::string MakeDottedName(const Containers::IConstNamedAttributes& attributes, const char* property);

// A number as a whole text or as far as it reads; a text that reads no number, or a number that
// is not finite ("nan", "inf", "1e999"), gives the default.
double ReadFiniteDoubleAttribute(const Containers::IConstNamedAttributes& attributes, const char* name,
                                 double defaultValue);
bool ReadFiniteNumber(const char* text, double& value);
// An opacity: a fraction, or a percentage when the text holds '%', clamped to [0, 1]; a text
// without a finite number gives full opacity.
float ReadOpacity(const char* text);
// A text whose only '%' ends it, read as a fraction ("50%" gives 0.5); false for any other text.
bool ReadPercentage(const char* text, double& fraction);

template <class TObject, class TProperty, class TArgument = TProperty>
using TParamProperty = DataModel::TCaptureValueWrapper<TObject, DataModel::Objects::IConstParamInfo,
                                                        DataModel::Objects::CParamInfo, TProperty, TArgument>;
template <class TObject, class TProperty>
using TConstParamProperty = DataModel::TConstCaptureValueWrapper<TObject, DataModel::Objects::IConstParamInfo,
                                                                  DataModel::Objects::CParamInfo, TProperty>;
template <class TObject, class TStruct>
using TParamFieldProperty = DataModel::TCaptureValueSubStructWrapper<TObject, DataModel::Objects::IConstParamInfo,
                                                                      DataModel::Objects::CParamInfo, TStruct, int, int>;
template <class TObject, class TStruct>
using TConstParamFieldProperty =
    DataModel::TConstCaptureValueSubStructWrapper<TObject, DataModel::Objects::IConstParamInfo,
                                                  DataModel::Objects::CParamInfo, TStruct, int>;

// The builder's wrappers over one accessor pair, each made with a copy of the property's
// description.
template <class TObject, class TProperty, class TArgument = TProperty, class CG, class RG, class CS, class RS>
DataModel::Objects::ICaptureParam* CreateParamProperty(TObject* object, const DataModel::Objects::IConstParamInfo& info,
                                                       RG (CG::*getter)() const, RS (CS::*setter)(TArgument),
                                                       Core::IEventProvider* changed, Core::ICapture* capture)
{
    return DataModel::CreateCaptureValueWrapper<TObject, DataModel::Objects::IConstParamInfo,
                                                DataModel::Objects::CParamInfo, TProperty, TArgument>(
        object, info, getter, setter, changed, capture);
}
template <class TObject, class TProperty, class C, class R>
DataModel::Objects::IConstCaptureParam* CreateConstParamProperty(TObject* object,
                                                                 const DataModel::Objects::IConstParamInfo& info,
                                                                 R (C::*getter)() const, Core::IEventProvider* changed,
                                                                 Core::IConstCapture* capture)
{
    return DataModel::CreateConstCaptureValueWrapper<TObject, DataModel::Objects::IConstParamInfo,
                                                     DataModel::Objects::CParamInfo, TProperty>(object, info, getter,
                                                                                                changed, capture);
}
template <class TObject, class TStruct, class C>
DataModel::Objects::IConstCaptureParam* CreateConstParamFieldProperty(TObject* object,
                                                                      const DataModel::Objects::IConstParamInfo& info,
                                                                      TStruct (C::*getter)() const,
                                                                      int (*fieldGetter)(const TStruct&),
                                                                      Core::IEventProvider* changed)
{
    return DataModel::CreateConstCaptureValueSubStructWrapper<TObject, DataModel::Objects::IConstParamInfo,
                                                              DataModel::Objects::CParamInfo, TStruct, int>(
        object, info, getter, fieldGetter, changed);
}

} // namespace Zorvik::AppEngine
