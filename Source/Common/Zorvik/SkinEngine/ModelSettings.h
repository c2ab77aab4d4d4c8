#pragma once

#include "Zorvik/Containers/ICount.h"
#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/Core/IEnable.h"
#include "Zorvik/Core/IRefreshTime.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/IReverse.h"
#include "Zorvik/DataModel/Objects/CCaptureParamConnection.h"
#include "Zorvik/DataModel/Objects/CCaptureParamLink.h"
#include "Zorvik/DataModel/Objects/CCaptureSurfaceFromCurveOverTime.h"
#include "Zorvik/DataModel/Objects/CCurveFromParamOverTime.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CParamValueToText.h"
#include "Zorvik/DataModel/Objects/CStringInfo.h"
#include "Zorvik/DataModel/TCaptureValueWrapper.h"
#include "Zorvik/DataModel/TConstCaptureObjectSelector.h"

namespace Zorvik::DataModel::Objects {
class CParamTextEnumValueBuilderString;
}

// The settings that model objects carry besides their value (enabled, reverse, refresh time,
// mode, paused, count, selected index, value format), each published as a parameter (or, for
// the value format, a string) named by the element's id, "." and the setting's name. Each
// builder makes the wrapper with its description; the caller publishes it, owned by the model.
namespace Zorvik::AppEngine {

template <class TObject, class TProperty>
using TParamSetting = DataModel::TCaptureValueWrapper<TObject, DataModel::Objects::IConstParamInfo,
                                                       DataModel::Objects::CParamInfo, TProperty, TProperty>;
template <class TObject, class TProperty>
using TConstParamSetting = DataModel::TConstCaptureValueWrapper<TObject, DataModel::Objects::IConstParamInfo,
                                                                 DataModel::Objects::CParamInfo, TProperty>;
using CValueFormatSetting = DataModel::TCaptureValueWrapper<DataModel::Objects::CParamValueToText,
                                                            DataModel::Objects::IConstStringInfo,
                                                            DataModel::Objects::CStringInfo, const char*, const char*>;

// "enabled": "disabled;enabled", notified by the object's own event.
TParamSetting<Core::IEnable, bool>* CreateEnabledSetting(Core::IEnable& object, const char* name);
// "alive" of a whole model: "asleep;alive", default 1.
TParamSetting<Core::IEnable, bool>* CreateAliveSetting(Core::IEnable& model);
// "reverse": "normal;reverse", notified by the object's own event.
TParamSetting<DataModel::IReverse, bool>* CreateReverseSetting(DataModel::IReverse& object, const char* name);
// "refresh_time_ms": 0 to 1,000,000 ms, its default the period the object had before its
// attributes were applied.
TParamSetting<Core::IRefreshTime, int>* CreateRefreshTimeSetting(Core::IRefreshTime& object, const char* name,
                                                                  int initialPeriod);
// "mode": "normal;diff".
TParamSetting<DataModel::Objects::CCaptureParamConnection, bool>* CreateModeSetting(
    DataModel::Objects::CCaptureParamConnection& connection, const char* name);
TParamSetting<DataModel::Objects::CCaptureParamLink, bool>* CreateModeSetting(DataModel::Objects::CCaptureParamLink& link,
                                                                              const char* name);
// "paused": "running;paused".
TParamSetting<DataModel::Objects::CCurveFromParamOverTime, bool>* CreatePausedSetting(
    DataModel::Objects::CCurveFromParamOverTime& recorder, const char* name);
TParamSetting<DataModel::Objects::CCaptureSurfaceFromCurveOverTime, bool>* CreatePausedSetting(
    DataModel::Objects::CCaptureSurfaceFromCurveOverTime& recorder, const char* name);
// "count" of a collection: min to max, its default the count clamped up to min, then down to max.
TParamSetting<Containers::ICount, int>* CreateCountSetting(Containers::ICount& collection, Core::IEventProvider* changed,
                                                          const char* name, int minCount, int maxCount, int count);
// The read-only "count" of a FOREACH: 0 to the int maximum.
TConstParamSetting<Containers::IConstCount, int>* CreateConstCountSetting(Containers::IConstCount& collection,
                                                                          Core::IEventProvider* changed, const char* name);
// "selected_index": -1 to the number of objects less one, default 0.
TParamSetting<DataModel::CConstPropertySelector, int>* CreateSelectedIndexSetting(DataModel::CConstPropertySelector& selector,
                                                                                 const char* name, int objectCount);
// "value_format" (after an axis prefix): the formatter's value format as a string whose default
// text is the formatter's number format.
CValueFormatSetting* CreateValueFormatSetting(DataModel::Objects::CParamValueToText& formatter, const char* name);

// Rebuilds a parameter's value names whenever its value format is written. It listens to the
// value-format string until disconnected: the model disconnects it before it frees the objects
// it owns, the string's event among them, whatever the order in which they were handed over.
class CValueFormatRebuild : public virtual Core::IDisconnect {
public:
    CValueFormatRebuild(CValueFormatSetting& setting, DataModel::Objects::CParamTextEnumValueBuilderString& enumValues);
    CValueFormatRebuild(const CValueFormatRebuild&) = delete;
    CValueFormatRebuild& operator=(const CValueFormatRebuild&) = delete;
    ~CValueFormatRebuild() override { Disconnect(); }

    void Disconnect() override;

private:
    void Rebuild();

    Core::IEventProvider* m_event;
    DataModel::Objects::CParamTextEnumValueBuilderString* m_enumValues;
    Core::TCommand<CValueFormatRebuild, void> m_listener{this, &CValueFormatRebuild::Rebuild};
};

} // namespace Zorvik::AppEngine
