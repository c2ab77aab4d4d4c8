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
// The && makes the order matter: if .x_info fails, .y_info is never tried, and the false result
// stops Expose before it reaches the sub-object sets.
bool Descriptions(CSkinModelSubObjects& subs, DM::IConstCurveInfo& info)
{
    return subs.Info(".x_info", info.GetXInfo()) && subs.Info(".y_info", info.GetYInfo());
}
bool Descriptions(CSkinModelSubObjects& subs, DM::IConstSurfaceInfo& info)
{
    return subs.Info(".x_info", info.GetXInfo()) && subs.Info(".y_info", info.GetYInfo()) &&
           subs.Info(".z_info", info.GetZInfo());
}
// Strings and custom properties have nothing to publish in this step. The answer must be true,
// because Expose takes false as a failure and would leave before the sub-objects.
bool Descriptions(CSkinModelSubObjects&, DM::IConstStringInfo&) { return true; }
bool Descriptions(CSkinModelSubObjects&, DM::IConstCustomPropertyInfo&) { return true; }

// The read-only sub-object sets of each kind.
bool ConstSubObjects(CSkinModelSubObjects& subs, DM::IConstCaptureParam& object)
{
    return subs.ConstParamSet(object.GetInfo(), object);
}
bool ConstSubObjects(CSkinModelSubObjects& subs, DM::IConstCaptureString& object) { return subs.StringSet(object, object); }
// Serves curves, surfaces and custom properties. A class derived from IConstCaptureParam or
// IConstCaptureString would land here too, since the template matches it exactly, so ExposeCapture
// casts to IConst before calling.
template <class IConst> bool ConstSubObjects(CSkinModelSubObjects& subs, IConst& object)
{
    return subs.CommonSet(object.GetInfo(), object);
}

// The choice between BuildObject and BuildConstObject rests on the static pointer type. A pointer
// to exactly one of these five interfaces takes its plain function; a pointer to a class derived
// from one matches the template better and would be built as a const object. Callers must
// therefore pass the interface pointer itself.
Runtime::CDynamicObject* Build(const DataModel::CModelObjectBuilder& builder, DM::ICaptureParam* object) { return builder.BuildObject(object, 0, 0); }
Runtime::CDynamicObject* Build(const DataModel::CModelObjectBuilder& builder, DM::ICaptureString* object) { return builder.BuildObject(object, 0, 0); }
Runtime::CDynamicObject* Build(const DataModel::CModelObjectBuilder& builder, DM::ICaptureCurve* object) { return builder.BuildObject(object, 0, 0); }
Runtime::CDynamicObject* Build(const DataModel::CModelObjectBuilder& builder, DM::ICaptureSurface* object) { return builder.BuildObject(object, 0, 0); }
Runtime::CDynamicObject* Build(const DataModel::CModelObjectBuilder& builder, DM::ICaptureCustomProperty* object) { return builder.BuildObject(object, 0, 0); }
template <class IConst> Runtime::CDynamicObject* Build(const DataModel::CModelObjectBuilder& builder, IConst* object)
{
    return builder.BuildConstObject(object, 0, 0);
}

// Empty steps for kinds that lack them. The first two answer true so that Expose carries on; false
// would turn each exposure that uses them into a failure.
const auto kNoDescriptions = []() { return true; };
const auto kNoSubObjects = []() { return true; };
const auto kNothingToRegister = []() {};

} // namespace

// Runs its steps in a fixed order: publish, descriptions, ownership, registration, sub-objects. A
// refused name is not an error: build and accepted are skipped, while descriptions and subObjects
// still run. With the name refused and owned true, result stays true, own() runs and the return
// value is that of subObjects(). True therefore does not prove that the name was published, and
// callers that record something afterwards must ask Accepts again.
template <class Build, class OwnObject, class Descriptions, class SubObjects, class Accepted>
bool CSkinModel::Expose(const char* name, Filter filter, bool owned, Build build, OwnObject own, Descriptions descriptions,
                        SubObjects subObjects, Accepted accepted)
{
    const bool isAccepted = Accepts(filter, name);
    bool result = true;
    // No dynamic object is built for a refused name. If AddObject fails, the descriptions are
    // skipped as well.
    if (isAccepted)
        result = m_objects.AddObject(name, build(), true);
    if (result)
        result = descriptions();
    // Stands before the failure exit, so an owned object reaches own() even when publishing or a
    // description failed; the caller must not free it after a false return.
    if (owned)
        own();
    if (!result)
        return false;
    // Runs before subObjects(), so what it registers stays registered even if a sub-object fails
    // afterwards.
    if (isAccepted)
        accepted();
    return subObjects() && result;
}

// IConst is the read-only capture interface of the kind, I the interface handed over (the
// read-only or the writable one, or a proxy or wrapper of them).
template <class IConst, class I>
bool CSkinModel::ExposeCapture(const char* name, I* object, Filter filter, bool owned, Core::IRefreshTime* refresh,
                               DataModel::IProxyValueUpdate* proxy, Core::IDisconnect* connection)
{
    using Info = std::remove_cvref_t<decltype(std::declval<IConst&>().GetInfo())>;
    using IWritable = DataModel::TICaptureObject<typename DataModel::TCaptureKind<Info>::Value, Info>;
    // Decided by the static type of I, not by what the object could do. A writable object handed
    // over through its read-only interface is published as IConst: it is built as a const object
    // and gets no CaptureSet.
    constexpr bool writable = std::is_base_of_v<IWritable, I>;
    using IPublished = std::conditional_t<writable, IWritable, IConst>;
    IPublished* published = object;
    CSkinModelSubObjects subs(*this, name, filter);
    // Expose calls this only for an accepted name, so the refresh time is attached only then, and
    // before AddObject receives the dynamic object.
    const auto build = [&]() {
        Runtime::CDynamicObject* dynamic = Build(m_builder, published);
        if (refresh != nullptr)
            dynamic->AddRefreshTime(refresh, false);
        return dynamic;
    };
    const auto subObjects = [&]() {
        // Each set is called before && looks at the earlier result, so one failing set does not
        // keep the next from being tried, unlike the axes in Descriptions. If ConstSubObjects
        // fails and the rest succeed, the writable set and the event are still exposed, and false
        // is returned.
        bool result = ConstSubObjects(subs, *static_cast<IConst*>(published));
        if constexpr (writable)
            result = subs.CaptureSet(*published) && result;
        return subs.ValueChanged(published->GetValueChangedEvent()) && result;
    };
    // Timer proxies are registered as soon as they are published.
    const auto accepted = [&]() {
        // The two pointers tell the kinds apart: both set means a timer proxy, proxy alone a plain
        // proxy, and neither an object that needs no updating through m_proxies.
        if (proxy != nullptr && refresh != nullptr)
            m_proxies.push_back(proxy);
    };
    const bool result = Expose(
        name, filter, owned, build, [&]() { Own(object); },
        [&]() { return Descriptions(subs, published->GetInfo()); }, subObjects, accepted);
    // Accepts is asked again because Expose also returns true for a refused name. Plain proxies
    // are listed only once the sub-objects have succeeded too. A timer proxy is already in
    // m_proxies by then, and the refresh test keeps it from being listed twice.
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
    // Works on the concrete class to reach GetWritableInfo(), so .info and the parameter set
    // receive the writable description, where ExposeCapture passes on what GetInfo() returns.
    CSkinModelSubObjects subs(*this, name, filter);
    return Expose(
        name, filter, owned, [&]() { return m_builder.BuildObject(static_cast<DM::ICaptureParam*>(object), 0, 0); },
        [&]() { Own(object); }, [&]() { return subs.Info(".info", object->GetWritableInfo()); },
        [&]() {
            const bool result = subs.WritableParamSet(object->GetWritableInfo(), *object);
            return subs.ValueChanged(object->GetValueChangedEvent()) && result;
        },
        kNothingToRegister);
}

// Generates six methods for a kind: plain, proxy and timer proxy, each writable and read-only. For
// Param these run from AddParam to AddConstParamTimerProxy. The cast to the interface fixes I, and
// with it whether the object is published as writable. A timer proxy is passed twice more, as
// refresh time and as proxy; a plain proxy only as proxy.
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
    // The object goes in twice: as the interface to publish and as the connection. The connection
    // is recorded in m_disconnectables only if the exposure succeeded and the filter accepts the
    // name.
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
    // Handed over as writable, so the string gets CaptureSet on top of StringSet; the const
    // variant below gets StringSet and the value-changed event only.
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
    CSkinModelSubObjects subs(*this, name, filter);
    return Expose(
        name, filter, owned, [&]() { return m_builder.BuildAction(object, 0, 0); }, [&]() { Own(object); },
        kNoDescriptions, [&]() { return subs.ActionSet(*object); }, kNothingToRegister);
}

bool CSkinModel::AddConnectedAction(const char* name, DM::IConstAction* object, Filter filter, bool owned)
{
    // IConstAction does not promise IDisconnect, so the object is asked at run time. An action
    // without it gives null here and is exposed just as AddAction would do it, with nothing to
    // disconnect later.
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
    // The test is for exactly ICollection; a class derived from it would be built as a const
    // collection, so callers pass the interface type. With if constexpr each instantiation keeps
    // one return, which lets the lambda's return type be deduced.
    const auto build = [&]() {
        if constexpr (std::is_same_v<C, DataModel::ICollection>)
            return m_builder.BuildCollection(object, 0, 0);
        else
            return m_builder.BuildConstCollection(object, 0, 0);
    };
    const bool result =
        Expose(name, filter, owned, build, [&]() { Own(object); }, kNoDescriptions, kNoSubObjects, kNothingToRegister);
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
    // Ownership does not go through Own() here: the flag, 1 or 0, is stored in the wrapper that
    // the dynamic object holds. The wrapper is registered under the identifier of IEventProvider,
    // the interface it is to be found by.
    dynamic->AddInterface(new Core::TOwnership<Core::IEventProvider>(object, owned ? 1 : 0),
                          Runtime::TInterfaceGUID<Core::IEventProvider>::Value);
    return m_objects.AddObject(name, dynamic, true);
}

bool CSkinModel::AddConnectedObjectsGroup(const char* name, DataModel::IObjectsGroup* object, Filter filter, bool owned)
{
    CSkinModelSubObjects subs(*this, name, filter);
    const bool result = Expose(
        name, filter, owned, [&]() { return m_builder.BuildObjectsGroup(object, 0, 0); }, [&]() { Own(object); },
        kNoDescriptions,
        [&]() {
            // Each set is called before the earlier result is tested, so a failing CommonSet still
            // leaves CaptureSet and the event to be tried.
            bool exposed = subs.CommonSet(object->GetInfo(), *object);
            exposed = subs.CaptureSet(*object) && exposed;
            return subs.ValueChanged(object->GetValueChangedEvent()) && exposed;
        },
        kNothingToRegister);
    // A group the model owns is disconnected with the model even when its name was refused: its
    // members, which links may give it afterwards, are objects the model frees before the objects
    // it owns, and the group must let them go while they live.
    if ((result && Accepts(filter, name)) || owned)
        m_disconnectables.push_back(object);
    return result;
}

bool CSkinModel::AddConnectedConstObjectsGroup(const char* name, DataModel::IConstObjectsGroup* object, Filter filter,
                                               bool owned)
{
    // Unlike the writable group, which converts to IDisconnect directly, a const group has to be
    // asked at run time, and null means there is nothing to record.
    auto* connection = dynamic_cast<Core::IDisconnect*>(object);
    CSkinModelSubObjects subs(*this, name, filter);
    const bool result = Expose(
        name, filter, owned, [&]() { return m_builder.BuildConstObjectsGroup(object, 0, 0); }, [&]() { Own(object); },
        kNoDescriptions,
        [&]() {
            const bool exposed = subs.CommonSet(object->GetInfo(), *object);
            return subs.ValueChanged(object->GetValueChangedEvent()) && exposed;
        },
        kNothingToRegister);
    // An owned group is recorded whatever the outcome, as in the writable case: Expose has passed
    // it to Own() even when it returns false. A group that is not owned is recorded only if it was
    // published under an accepted name and its sub-objects succeeded.
    if (connection != nullptr && ((result && Accepts(filter, name)) || owned))
        m_disconnectables.push_back(connection);
    return result;
}

} // namespace Zorvik::AppEngine
