/*
 * Builds the wrapper objects through which a property of a model object, such as its enabled state
 * or its count, is read and written as a parameter or string. Each builder binds a getter, a
 * setter where there is one, and the object's change event if it has one to pass, then fills in
 * the description through Described or DescribedBoolean. The wrappers get the object's address, so
 * the object has to stay alive while its setting is in use. CValueFormatRebuild adds a reaction to
 * one of these settings: it listens to a value-format string and rebuilds the value names that
 * depend on it.
 */
#include "Zorvik/SkinEngine/ModelSettings.h"

#include "Zorvik/DataModel/Objects/CEnumToText.h"
#include "Zorvik/DataModel/Objects/CParamTextEnumValueBuilderString.h"

#include <algorithm>
#include <climits>

namespace Zorvik::AppEngine {

namespace {

using DataModel::Objects::CParamInfo;

// The setting's description: a parameter of the type, range and default, named in full.
template <class W>
W* Described(W* wrapper, const char* name, int type, double min, double max, double defaultValue, const char* unit = "")
{
    CParamInfo& info = wrapper->GetDescription();
    info.SetName(name);
    info.SetType(type);
    // The range is set before the default, so the default meets the final limits and not those the
    // description started with.
    info.SetMax(max);
    info.SetMin(min);
    info.SetDefaultValue(defaultValue);
    info.SetUnit(unit);
    return wrapper;
}

// A boolean with the texts of its two states.
template <class W>
W* DescribedBoolean(W* wrapper, const char* name, const char* texts, bool defaultValue)
{
    // Type 0 with the range 0 to 1: false is stored as 0 and true as 1, in the order of the two
    // texts.
    Described(wrapper, name, 0, 0, 1, defaultValue ? 1 : 0);
    // The texts are separated by ";" and start at value 0, so "disabled;enabled" shows 0 as
    // "disabled" and 1 as "enabled".
    wrapper->GetDescription().SetValueToText(new DataModel::Objects::CEnumToText(texts, 0), 1);
    return wrapper;
}

// Type code for the whole-number settings; the boolean ones pass 0 instead.
constexpr int kIntegerType = 1;

} // namespace

TParamSetting<Core::IEnable, bool>* CreateEnabledSetting(Core::IEnable& object, const char* name)
{
    // The getter comes from the read-only base interface and the setter from IEnable. The default
    // is the state at the time of the call, so attributes have to be applied to the object first.
    return DescribedBoolean(new TParamSetting<Core::IEnable, bool>(&object, &Core::IConstEnable::IsEnabled, &Core::IEnable::Enable,
                                                                   object.GetEnableChangedEvent(), nullptr),
                            name, "disabled;enabled", object.IsEnabled());
}

TParamSetting<Core::IEnable, bool>* CreateAliveSetting(Core::IEnable& model)
{
    // The default is fixed at true and not read from the model, because BeginModelAttributes has
    // disabled the model by the time it asks for this setting.
    return DescribedBoolean(new TParamSetting<Core::IEnable, bool>(&model, &Core::IConstEnable::IsEnabled, &Core::IEnable::Enable,
                                                                   model.GetEnableChangedEvent(), nullptr),
                            "alive", "asleep;alive", true);
}

TParamSetting<DataModel::IReverse, bool>* CreateReverseSetting(DataModel::IReverse& object, const char* name)
{
    return DescribedBoolean(new TParamSetting<DataModel::IReverse, bool>(&object, &DataModel::IReverse::IsReversed,
                                                                         &DataModel::IReverse::SetReversed,
                                                                         object.GetReversedChangedEvent(), nullptr),
                            name, "normal;reverse", object.IsReversed());
}

TParamSetting<Core::IRefreshTime, int>* CreateRefreshTimeSetting(Core::IRefreshTime& object, const char* name,
                                                                  int initialPeriod)
{
    // The default comes from the caller, since the object's period may already have been changed
    // by its attribute. No change event is passed for this property.
    return Described(new TParamSetting<Core::IRefreshTime, int>(&object, &Core::IRefreshTime::GetRefreshTime,
                                                                &Core::IRefreshTime::SetRefreshTime, nullptr, nullptr),
                     name, kIntegerType, 0, 1000000, initialPeriod, "ms");
}

TParamSetting<DataModel::Objects::CCaptureParamConnection, bool>* CreateModeSetting(
    DataModel::Objects::CCaptureParamConnection& connection, const char* name)
{
    using C = DataModel::Objects::CCaptureParamConnection;
    // The bool chooses between the two texts: false is "normal", true is "diff". The default is
    // the mode the connection has now.
    return DescribedBoolean(new TParamSetting<C, bool>(&connection, &C::IsDiffMode, &C::SetMode, nullptr, nullptr), name,
                            "normal;diff", connection.IsDiffMode());
}

TParamSetting<DataModel::Objects::CCaptureParamLink, bool>* CreateModeSetting(DataModel::Objects::CCaptureParamLink& link,
                                                                              const char* name)
{
    using C = DataModel::Objects::CCaptureParamLink;
    return DescribedBoolean(new TParamSetting<C, bool>(&link, &C::IsDiffMode, &C::SetMode, nullptr, nullptr), name,
                            "normal;diff", link.IsDiffMode());
}

TParamSetting<DataModel::Objects::CCurveFromParamOverTime, bool>* CreatePausedSetting(
    DataModel::Objects::CCurveFromParamOverTime& recorder, const char* name)
{
    using C = DataModel::Objects::CCurveFromParamOverTime;
    // True means paused, so a recorder that is running at this moment gives the default 0.
    return DescribedBoolean(new TParamSetting<C, bool>(&recorder, &C::IsPaused, &C::SetPaused, nullptr, nullptr), name,
                            "running;paused", recorder.IsPaused());
}

TParamSetting<DataModel::Objects::CCaptureSurfaceFromCurveOverTime, bool>* CreatePausedSetting(
    DataModel::Objects::CCaptureSurfaceFromCurveOverTime& recorder, const char* name)
{
    using C = DataModel::Objects::CCaptureSurfaceFromCurveOverTime;
    return DescribedBoolean(new TParamSetting<C, bool>(&recorder, &C::IsPaused, &C::SetPaused, nullptr, nullptr), name,
                            "running;paused", recorder.IsPaused());
}

TParamSetting<Containers::ICount, int>* CreateCountSetting(Containers::ICount& collection, Core::IEventProvider* changed,
                                                          const char* name, int minCount, int maxCount, int count)
{
    // With a range of 1 to 8, a count of 12 gives 8 and a count of 0 gives 1. Only the default is
    // limited here; the collection itself is not resized.
    const int defaultCount = std::min(std::max(count, minCount), maxCount);
    return Described(new TParamSetting<Containers::ICount, int>(&collection, &Containers::IConstCount::GetCount,
                                                                &Containers::ICount::SetCount, changed, nullptr),
                     name, kIntegerType, minCount, maxCount, defaultCount);
}

TConstParamSetting<Containers::IConstCount, int>* CreateConstCountSetting(Containers::IConstCount& collection,
                                                                          Core::IEventProvider* changed, const char* name)
{
    // Only a getter is bound, so the count cannot be written through this setting. The default is
    // the count at the time of the call and does not follow later changes.
    return Described(new TConstParamSetting<Containers::IConstCount, int>(&collection, &Containers::IConstCount::GetCount,
                                                                          changed, nullptr),
                     name, kIntegerType, 0, INT_MAX, collection.GetCount());
}

TParamSetting<DataModel::CConstPropertySelector, int>* CreateSelectedIndexSetting(DataModel::CConstPropertySelector& selector,
                                                                                 const char* name, int objectCount)
{
    using C = DataModel::CConstPropertySelector;
    // Three objects give the range -1 to 2. The upper limit is computed once, from the number
    // passed in.
    return Described(new TParamSetting<C, int>(&selector, &C::GetSelectedIndex, &C::Select, nullptr, nullptr), name,
                     kIntegerType, -1, objectCount - 1, 0);
}

CValueFormatSetting* CreateValueFormatSetting(DataModel::Objects::CParamValueToText& formatter, const char* name)
{
    using C = DataModel::Objects::CParamValueToText;
    auto* setting = new CValueFormatSetting(&formatter, &C::GetValueFormat, &C::SetValueFormat, nullptr, nullptr);
    setting->GetDescription().SetName(name);
    // The current value is read through GetValueFormat, but the default is the formatter's number
    // format, so the two texts need not be equal.
    setting->GetDescription().SetDefaultValue(formatter.GetNumberFormat());
    return setting;
}

CValueFormatRebuild::CValueFormatRebuild(CValueFormatSetting& setting,
                                         DataModel::Objects::CParamTextEnumValueBuilderString& enumValues)
    : m_event(setting.GetValueChangedEvent()), m_enumValues(&enumValues)
{
    // m_listener is initialised by its member initialiser before this body runs, so it is complete
    // when the event receives its address.
    m_event->AddListener(&m_listener);
}

void CValueFormatRebuild::Disconnect()
{
    // The event keeps the address of m_listener, so it has to be removed before this object goes
    // away. The null test makes a second call harmless, which happens when the model disconnects
    // first and the destructor calls again.
    if (m_event != nullptr)
        m_event->RemoveListener(&m_listener);
    m_event = nullptr;
    m_enumValues = nullptr;
}

void CValueFormatRebuild::Rebuild()
{
    // After Disconnect the pointer is null and a late call does nothing.
    if (m_enumValues != nullptr)
        m_enumValues->Rebuild();
}

} // namespace Zorvik::AppEngine
