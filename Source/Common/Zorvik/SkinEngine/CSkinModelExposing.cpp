// The exposure operations of the skin model: each publishes an object under its name and the
// sub-objects a skin may name, testing every name against the filter first.
#include "Zorvik/SkinEngine/CSkinModel.h"

#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/Core/IRefreshTime.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/DataModel/ICollection.h"
#include "Zorvik/DataModel/IObjectsGroup.h"
#include "Zorvik/DataModel/IProxyValueUpdate.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/IConstAction.h"
#include "Zorvik/DataModel/Objects/IConstCurveInfo.h"
#include "Zorvik/DataModel/Objects/IConstSurfaceInfo.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/SkinEngine/CSkinModelSubObjects.h"

namespace Zorvik::AppEngine {

namespace DM = DataModel::Objects;

namespace {

// ".info" of parameters, the axes of curves and surfaces; a failed axis stops the others.
bool Descriptions(CSkinModelSubObjects& subs, DM::IConstParamInfo& info) { return subs.Info(".info", info); }
bool Descriptions(CSkinModelSubObjects& subs, DM::IConstCurveInfo& info)
{
    return subs.Info(".x_info", info.GetXInfo()) && subs.Info(".y_info", info.GetYInfo());
}
bool Descriptions(CSkinModelSubObjects& subs, DM::IConstSurfaceInfo& info)
{
    return subs.Info(".x_info", info.GetXInfo()) && subs.Info(".y_info", info.GetYInfo()) &&
           subs.Info(".z_info", info.GetZInfo());
}
bool Descriptions(CSkinModelSubObjects&, DM::IConstStringInfo&) { return true; }
bool Descriptions(CSkinModelSubObjects&, DM::IConstCustomPropertyInfo&) { return true; }

// The read-only sub-object sets of each kind.
bool ConstSubObjects(CSkinModelSubObjects& subs, DM::IConstCaptureParam& object)
{
    return subs.ConstParamSet(object.GetInfo(), object);
}
bool ConstSubObjects(CSkinModelSubObjects& subs, DM::IConstCaptureString& object) { return subs.StringSet(object, object); }
template <class IConst> bool ConstSubObjects(CSkinModelSubObjects& subs, IConst& object)
{
    return subs.CommonSet(object.GetInfo(), object);
}

Runtime::CDynamicObject* Build(const DataModel::CModelObjectBuilder& builder, DM::ICaptureParam* object) { return builder.BuildObject(object, 0, 0); }
Runtime::CDynamicObject* Build(const DataModel::CModelObjectBuilder& builder, DM::ICaptureString* object) { return builder.BuildObject(object, 0, 0); }
Runtime::CDynamicObject* Build(const DataModel::CModelObjectBuilder& builder, DM::ICaptureCurve* object) { return builder.BuildObject(object, 0, 0); }
Runtime::CDynamicObject* Build(const DataModel::CModelObjectBuilder& builder, DM::ICaptureSurface* object) { return builder.BuildObject(object, 0, 0); }
Runtime::CDynamicObject* Build(const DataModel::CModelObjectBuilder& builder, DM::ICaptureCustomProperty* object) { return builder.BuildObject(object, 0, 0); }
template <class IConst> Runtime::CDynamicObject* Build(const DataModel::CModelObjectBuilder& builder, IConst* object)
{
    return builder.BuildConstObject(object, 0, 0);
}

} // namespace

bool CSkinModel::Expose(const char* name, Filter filter, bool owned, const CExposure& exposure)
{
    const bool accepted = Accepts(filter, name);
    bool result = true;
    if (accepted)
        result = m_objects.AddObject(name, exposure.build(), true);
    if (result && exposure.descriptions)
        result = exposure.descriptions();
    if (owned)
        exposure.own();
    if (!result)
        return false;
    if (accepted && exposure.accepted)
        exposure.accepted();
    return exposure.subObjects() && result;
}

// IConst is the read-only capture interface of the kind, I the interface handed over (the
// read-only or the writable one, or a proxy or wrapper of them).
template <class IConst, class I>
bool CSkinModel::ExposeCapture(const char* name, I* object, Filter filter, bool owned, Core::IRefreshTime* refresh,
                               DataModel::IProxyValueUpdate* proxy, Core::IDisconnect* connection)
{
    using Info = std::remove_cvref_t<decltype(std::declval<IConst&>().GetInfo())>;
    using IWritable = DataModel::TICaptureObject<typename DataModel::TCaptureKind<Info>::Value, Info>;
    constexpr bool writable = std::is_base_of_v<IWritable, I>;
    using IPublished = std::conditional_t<writable, IWritable, IConst>;
    IPublished* published = object;
    CExposure exposure;
    exposure.build = [&]() {
        Runtime::CDynamicObject* dynamic = Build(m_builder, published);
        if (refresh != nullptr)
            dynamic->AddRefreshTime(refresh, false);
        return dynamic;
    };
    exposure.own = [&]() { Own(object); };
    CSkinModelSubObjects subs(*this, name, filter);
    exposure.descriptions = [&]() { return Descriptions(subs, published->GetInfo()); };
    exposure.subObjects = [&]() {
        bool result = ConstSubObjects(subs, *static_cast<IConst*>(published));
        if constexpr (writable)
            result = subs.CaptureSet(*published) && result;
        return subs.ValueChanged(published->GetValueChangedEvent()) && result;
    };
    if (proxy != nullptr && refresh != nullptr)
        exposure.accepted = [&]() { m_proxies.push_back(proxy); };
    const bool result = Expose(name, filter, owned, exposure);
    if (result && Accepts(filter, name)) {
        if (proxy != nullptr && refresh == nullptr)
            m_proxies.push_back(proxy);
        if (connection != nullptr)
            m_disconnectables.push_back(connection);
    }
    return result;
}

bool CSkinModel::AddCaptureParam(const char* name, DM::CCaptureParam* object, Filter filter, bool owned)
{
    CExposure exposure;
    CSkinModelSubObjects subs(*this, name, filter);
    exposure.build = [&]() { return m_builder.BuildObject(static_cast<DM::ICaptureParam*>(object), 0, 0); };
    exposure.own = [&]() { Own(object); };
    exposure.descriptions = [&]() { return subs.Info(".info", object->GetWritableInfo()); };
    exposure.subObjects = [&]() {
        const bool result = subs.WritableParamSet(object->GetWritableInfo(), *object);
        return subs.ValueChanged(object->GetValueChangedEvent()) && result;
    };
    return Expose(name, filter, owned, exposure);
}

#define ZORVIK_CAPTURE_EXPOSURES(Kind, IConst, IWritable)                                                                \
    bool CSkinModel::Add##Kind(const char* name, IWritable* object, Filter filter, bool owned)                         \
    {                                                                                                                  \
        return ExposeCapture<IConst>(name, object, filter, owned, nullptr, nullptr, nullptr);                          \
    }                                                                                                                  \
    bool CSkinModel::Add##Kind##Proxy(const char* name, TProxy<IConst, IWritable>* object, Filter filter, bool owned)  \
    {                                                                                                                  \
        return ExposeCapture<IConst>(name, static_cast<IWritable*>(object), filter, owned, nullptr, object, nullptr); \
    }                                                                                                                  \
    bool CSkinModel::Add##Kind##TimerProxy(const char* name, TTimerProxy<IConst, IWritable>* object, Filter filter,    \
                                           bool owned)                                                                 \
    {                                                                                                                  \
        return ExposeCapture<IConst>(name, static_cast<IWritable*>(object), filter, owned, object, object, nullptr);   \
    }                                                                                                                  \
    bool CSkinModel::AddConst##Kind(const char* name, IConst* object, Filter filter, bool owned)                       \
    {                                                                                                                  \
        return ExposeCapture<IConst>(name, object, filter, owned, nullptr, nullptr, nullptr);                          \
    }                                                                                                                  \
    bool CSkinModel::AddConst##Kind##Proxy(const char* name, TConstProxy<IConst>* object, Filter filter, bool owned)   \
    {                                                                                                                  \
        return ExposeCapture<IConst>(name, static_cast<IConst*>(object), filter, owned, nullptr, object, nullptr);     \
    }                                                                                                                  \
    bool CSkinModel::AddConst##Kind##TimerProxy(const char* name, TConstTimerProxy<IConst>* object, Filter filter,     \
                                                bool owned)                                                            \
    {                                                                                                                  \
        return ExposeCapture<IConst>(name, static_cast<IConst*>(object), filter, owned, object, object, nullptr);      \
    }

ZORVIK_CAPTURE_EXPOSURES(Param, DM::IConstCaptureParam, DM::ICaptureParam)
ZORVIK_CAPTURE_EXPOSURES(Curve, DM::IConstCaptureCurve, DM::ICaptureCurve)
ZORVIK_CAPTURE_EXPOSURES(String, DM::IConstCaptureString, DM::ICaptureString)
ZORVIK_CAPTURE_EXPOSURES(Surface, DM::IConstCaptureSurface, DM::ICaptureSurface)
ZORVIK_CAPTURE_EXPOSURES(CustomProperty, DM::IConstCaptureCustomProperty, DM::ICaptureCustomProperty)

#undef ZORVIK_CAPTURE_EXPOSURES

bool CSkinModel::AddConnectedParam(const char* name, TConnected<double, IConstParamInfo>* object, Filter filter, bool owned)
{
    return ExposeCapture<DM::IConstCaptureParam>(name, static_cast<DM::ICaptureParam*>(object), filter, owned, nullptr, nullptr, object);
}

bool CSkinModel::AddConnectedConstParam(const char* name, TConstConnected<double, IConstParamInfo>* object, Filter filter,
                                        bool owned)
{
    return ExposeCapture<DM::IConstCaptureParam>(name, static_cast<DM::IConstCaptureParam*>(object), filter, owned, nullptr, nullptr,
                                                 object);
}

bool CSkinModel::AddConnectedConstCurve(const char* name, TConstConnected<const Math::IFunction&, IConstCurveInfo>* object,
                                        Filter filter, bool owned)
{
    return ExposeCapture<DM::IConstCaptureCurve>(name, static_cast<DM::IConstCaptureCurve*>(object), filter, owned, nullptr, nullptr,
                                                 object);
}

bool CSkinModel::AddConnectedString(const char* name, TConnected<const char*, IConstStringInfo>* object, Filter filter,
                                    bool owned)
{
    return ExposeCapture<DM::IConstCaptureString>(name, static_cast<DM::ICaptureString*>(object), filter, owned, nullptr, nullptr,
                                                  object);
}

bool CSkinModel::AddConnectedConstString(const char* name, TConstConnected<const char*, IConstStringInfo>* object,
                                         Filter filter, bool owned)
{
    return ExposeCapture<DM::IConstCaptureString>(name, static_cast<DM::IConstCaptureString*>(object), filter, owned, nullptr,
                                                  nullptr, object);
}

bool CSkinModel::AddConnectedConstSurface(const char* name,
                                          TConstConnected<const Math::IBinaryFunction&, IConstSurfaceInfo>* object,
                                          Filter filter, bool owned)
{
    return ExposeCapture<DM::IConstCaptureSurface>(name, static_cast<DM::IConstCaptureSurface*>(object), filter, owned, nullptr,
                                                   nullptr, object);
}

bool CSkinModel::AddAction(const char* name, DM::IConstAction* object, Filter filter, bool owned)
{
    CExposure exposure;
    CSkinModelSubObjects subs(*this, name, filter);
    exposure.build = [&]() { return m_builder.BuildAction(object, 0, 0); };
    exposure.own = [&]() { Own(object); };
    exposure.subObjects = [&]() { return subs.ActionSet(*object); };
    return Expose(name, filter, owned, exposure);
}

bool CSkinModel::AddConnectedAction(const char* name, DM::IConstAction* object, Filter filter, bool owned)
{
    auto* connection = dynamic_cast<Core::IDisconnect*>(object);
    const bool result = AddAction(name, object, filter, owned);
    if (result && connection != nullptr && Accepts(filter, name))
        m_disconnectables.push_back(connection);
    return result;
}

// Collections have no sub-objects; they are disconnected with the model.
template <class C>
bool CSkinModel::ExposeCollection(const char* name, C* object, Filter filter, bool owned)
{
    CExposure exposure;
    exposure.build = [&]() {
        if constexpr (std::is_same_v<C, DataModel::ICollection>)
            return m_builder.BuildCollection(object, 0, 0);
        else
            return m_builder.BuildConstCollection(object, 0, 0);
    };
    exposure.own = [&]() { Own(object); };
    exposure.subObjects = []() { return true; };
    const bool result = Expose(name, filter, owned, exposure);
    if (result && Accepts(filter, name))
        m_disconnectables.push_back(object);
    return result;
}

bool CSkinModel::AddConnectedConstCollection(const char* name, DataModel::IConstCollection* object, Filter filter, bool owned)
{
    return ExposeCollection(name, object, filter, owned);
}

bool CSkinModel::AddConnectedCollection(const char* name, DataModel::ICollection* object, Filter filter, bool owned)
{
    return ExposeCollection(name, object, filter, owned);
}

bool CSkinModel::AddEvent(const char* name, Core::IEventProvider* object, Filter, bool owned)
{
    auto* dynamic = new Runtime::CDynamicObject;
    dynamic->AddInterface(new Core::TOwnership<Core::IEventProvider>(object, owned ? 1 : 0),
                          Runtime::TInterfaceGUID<Core::IEventProvider>::Value);
    return m_objects.AddObject(name, dynamic, true);
}

bool CSkinModel::AddConnectedObjectsGroup(const char* name, DataModel::IObjectsGroup* object, Filter filter, bool owned)
{
    CExposure exposure;
    CSkinModelSubObjects subs(*this, name, filter);
    exposure.build = [&]() { return m_builder.BuildObjectsGroup(object, 0, 0); };
    exposure.own = [&]() { Own(object); };
    exposure.subObjects = [&]() {
        bool result = subs.CommonSet(object->GetInfo(), *object);
        result = subs.CaptureSet(*object) && result;
        return subs.ValueChanged(object->GetValueChangedEvent()) && result;
    };
    const bool result = Expose(name, filter, owned, exposure);
    if (result && Accepts(filter, name))
        m_disconnectables.push_back(object);
    return result;
}

bool CSkinModel::AddConnectedConstObjectsGroup(const char* name, DataModel::IConstObjectsGroup* object, Filter filter,
                                               bool owned)
{
    auto* connection = dynamic_cast<Core::IDisconnect*>(object);
    CExposure exposure;
    CSkinModelSubObjects subs(*this, name, filter);
    exposure.build = [&]() { return m_builder.BuildConstObjectsGroup(object, 0, 0); };
    exposure.own = [&]() { Own(object); };
    exposure.subObjects = [&]() {
        const bool result = subs.CommonSet(object->GetInfo(), *object);
        return subs.ValueChanged(object->GetValueChangedEvent()) && result;
    };
    const bool result = Expose(name, filter, owned, exposure);
    if (result && connection != nullptr && Accepts(filter, name))
        m_disconnectables.push_back(connection);
    return result;
}

} // namespace Zorvik::AppEngine
