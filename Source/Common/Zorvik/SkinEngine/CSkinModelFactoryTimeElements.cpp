// The MODEL elements that run on the model's timers: TIMER, the two recorders and
// PARAM_ANIMATOR.
#include "Zorvik/SkinEngine/CSkinModelFactory.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/Objects/CCaptureParamAnimation.h"
#include "Zorvik/DataModel/Objects/CCaptureSurfaceFromCurveOverTime.h"
#include "Zorvik/DataModel/Objects/CCurveFromParamOverTime.h"
#include "Zorvik/SkinEngine/AddOwnedObject.h"
#include "Zorvik/SkinEngine/CAppEngineTimer.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/ModelSettingSteps.h"
#include "Zorvik/SkinEngine/ObjectDescriptionAttributes.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/TConnectCommand.h"
#include "Zorvik/SkinEngine/ModelElementSteps.h"

namespace Zorvik::AppEngine {

namespace {

namespace DM = DataModel::Objects;

const char* TextOr(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    const char* text = attributes.GetAttribute(name);
    return text != nullptr ? text : "";
}

// A curve of a parameter's history, or a surface of a curve's: both publish alike.
template <class Recorder, class ISource>
bool CreateRecorder(CSkinModelFactory& factory, const Containers::IConstNamedAttributes& attributes, const char* emptyIdMessage,
                    const char* sourceAttribute)
{
    bool failed = false;
    const char* id = UsedElementId(factory, attributes, emptyIdMessage, failed);
    if (id == nullptr)
        return !failed;
    ISkinModel& model = *factory.GetModel();
    ISkinModelExposure& used = *factory.GetUsedObjects();
    auto* recorder = new Recorder(nullptr, model.GetTimerProvider());
    recorder->SetDuration(ReadIntAttribute(attributes, "duration_ms", 5000));
    const bool refreshed = ParseRefreshTimeAttribute(*recorder, attributes, nullptr, model, used);
    recorder->GetWritableInfo().SetComment(TextOr(attributes, "comment"));
    recorder->GetWritableInfo().SetName(TextOr(attributes, "name"));
    recorder->SetPaused(IsAttributeEqual(attributes, "paused", "true"));
    bool published = false;
    if constexpr (std::is_same_v<ISource, DM::IConstCaptureParam>)
        published = model.AddConnectedConstCurve(id, recorder, &used, true);
    else
        published = model.AddConnectedConstSurface(id, recorder, &used, true);
    if (!published)
        return false;
    factory.ApplyPersistenceFlags(id, attributes);
    // Queued also without a source id: the build then reports the empty one.
    factory.AddLinkCommand(new TConnectCommand<Recorder, ISource>(factory.GetObjectsDictionary(), recorder, &Recorder::SetSource,
                                                                  TextOr(attributes, sourceAttribute)));
    if (!refreshed)
        return false;
    return PublishPausedSetting(*recorder, attributes, model, used);
}

} // namespace

bool CSkinModelFactory::CreateCurveFromParamOverTime(const Attributes& attributes)
{
    return CreateRecorder<DM::CCurveFromParamOverTime, DM::IConstCaptureParam>(
        *this, attributes, "Cannot create curve, id field is empty.", "param_id");
}

bool CSkinModelFactory::CreateSurfaceFromCurveOverTime(const Attributes& attributes)
{
    return CreateRecorder<DM::CCaptureSurfaceFromCurveOverTime, DM::IConstCaptureCurve>(*this, attributes, nullptr,
                                                                                        "curve_id");
}

bool CSkinModelFactory::CreateParamAnimator(const Attributes& attributes)
{
    const char* paramId = attributes.GetAttribute("param_id");
    bool failed = paramId == nullptr || *paramId == '\0';
    const char* message = "Cannot create parameter animator, id or param_id field is empty.";
    if (failed) {
        LogMessage(Core::kMessageError, message);
        return false;
    }
    const char* id = UsedElementId(*this, attributes, message, failed);
    if (id == nullptr)
        return !failed;
    ISkinModel& model = *GetModel();
    ISkinModelExposure& used = *GetUsedObjects();
    auto* animation = new DM::CCaptureParamAnimation(model.GetTimerProvider());
    ParseObjectInfoAttributes(WritableParamInfo(animation->GetInfo()), attributes, nullptr, GetMessageLog());
    if (!model.AddConnectedParam(id, animation, &used, true))
        return false;
    ApplyPersistenceFlags(id, attributes);
    // Owned already: registered only to pause while the model is disabled.
    model.AddPausable(animation, false);
    AddLinkCommand(new TConnectCommand<DM::CCaptureParamAnimation, DM::ICaptureParam>(
        GetObjectsDictionary(), animation, &DM::CCaptureParamAnimation::Connect, paramId));
    const bool refreshed = ParseRefreshTimeAttribute(*animation, attributes, nullptr, model, used);
    const bool enabled = ParseEnabledAttribute(*animation, attributes, nullptr, model, used);
    const int duration = ReadIntAttribute(attributes, "duration_ms", -1);
    if (duration != -1)
        animation->SetDuration(duration);
    return refreshed && enabled;
}

// Built whether or not the skin names it; its ".elapsed" event is always there.
bool CSkinModelFactory::CreateTimer(const Attributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    if (id == nullptr || *id == '\0') {
        LogMessage(Core::kMessageError, "Cannot create timer, id field is empty.");
        return false;
    }
    ISkinModel& model = *GetModel();
    ISkinModelExposure& used = *GetUsedObjects();
    auto* timer = new CAppEngineTimer(model.GetTimerProvider());
    ParseEnabledAttribute(*timer, attributes, nullptr, model, used);
    ParseRefreshTimeAttribute(*timer, attributes, nullptr, model, used);
    model.AddEvent((std::string(id) + ".elapsed").c_str(), timer->GetElapsedEvent(), &used, false);
    AddOwnedObject(model, timer);
    return true;
}

} // namespace Zorvik::AppEngine
