/*
 * Sets the contract for a skin's data model: objects go in by name through a family of Add
 * operations, one for each kind of object and way of connecting it, and come out through
 * dictionaries. State objects and script objects have dictionaries of their own beside the general
 * one, and the state ones are what StoreState and RestoreState work on. Links and disconnectable
 * objects are handed over without a name, since the model only has to manage them. The one
 * operation with a body, RemoveObjectsOf, is built on GetObjects and RemoveObject, so it holds for
 * any implementation.
 */
#pragma once

#include "Zorvik/Core/IEnable.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/TIConstCaptureObjectTimerProxy.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/DataModel/AppEngine/IConstAppObjectsDictionary.h"

#include <memory>

// Interfaces only: the plug-in model includes this header and links no skin code.

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::Core {
class IDestroy;
class IDisconnect;
class IEventProvider;
} // namespace Zorvik::Core

namespace Zorvik::DataModel {
class ICollection;
class IConstCollection;
class IConstObjectsGroup;
class IDisconnectAndPause;
class IObjectsGroup;
} // namespace Zorvik::DataModel

namespace Zorvik::DataModel::Objects {
class CCaptureParam;
class IConstAction;
class ICustomPropertyInitFactory;
} // namespace Zorvik::DataModel::Objects

namespace Zorvik::Runtime {
class IDynamicObject;
}

namespace Zorvik::System {
class IThreadInvoker;
class ITimerProvider;
} // namespace Zorvik::System

namespace Zorvik::AppEngine {

class CModelState;
// Only declared here, so code that calls through the writable dictionary has to include its header
// itself; the read side is included in full because RemoveObjectsOf uses it.
class IAppObjectsDictionary;
class IAppScriptEngine;
class IAppScriptEngineFactory;
class IConstAppObjectsDictionary;
// Passed around by pointer only, as the name filter, so this header needs no definition of it.
class ISkinModelExposure;

// The data model of one loaded skin: every named object with the bookkeeping that keeps them
// alive, connected, paused, persisted and observed. Exposure operations publish an object and
// the sub-objects a skin may name ("gain.default", "gain.value_changed"); every name is tested
// against the filter (null: everything) before anything is built for it. An owned object is the
// model's whatever the result.
class ISkinModel : public virtual Serialization::ISerializable, public virtual Core::IEnable {
public:
    // The Const aliases take the read interface alone, the others the read and the writable one,
    // as in TProxy<IConstCaptureParam, ICaptureParam>.
    template <class IConst> using TConstProxy = DataModel::TIConstCaptureObjectProxy<IConst>;
    template <class IConst, class IObject> using TProxy = DataModel::TICaptureObjectProxy<IConst, IObject>;
    template <class IConst> using TConstTimerProxy = DataModel::TIConstCaptureObjectTimerProxy<IConst>;
    template <class IConst, class IObject> using TTimerProxy = DataModel::TICaptureObjectTimerProxy<IConst, IObject>;
    // The first argument is the type the value is passed as, the second the description: double
    // with IConstParamInfo for a parameter, const char* with IConstStringInfo for a string.
    template <class V, class I> using TConnected = DataModel::TICaptureObjectWrapper<V, I>;
    template <class V, class I> using TConstConnected = DataModel::TIConstCaptureObjectWrapper<V, I>;

    using ICaptureParam = DataModel::Objects::ICaptureParam;
    using IConstCaptureParam = DataModel::Objects::IConstCaptureParam;
    using ICaptureCurve = DataModel::Objects::ICaptureCurve;
    using IConstCaptureCurve = DataModel::Objects::IConstCaptureCurve;
    using ICaptureString = DataModel::Objects::ICaptureString;
    using IConstCaptureString = DataModel::Objects::IConstCaptureString;
    using ICaptureSurface = DataModel::Objects::ICaptureSurface;
    using IConstCaptureSurface = DataModel::Objects::IConstCaptureSurface;
    using ICaptureCustomProperty = DataModel::Objects::ICaptureCustomProperty;
    using IConstCaptureCustomProperty = DataModel::Objects::IConstCaptureCustomProperty;
    using IConstParamInfo = DataModel::Objects::IConstParamInfo;
    using IConstCurveInfo = DataModel::Objects::IConstCurveInfo;
    using IConstStringInfo = DataModel::Objects::IConstStringInfo;
    using IConstSurfaceInfo = DataModel::Objects::IConstSurfaceInfo;
    using IConstCustomPropertyInfo = DataModel::Objects::IConstCustomPropertyInfo;
    using IDynamicPropertyValue = DataModel::Objects::IDynamicPropertyValue;
    using Filter = ISkinModelExposure*;

    virtual const char* GetName() const = 0;
    virtual void SetName(const char* name) = 0;
    virtual System::ITimerProvider* GetTimerProvider() = 0;
    virtual System::IThreadInvoker* GetThreadInvoker() = 0;
    virtual DataModel::Objects::ICustomPropertyInitFactory* GetCustomPropertyInitFactory() = 0;
    // Both return the previous one.
    virtual DataModel::Objects::ICustomPropertyInitFactory* SetCustomPropertyInitFactory(
        DataModel::Objects::ICustomPropertyInitFactory* factory) = 0;
    // The factory has to be in place before the first GetScriptEngine, which gives null without
    // one. Keep the returned factory if it is to be put back later.
    virtual IAppScriptEngineFactory* SetScriptEngineFactory(IAppScriptEngineFactory* factory) = 0;
    // Made through the factory on first use (null without one); FindScriptEngine never makes one.
    virtual IAppScriptEngine* GetScriptEngine() = 0;
    // Gives null while no engine has been made, so a caller can test for one without causing it to
    // be built.
    virtual IAppScriptEngine* FindScriptEngine() = 0;
    // The values of the state objects into the state, and back.
    virtual bool StoreState(CModelState& state, const Containers::IConstNamedAttributes* context, bool incremental) = 0;
    // Unlike StoreState it gets neither a context nor the incremental flag, so what a restore
    // depends on has to be in the state or in the model already.
    virtual bool RestoreState(CModelState& state) = 0;

    // Takes the concrete class, so other implementations of ICaptureParam have to go through
    // AddParam. As with every Add operation that has an owned flag, a caller that passed true must
    // not delete the object even when the result is false: the model already has it, and it would
    // be freed twice.
    virtual bool AddCaptureParam(const char* name, DataModel::Objects::CCaptureParam* object, Filter filter, bool owned) = 0;
    // The model sees the object as a plain ICaptureParam here. A connected wrapper or a proxy
    // should go to the operation for its own type, since nothing in this signature tells the model
    // that there is a connection or a proxy to look after.
    virtual bool AddParam(const char* name, ICaptureParam* object, Filter filter, bool owned) = 0;
    virtual bool AddConnectedParam(const char* name, TConnected<double, IConstParamInfo>* object, Filter filter, bool owned) = 0;
    virtual bool AddParamProxy(const char* name, TProxy<IConstCaptureParam, ICaptureParam>* object, Filter filter, bool owned) = 0;
    virtual bool AddParamTimerProxy(const char* name, TTimerProxy<IConstCaptureParam, ICaptureParam>* object, Filter filter,
                                    bool owned) = 0;
    // Hands over the read interface only, so the model cannot write the value through this
    // pointer.
    virtual bool AddConstParam(const char* name, IConstCaptureParam* object, Filter filter, bool owned) = 0;
    virtual bool AddConnectedConstParam(const char* name, TConstConnected<double, IConstParamInfo>* object, Filter filter,
                                        bool owned) = 0;
    virtual bool AddConstParamProxy(const char* name, TConstProxy<IConstCaptureParam>* object, Filter filter, bool owned) = 0;
    virtual bool AddConstParamTimerProxy(const char* name, TConstTimerProxy<IConstCaptureParam>* object, Filter filter,
                                         bool owned) = 0;
    // Curves follow the pattern of the parameters with one difference: a connected curve has a
    // read only form alone, AddConnectedConstCurve.
    virtual bool AddCurve(const char* name, ICaptureCurve* object, Filter filter, bool owned) = 0;
    virtual bool AddCurveProxy(const char* name, TProxy<IConstCaptureCurve, ICaptureCurve>* object, Filter filter, bool owned) = 0;
    virtual bool AddCurveTimerProxy(const char* name, TTimerProxy<IConstCaptureCurve, ICaptureCurve>* object, Filter filter,
                                    bool owned) = 0;
    virtual bool AddConstCurve(const char* name, IConstCaptureCurve* object, Filter filter, bool owned) = 0;
    // The value type is a reference to a function, not a number as for parameters, so reading the
    // curve through the wrapper hands out no copy of it.
    virtual bool AddConnectedConstCurve(const char* name, TConstConnected<const Math::IFunction&, IConstCurveInfo>* object,
                                        Filter filter, bool owned) = 0;
    virtual bool AddConstCurveProxy(const char* name, TConstProxy<IConstCaptureCurve>* object, Filter filter, bool owned) = 0;
    virtual bool AddConstCurveTimerProxy(const char* name, TConstTimerProxy<IConstCaptureCurve>* object, Filter filter,
                                         bool owned) = 0;
    virtual bool AddString(const char* name, ICaptureString* object, Filter filter, bool owned) = 0;
    // The text is passed as a bare pointer that carries no ownership, so a caller that needs it
    // for longer should take a copy.
    virtual bool AddConnectedString(const char* name, TConnected<const char*, IConstStringInfo>* object, Filter filter,
                                    bool owned) = 0;
    virtual bool AddStringProxy(const char* name, TProxy<IConstCaptureString, ICaptureString>* object, Filter filter,
                                bool owned) = 0;
    virtual bool AddStringTimerProxy(const char* name, TTimerProxy<IConstCaptureString, ICaptureString>* object, Filter filter,
                                     bool owned) = 0;
    virtual bool AddConstString(const char* name, IConstCaptureString* object, Filter filter, bool owned) = 0;
    virtual bool AddConnectedConstString(const char* name, TConstConnected<const char*, IConstStringInfo>* object,
                                         Filter filter, bool owned) = 0;
    virtual bool AddConstStringProxy(const char* name, TConstProxy<IConstCaptureString>* object, Filter filter, bool owned) = 0;
    virtual bool AddConstStringTimerProxy(const char* name, TConstTimerProxy<IConstCaptureString>* object, Filter filter,
                                          bool owned) = 0;
    // As with curves, the connected form exists for the read side only.
    virtual bool AddSurface(const char* name, ICaptureSurface* object, Filter filter, bool owned) = 0;
    virtual bool AddSurfaceProxy(const char* name, TProxy<IConstCaptureSurface, ICaptureSurface>* object, Filter filter,
                                 bool owned) = 0;
    virtual bool AddSurfaceTimerProxy(const char* name, TTimerProxy<IConstCaptureSurface, ICaptureSurface>* object,
                                      Filter filter, bool owned) = 0;
    virtual bool AddConstSurface(const char* name, IConstCaptureSurface* object, Filter filter, bool owned) = 0;
    // A surface depends on two variables, hence IBinaryFunction where the connected curve has
    // IFunction; both are passed by reference.
    virtual bool AddConnectedConstSurface(const char* name,
                                          TConstConnected<const Math::IBinaryFunction&, IConstSurfaceInfo>* object,
                                          Filter filter, bool owned) = 0;
    virtual bool AddConstSurfaceProxy(const char* name, TConstProxy<IConstCaptureSurface>* object, Filter filter, bool owned) = 0;
    virtual bool AddConstSurfaceTimerProxy(const char* name, TConstTimerProxy<IConstCaptureSurface>* object, Filter filter,
                                           bool owned) = 0;
    // Custom properties come plain, as a proxy or as a timer proxy; there is no connected form,
    // neither read only nor writable.
    virtual bool AddCustomProperty(const char* name, ICaptureCustomProperty* object, Filter filter, bool owned) = 0;
    virtual bool AddCustomPropertyProxy(const char* name, TProxy<IConstCaptureCustomProperty, ICaptureCustomProperty>* object,
                                        Filter filter, bool owned) = 0;
    virtual bool AddCustomPropertyTimerProxy(const char* name,
                                             TTimerProxy<IConstCaptureCustomProperty, ICaptureCustomProperty>* object,
                                             Filter filter, bool owned) = 0;
    virtual bool AddConstCustomProperty(const char* name, IConstCaptureCustomProperty* object, Filter filter, bool owned) = 0;
    virtual bool AddConstCustomPropertyProxy(const char* name, TConstProxy<IConstCaptureCustomProperty>* object, Filter filter,
                                             bool owned) = 0;
    virtual bool AddConstCustomPropertyTimerProxy(const char* name, TConstTimerProxy<IConstCaptureCustomProperty>* object,
                                                  Filter filter, bool owned) = 0;
    // For an action with no connection to cut: its IDisconnect is registered by AddConnectedAction
    // only, so one that holds a connection belongs there.
    virtual bool AddAction(const char* name, DataModel::Objects::IConstAction* object, Filter filter, bool owned) = 0;
    // The action's IDisconnect is registered too.
    virtual bool AddConnectedAction(const char* name, DataModel::Objects::IConstAction* object, Filter filter, bool owned) = 0;
    // Collections have connected forms only, one for the read side and one for the writable
    // interface.
    virtual bool AddConnectedConstCollection(const char* name, DataModel::IConstCollection* object, Filter filter,
                                             bool owned) = 0;
    virtual bool AddConnectedCollection(const char* name, DataModel::ICollection* object, Filter filter, bool owned) = 0;
    // The filter is not consulted.
    virtual bool AddEvent(const char* name, Core::IEventProvider* object, Filter filter, bool owned) = 0;
    // Groups follow the collections: a writable and a read only form, both connected.
    virtual bool AddConnectedObjectsGroup(const char* name, DataModel::IObjectsGroup* object, Filter filter, bool owned) = 0;
    virtual bool AddConnectedConstObjectsGroup(const char* name, DataModel::IConstObjectsGroup* object, Filter filter,
                                               bool owned) = 0;

    // A link paused while the model is disabled.
    virtual void AddPausable(DataModel::IDisconnectAndPause* link, bool owned) = 0;
    // An object the model does not own has to be taken out with RemoveDisconnectable before it is
    // destroyed, or the model is left with a dangling pointer.
    virtual void AddDisconnectable(Core::IDisconnect* object, bool owned) = 0;
    // Gives no result, so a caller cannot learn from it whether the object was registered.
    virtual void RemoveDisconnectable(Core::IDisconnect* object) = 0;
    // Destroyed when the model is cleared, in the order handed over.
    virtual bool AddOwnedObject(Core::IDestroy* object) = 0;
    // The result has the type of the Filter argument, so the names of one model can be passed as
    // the filter when another is filled. Mind that null in that place lets every name through.
    virtual ISkinModelExposure* GetUsedNames() = 0;
    virtual ISkinModelExposure* GetScriptNames() = 0;
    // Takes no name: it switches updates for the model as a whole and cannot single out one proxy.
    virtual void EnableProxyUpdates(bool enable) = 0;
    // A null object is looked up among the model's objects.
    virtual bool AddStateObject(const char* name, Runtime::IDynamicObject* object, bool track) = 0;
    // Has no tracking flag. An object that should also be saved with the state, or raise the
    // tracked event, needs AddStateObject as well.
    virtual bool AddScriptObject(const char* name, Runtime::IDynamicObject* object) = 0;
    // The three dictionaries each come as a pair. A const model gives the read side only; on a
    // model that is not const the writable overload is chosen, even when the caller means just to
    // read.
    virtual const IConstAppObjectsDictionary* GetScriptObjects() const = 0;
    virtual IAppObjectsDictionary* GetScriptObjects() = 0;
    virtual const IConstAppObjectsDictionary* GetStateObjects() const = 0;
    virtual IAppObjectsDictionary* GetStateObjects() = 0;
    virtual const IConstAppObjectsDictionary* GetObjects() const = 0;
    // A name written straight into this dictionary is not tested against a filter; that is the
    // work of the Add operations.
    virtual IAppObjectsDictionary* GetObjects() = 0;
    // RemoveObjectsOf calls this with names that this model may not hold and ignores the result,
    // so an implementation has to accept an unknown name quietly.
    virtual bool RemoveObject(const char* name) = 0;
    // Notified when a value of the saved state changes; the tracked one only for objects
    // added with tracking.
    virtual Core::IEventProvider* GetStateChangedEvent() = 0;
    // A change in an object added with track = true concerns both events; one in an object added
    // with track = false concerns GetStateChangedEvent only.
    virtual Core::IEventProvider* GetTrackedStateChangedEvent() = 0;

    // Removes from this model every name the other model holds (whatever object stands under
    // it here). The other model is never this one: its names are walked while this one changes.
    void RemoveObjectsOf(const ISkinModel& other)
    {
        // The other model is const, so this picks the overload that returns the read side, the
        // type this header knows in full. The dictionary is used at once, so GetObjects has to
        // return one even for an empty model. The iterator belongs to the caller, and the
        // unique_ptr frees it on every way out.
        std::unique_ptr<Containers::IConstValueIterator<const char*>> names(other.GetObjects()->BuildNamesIterator());
        if (names == nullptr)
            return;
        // With "gain", "mix" and "pan" here and "mix" and "tone" in the other model, "mix" is
        // removed, "tone" finds nothing, and "gain" and "pan" stay. The iterator stays valid
        // because the removals touch this model's dictionary, not the one being walked.
        for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext())
            RemoveObject(names->GetValue());
    }
};

} // namespace Zorvik::AppEngine
