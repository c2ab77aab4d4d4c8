#pragma once

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::Core {
class IEnable;
class IRefreshTime;
} // namespace Zorvik::Core

namespace Zorvik::DataModel {
class IReverse;
namespace Objects {
class CCaptureParamConnection;
class CCaptureParamLink;
class CCaptureSurfaceFromCurveOverTime;
class CCurveFromParamOverTime;
} // namespace Objects
} // namespace Zorvik::DataModel

namespace Zorvik::AppEngine {

class ISkinModel;
class ISkinModelExposure;

// The setting steps that many MODEL elements share. Each applies its attribute (read under the
// prefix, which the user-interface builder gives and MODEL elements leave null) to the object,
// then publishes the setting under the element's "id", "." and the setting's name, owned by the
// model, when the used names hold that name. True when there was nothing to publish, else the
// model's answer.

// "enabled": only the exact text "false" disables.
bool ParseEnabledAttribute(Core::IEnable& object, const Containers::IConstNamedAttributes& attributes, const char* prefix,
                           ISkinModel& model, ISkinModelExposure& used);
// "reverse": only the exact text "true" reverses.
bool ParseReverseAttribute(DataModel::IReverse& object, const Containers::IConstNamedAttributes& attributes,
                           const char* prefix, ISkinModel& model, ISkinModelExposure& used);
// The period under the attribute (null: "refresh_time_ms"); the published setting's default is
// the period the object had before.
bool ParseRefreshTimeAttribute(Core::IRefreshTime& object, const Containers::IConstNamedAttributes& attributes,
                               const char* attributeName, ISkinModel& model, ISkinModelExposure& used);

// "mode" of a parameter link or connection ("normal;diff") and "paused" of a recorder
// ("running;paused"): nothing is read, the setting is only published.
bool PublishModeSetting(DataModel::Objects::CCaptureParamLink& link, const Containers::IConstNamedAttributes& attributes,
                        ISkinModel& model, ISkinModelExposure& used);
bool PublishModeSetting(DataModel::Objects::CCaptureParamConnection& connection,
                        const Containers::IConstNamedAttributes& attributes, ISkinModel& model, ISkinModelExposure& used);
bool PublishPausedSetting(DataModel::Objects::CCurveFromParamOverTime& recorder,
                          const Containers::IConstNamedAttributes& attributes, ISkinModel& model, ISkinModelExposure& used);
bool PublishPausedSetting(DataModel::Objects::CCaptureSurfaceFromCurveOverTime& recorder,
                          const Containers::IConstNamedAttributes& attributes, ISkinModel& model, ISkinModelExposure& used);

// What the MODEL element does to the model it fills: disables it until it is built, gives the
// objects the host published before (those with a refresh time) the period of their own
// attribute (object name + "_refresh_time") or else the model-wide "refresh_time_ms" (-1 or
// missing changes nothing), names it after "id" and, when asked (a model without parent) and
// the skin uses "alive", publishes its enabled state as "alive". True unless the model refused
// "alive".
bool BeginModelAttributes(ISkinModel& model, const Containers::IConstNamedAttributes& attributes, ISkinModelExposure& used,
                          bool publishAlive);

} // namespace Zorvik::AppEngine
