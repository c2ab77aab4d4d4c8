#include "Zorvik/SkinEngine/CSkinModelSubObjects.h"

#include "Zorvik/Core/ICapture.h"
#include "Zorvik/CoreUtilities/CEventProviderMux.h"
#include "Zorvik/DataModel/IConstObjectInfo.h"
#include "Zorvik/DataModel/IObjectInfo.h"
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CStringInfo.h"
#include "Zorvik/DataModel/Objects/IConstAction.h"
#include "Zorvik/DataModel/Objects/IParamInfo.h"
#include "Zorvik/DataModel/TCaptureValueWrapper.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/Runtime/IClonableNamedObjectsFactory.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/SkinEngine/CSkinModelExposure.h"
#include "Zorvik/SkinEngine/CStringLength.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"

#include <cfloat>
#include <memory>

namespace Zorvik::AppEngine {

using Core::CCharString;
using DataModel::IConstObjectInfo;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CStringInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IConstStringInfo;
using DataModel::Objects::IParamInfo;
using DataModel::TCaptureValueWrapper;
using DataModel::TConstCaptureValueWrapper;

namespace {

using CConstNumber = TConstCaptureValueWrapper<IConstParamInfo, IConstParamInfo, CParamInfo, double>;
using CConstUnit = TConstCaptureValueWrapper<IConstParamInfo, IConstStringInfo, CStringInfo, const char*>;
using CConstName = TConstCaptureValueWrapper<IConstObjectInfo, IConstStringInfo, CStringInfo, const char*>;
using CLength = TConstCaptureValueWrapper<CStringLength, IConstParamInfo, CParamInfo, int>;
using CCapturing = TConstCaptureValueWrapper<Core::IConstCapture, IConstParamInfo, CParamInfo, bool>;
using CRunning = TConstCaptureValueWrapper<DataModel::Objects::IConstAction, IConstParamInfo, CParamInfo, bool>;
using CNumber = TCaptureValueWrapper<IParamInfo, IConstParamInfo, CParamInfo, double, double>;
using CUnit = TCaptureValueWrapper<IParamInfo, IConstStringInfo, CStringInfo, const char*, const char*>;
using CName = TCaptureValueWrapper<DataModel::IObjectInfo, IConstStringInfo, CStringInfo, const char*, const char*>;

CCharString Joined(const char* first, const char* second)
{
    CCharString text(first);
    text.Append(second);
    return text;
}

CParamInfo NumberInfo(int type, double min, double max, const char* name)
{
    CParamInfo info(type, min, max, 0.0);
    info.SetName(name);
    return info;
}

void SetTextInfo(CStringInfo& info, const char* name, const char* defaultText)
{
    info.SetName(name);
    info.SetDefaultValue(defaultText);
}

// Copies of a parameter's description for ".min" and ".max": the range shrunk to the bound.
CParamInfo BoundInfo(const IConstParamInfo& source, bool maximum, const char* name)
{
    CParamInfo info(source);
    const double bound = maximum ? source.GetMax() : source.GetMin();
    if (maximum)
        info.SetMin(bound);
    else
        info.SetMax(bound);
    info.SetDefaultValue(bound);
    info.SetName(name);
    return info;
}

// The same for the writable forms: the default on the bound, then any number accepted.
CParamInfo UnboundedInfo(const IConstParamInfo& source, int bound, const char* name)
{
    CParamInfo info(source);
    if (bound < 0)
        info.SetDefaultValue(source.GetMin());
    else if (bound > 0)
        info.SetDefaultValue(source.GetMax());
    info.SetMin(-DBL_MAX);
    info.SetMax(DBL_MAX);
    info.SetName(name);
    return info;
}

} // namespace

CSkinModelSubObjects::CSkinModelSubObjects(CSkinModel& model, const char* name, ISkinModelExposure* filter)
    : m_model(model), m_name(name), m_filter(filter)
{
    const auto* known = dynamic_cast<const CSkinModelExposure*>(filter);
    m_rejectsAll = known != nullptr && !known->MayHoldNamesUnder(name);
}

const CCharString& CSkinModelSubObjects::SubName(const char* suffix)
{
    // One buffer for every name tested: most are rejected, and nothing should be allocated
    // for them.
    m_scratch.Truncate(0);
    if (m_rejectsAll)
        return m_scratch;
    m_scratch.Append(m_name);
    m_scratch.Append(suffix);
    return m_scratch;
}

bool CSkinModelSubObjects::Accepts(const CCharString& name) const
{
    return !m_rejectsAll && (m_filter == nullptr || m_filter->HasName(name.GetString()));
}

// Publishes a number or text wrapper under N + suffix; on success the model owns the wrapper
// (and the extra object), and N + suffix + ".value_changed" follows.
template <class W>
static bool PublishWrapper(CSkinModel& model, const CCharString& name, W* wrapper, ISkinModelExposure* filter,
                           Core::IDestroy* extra = nullptr)
{
    const DataModel::CModelObjectBuilder& builder = model.GetObjectBuilder();
    Runtime::CDynamicObject* dynamic = nullptr;
    using Published = std::remove_pointer_t<W>;
    if constexpr (std::is_base_of_v<DataModel::Objects::ICaptureParam, Published>)
        dynamic = builder.BuildObject(static_cast<DataModel::Objects::ICaptureParam*>(wrapper), 0, 0);
    else if constexpr (std::is_base_of_v<DataModel::Objects::ICaptureString, Published>)
        dynamic = builder.BuildObject(static_cast<DataModel::Objects::ICaptureString*>(wrapper), 0, 0);
    else if constexpr (std::is_base_of_v<DataModel::Objects::IConstCaptureParam, Published>)
        dynamic = builder.BuildConstObject(static_cast<DataModel::Objects::IConstCaptureParam*>(wrapper), 0, 0);
    else
        dynamic = builder.BuildConstObject(static_cast<DataModel::Objects::IConstCaptureString*>(wrapper), 0, 0);
    if (!model.GetObjects()->AddObject(name.GetString(), dynamic, true)) {
        delete wrapper;
        delete extra;
        return false;
    }
    model.Own(wrapper);
    if (extra != nullptr)
        model.AddOwnedObject(extra);
    return CSkinModelSubObjects(model, name.GetString(), filter).ValueChanged(wrapper->GetValueChangedEvent());
}

bool CSkinModelSubObjects::ConstParamSet(IConstParamInfo& info, Core::IConstCapture& capture)
{
    const char* display = info.GetName();
    bool result = true;
    struct Bound {
        const char* suffix;
        const char* display;
        double (IConstParamInfo::*getter)() const;
        int bound;
    };
    const Bound bounds[] = {{".default", " Default", &IConstParamInfo::GetDefaultValue, 0},
                            {".min", " Min", &IConstParamInfo::GetMin, -1},
                            {".max", " Max", &IConstParamInfo::GetMax, 1}};
    for (const Bound& bound : bounds) {
        const CCharString& name = SubName(bound.suffix);
        if (!Accepts(name))
            continue;
        const CCharString shown = Joined(display, bound.display);
        auto* wrapper = new CConstNumber(&info, bound.getter, info.GetChangedEvent(), nullptr);
        if (bound.bound == 0) {
            CParamInfo description(info);
            description.SetName(shown.GetString());
            wrapper->GetDescription().CopyFrom(description);
        } else {
            wrapper->GetDescription().CopyFrom(BoundInfo(info, bound.bound > 0, shown.GetString()));
        }
        result = PublishWrapper(m_model, name, wrapper, m_filter) && result;
    }
    const CCharString& unit = SubName(".unit");
    if (Accepts(unit)) {
        auto* wrapper = new CConstUnit(&info, &IConstParamInfo::GetUnit, info.GetChangedEvent(), nullptr);
        SetTextInfo(wrapper->GetDescription(), Joined(display, " Unit").GetString(), info.GetUnit());
        result = PublishWrapper(m_model, unit, wrapper, m_filter) && result;
    }
    const CCharString& name = SubName(".name");
    if (Accepts(name)) {
        auto* wrapper = new CConstName(&info, &IConstObjectInfo::GetName, info.GetChangedEvent(), nullptr);
        SetTextInfo(wrapper->GetDescription(), Joined(display, " Name").GetString(), display);
        result = PublishWrapper(m_model, name, wrapper, m_filter) && result;
    }
    return CommonSet(info, capture) && result;
}

bool CSkinModelSubObjects::WritableParamSet(IParamInfo& info, Core::ICapture& capture)
{
    const char* display = info.GetName();
    bool result = true;
    struct Bound {
        const char* suffix;
        const char* display;
        double (IConstParamInfo::*getter)() const;
        void (IParamInfo::*setter)(double);
        int bound;
    };
    const Bound bounds[] = {{".default", " Default", &IConstParamInfo::GetDefaultValue, &IParamInfo::SetDefaultValue, 0},
                            {".min", " Min", &IConstParamInfo::GetMin, &IParamInfo::SetMin, -1},
                            {".max", " Max", &IConstParamInfo::GetMax, &IParamInfo::SetMax, 1}};
    for (const Bound& bound : bounds) {
        const CCharString& name = SubName(bound.suffix);
        if (!Accepts(name))
            continue;
        auto* wrapper = new CNumber(&info, bound.getter, bound.setter, info.GetChangedEvent(), nullptr);
        wrapper->GetDescription().CopyFrom(UnboundedInfo(info, bound.bound, Joined(display, bound.display).GetString()));
        result = PublishWrapper(m_model, name, wrapper, m_filter) && result;
    }
    const CCharString& unit = SubName(".unit");
    if (Accepts(unit)) {
        auto* wrapper = new CUnit(&info, &IConstParamInfo::GetUnit, &IParamInfo::SetUnit, info.GetChangedEvent(), nullptr);
        SetTextInfo(wrapper->GetDescription(), Joined(display, " Unit").GetString(), info.GetUnit());
        result = PublishWrapper(m_model, unit, wrapper, m_filter) && result;
    }
    const CCharString& name = SubName(".name");
    if (Accepts(name)) {
        auto* wrapper = new CName(&info, &IConstObjectInfo::GetName, &DataModel::IObjectInfo::SetName, info.GetChangedEvent(), nullptr);
        SetTextInfo(wrapper->GetDescription(), Joined(display, " Name").GetString(), display);
        result = PublishWrapper(m_model, name, wrapper, m_filter) && result;
    }
    result = Capturing(capture) && result;
    result = CaptureSet(capture) && result;
    return Meta(info) && result;
}

bool CSkinModelSubObjects::StringSet(DataModel::Objects::IConstCaptureString& text, Core::IConstCapture& capture)
{
    bool result = true;
    const CCharString& name = SubName(".length");
    if (Accepts(name)) {
        auto* length = new CStringLength(&text);
        m_model.Own(length);
        auto* wrapper = new CLength(length, &CStringLength::GetLength, text.GetValueChangedEvent(), nullptr);
        wrapper->GetDescription().CopyFrom(NumberInfo(2, 0.0, 1e16, Joined(text.GetInfo().GetName(), " Length").GetString()));
        result = PublishWrapper(m_model, name, wrapper, m_filter);
    }
    return CommonSet(text.GetInfo(), capture) && result;
}

bool CSkinModelSubObjects::CommonSet(const IConstObjectInfo& info, Core::IConstCapture& capture)
{
    const bool result = Capturing(capture);
    return Meta(info) && result;
}

bool CSkinModelSubObjects::Capturing(Core::IConstCapture& capture)
{
    const CCharString& name = SubName(".capturing");
    if (!Accepts(name))
        return true;
    auto* mux = new CoreUtilities::CEventProviderMux(capture.GetBeginCaptureEvent(), capture.GetEndCaptureEvent());
    auto* wrapper = new CCapturing(&capture, &Core::IConstCapture::IsCaptured, mux, nullptr);
    wrapper->GetDescription().CopyFrom(NumberInfo(0, 0.0, 1.0, Joined(m_name, " Capturing").GetString()));
    // The mux listens to events of the object, which the model may destroy first when it
    // clears: it is unhooked when the model disconnects, before anything is destroyed.
    if (!PublishWrapper(m_model, name, wrapper, m_filter, new CoreUtilities::TDestroyAdapter<CoreUtilities::CEventProviderMux>(mux)))
        return false;
    m_model.AddDisconnectable(mux, false);
    return true;
}

bool CSkinModelSubObjects::CaptureAction(const char* suffix, const char* displayName, Core::ICapture& capture, bool begin)
{
    const CCharString& name = SubName(suffix);
    if (!Accepts(name))
        return true;
    auto* command = new Core::TCommand<Core::ICapture, void>(&capture, begin ? &Core::ICapture::BeginCapture : &Core::ICapture::EndCapture);
    auto* action = new DataModel::Objects::CAction(command, 1);
    action->GetActionInfo().SetName(displayName);
    if (!m_model.GetObjects()->AddObject(name.GetString(), m_model.GetObjectBuilder().BuildAction(action, 0, 0), true)) {
        delete action;
        return false;
    }
    m_model.Own(action);
    return true;
}

bool CSkinModelSubObjects::CaptureSet(Core::ICapture& capture)
{
    const bool begin = CaptureAction(".BeginCapture", "Begin Capture", capture, true);
    return CaptureAction(".EndCapture", "End Capture", capture, false) && begin;
}

bool CSkinModelSubObjects::ActionSet(DataModel::Objects::IConstAction& action)
{
    bool result = true;
    const char* display = action.GetInfo().GetName();
    const CCharString& running = SubName(".running");
    if (Accepts(running)) {
        auto* wrapper = new CRunning(&action, &DataModel::Objects::IConstAction::IsRunning, action.GetRunningChangedEvent(), nullptr);
        wrapper->GetDescription().CopyFrom(NumberInfo(0, 0.0, 1.0, Joined(display, " Running").GetString()));
        result = PublishWrapper(m_model, running, wrapper, m_filter);
    }
    const CCharString& name = SubName(".name");
    if (Accepts(name)) {
        IConstObjectInfo& info = action.GetInfo();
        auto* wrapper = new CConstName(&info, &IConstObjectInfo::GetName, info.GetChangedEvent(), nullptr);
        SetTextInfo(wrapper->GetDescription(), Joined(display, " Name").GetString(), display);
        result = PublishWrapper(m_model, name, wrapper, m_filter) && result;
    }
    return Meta(action.GetInfo()) && result;
}

bool CSkinModelSubObjects::Meta(const IConstObjectInfo& info)
{
    auto* metadata = const_cast<Runtime::IClonableNamedObjectsFactory*>(info.GetMetadata());
    if (metadata == nullptr || m_rejectsAll)
        return true;
    std::unique_ptr<Containers::IConstValueIterator<const char*>> items(metadata->BuildNamesIterator());
    if (items == nullptr)
        return true;
    namespace DM = DataModel::Objects;
    bool result = true;
    for (items->MoveToBegin(); !items->IsAtEnd(); items->MoveNext()) {
        const char* item = items->GetValue();
        CCharString name = Joined(m_name, ".meta.");
        name.Append(item);
        if (!Accepts(name))
            continue;
        // Made as the first kind the metadata knows the item as; exposed with its own
        // sub-objects, and destroyed before the object whose description it came from.
        const char* n = name.GetString();
        const auto exposeAs = [&](auto* kind, auto add) {
            using I = std::remove_pointer_t<decltype(kind)>;
            auto* created = static_cast<I*>(metadata->CreateObject(item, Runtime::TInterfaceGUID<I>::Value));
            if (created == nullptr)
                return false;
            result = (m_model.*add)(n, created, m_filter, false) && result;
            m_model.OwnDependent(created);
            return true;
        };
        exposeAs(static_cast<DM::ICaptureParam*>(nullptr), &CSkinModel::AddParam) ||
            exposeAs(static_cast<DM::IConstCaptureParam*>(nullptr), &CSkinModel::AddConstParam) ||
            exposeAs(static_cast<DM::ICaptureString*>(nullptr), &CSkinModel::AddString) ||
            exposeAs(static_cast<DM::IConstCaptureString*>(nullptr), &CSkinModel::AddConstString) ||
            exposeAs(static_cast<DM::ICaptureCurve*>(nullptr), &CSkinModel::AddCurve) ||
            exposeAs(static_cast<DM::IConstCaptureCurve*>(nullptr), &CSkinModel::AddConstCurve) ||
            exposeAs(static_cast<DM::ICaptureSurface*>(nullptr), &CSkinModel::AddSurface) ||
            exposeAs(static_cast<DM::IConstCaptureSurface*>(nullptr), &CSkinModel::AddConstSurface) ||
            exposeAs(static_cast<DM::ICaptureCustomProperty*>(nullptr), &CSkinModel::AddCustomProperty) ||
            exposeAs(static_cast<DM::IConstCaptureCustomProperty*>(nullptr), &CSkinModel::AddConstCustomProperty);
    }
    return result;
}

bool CSkinModelSubObjects::ValueChanged(Core::IEventProvider* event)
{
    const CCharString& name = SubName(".value_changed");
    if (event == nullptr || !Accepts(name))
        return true;
    return m_model.AddEvent(name.GetString(), event, m_filter, false);
}

bool CSkinModelSubObjects::Info(const char* suffix, IConstParamInfo& info)
{
    const CCharString& name = SubName(suffix);
    if (!Accepts(name))
        return true;
    auto* object = new Runtime::CDynamicObject;
    object->AddInterface(new Core::TOwnership<IConstParamInfo>(&info, 0), Runtime::TInterfaceGUID<IConstParamInfo>::Value);
    return m_model.GetObjects()->AddObject(name.GetString(), object, true);
}

} // namespace Zorvik::AppEngine
