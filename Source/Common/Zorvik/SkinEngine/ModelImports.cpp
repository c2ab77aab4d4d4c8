/*
 * Publishes the objects of one model in another under names prefixed with the source model's name,
 * as far as the exposure sets accept them. The sharing functions register the source's own objects
 * through VisitSourceObjects. The proxy function instead makes a proxy for each capture object,
 * using the thread invokers of both models, and registers it by kind. In both ways a failed object
 * turns the result false but does not stop the others, so a false result can leave a partial
 * import.
 */
#include "Zorvik/SkinEngine/ModelImports.h"

#include "Zorvik/DataModel/Objects/CNamedObjectsMTProxyFactory.h"
#include "Zorvik/DataModel/Objects/CaptureProxyInterfaces.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/Runtime/IDynamicObject.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"

#include <functional>
#include <memory>
#include <string>

namespace Zorvik::AppEngine {

namespace {

using namespace DataModel::Objects;

// Object "gain" of a source named "synth" becomes "synth.gain"; with a null or empty source name
// it stays "gain". The filters are asked about this full name, not the source's own one.
std::string ImportName(const ISkinModel& source, const char* name)
{
    const char* prefix = source.GetName();
    if (prefix == nullptr || *prefix == '\0')
        return name;
    return std::string(prefix) + "." + name;
}

// A missing set accepts everything. That suits an include set only; for an exclude set null has to
// mean the opposite, which is why ImportShared tests that one itself.
bool Accepts(const ISkinModelExposure* exposure, const std::string& name)
{
    return exposure == nullptr || exposure->HasName(name.c_str());
}

// Calls visit(import name, object) for every object of the source, by its name.
bool VisitSourceObjects(ISkinModel& source, const std::function<bool(const std::string&, Runtime::IDynamicObject*)>& visit)
{
    const IAppObjectsDictionary* objects = source.GetObjects();
    // A source without a dictionary has nothing to import, which counts as success.
    if (objects == nullptr)
        return true;
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(objects->BuildNamesIterator());
    if (names == nullptr)
        return true;
    bool result = true;
    for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext()) {
        const char* name = names->GetValue();
        Runtime::IDynamicObject* object = objects->GetObject(name);
        // A name without an object is passed over without failing the import, and a visit that
        // fails is remembered while the walk goes on.
        if (object != nullptr && !visit(ImportName(source, name), object))
            result = false;
    }
    return result;
}

bool ImportShared(ISkinModel& model, ISkinModel& source, ISkinModelExposure* include, ISkinModelExposure* exclude)
{
    IAppObjectsDictionary* target = model.GetObjects();
    return VisitSourceObjects(source, [&](const std::string& name, Runtime::IDynamicObject* object) {
        // A filtered object answers true, since leaving it out is no failure. Exclusion wins: a
        // name that both sets hold is not imported.
        if (!Accepts(include, name) || (exclude != nullptr && exclude->HasName(name.c_str())))
            return true;
        // The source's own object is registered under the new name, with no proxy between, so
        // calls through the target reach it directly.
        return target->AddObject(name.c_str(), object, false);
    });
}

// One capture kind: when the object offers the writable interface (or else the read-only
// one), its proxy is made and registered; answers whether the kind applied.
template <class IInfo>
bool ImportKind(ISkinModel& model, CNamedObjectsMTProxyFactory& factory, System::IThreadInvoker* invoker,
                const std::string& importName, const char* sourceName, Runtime::IDynamicObject& object,
                ISkinModelExposure* exposure, bool& result,
                bool (ISkinModel::*addWritable)(const char*, TICaptureProxyOf<IInfo>*, ISkinModel::Filter, bool),
                bool (ISkinModel::*addReadOnly)(const char*, TIConstCaptureProxyOf<IInfo>*, ISkinModel::Filter, bool))
{
    using IWritableProxy = TICaptureProxyOf<IInfo>;
    using IReadOnlyProxy = TIConstCaptureProxyOf<IInfo>;
    // The writable interface is asked for first because an object may offer both; the other order
    // would publish such an object as read-only.
    if (object.GetInterface(Runtime::TInterfaceGUID<TICaptureOf<IInfo>>::Value) != nullptr) {
        auto* proxy = static_cast<IWritableProxy*>(
            factory.CreateObject(sourceName, Runtime::TInterfaceGUID<IWritableProxy>::Value, invoker));
        // The earlier result comes last so that the proxy is still added after another object has
        // failed, while a false result can never turn true again.
        result = proxy != nullptr && (model.*addWritable)(importName.c_str(), proxy, exposure, true) && result;
        // True means that the kind matched, even if its proxy could not be made or added. The
        // search for a kind ends here, and the failure travels only through result.
        return true;
    }
    if (object.GetInterface(Runtime::TInterfaceGUID<TIConstCaptureOf<IInfo>>::Value) != nullptr) {
        auto* proxy = static_cast<IReadOnlyProxy*>(
            factory.CreateObject(sourceName, Runtime::TInterfaceGUID<IReadOnlyProxy>::Value, invoker));
        result = proxy != nullptr && (model.*addReadOnly)(importName.c_str(), proxy, exposure, true) && result;
        return true;
    }
    // Neither interface is offered, so the caller goes on to the next kind.
    return false;
}

} // namespace

bool ImportModelObjects(ISkinModel& model, ISkinModel& source, ISkinModelExposure* exposure)
{
    return ImportShared(model, source, exposure, nullptr);
}

bool ImportModelObjectsFiltered(ISkinModel& model, ISkinModel& source, ISkinModelExposure* include,
                                ISkinModelExposure* exclude)
{
    return ImportShared(model, source, include, exclude);
}

bool ImportModelObjectsThroughProxies(ISkinModel& model, ISkinModel& source, ISkinModelExposure* exposure)
{
    System::IThreadInvoker* invoker = model.GetThreadInvoker();
    IAppObjectsDictionary* sourceObjects = source.GetObjects();
    if (sourceObjects == nullptr)
        return true;
    bool result = true;
    const char* sourceName = source.GetName();
    // The source's bare name is a name of its own to the filter. Since adding "synth.gain" to an
    // exposure set also adds its prefix "synth", a skin that uses only that one object still gets
    // this entry.
    if (sourceName != nullptr && *sourceName != '\0' && Accepts(exposure, sourceName)) {
        auto* object = new Runtime::CDynamicObject(1);
        // This proxy factory is allocated separately from the local one below because the
        // published object goes on using it after the function returns.
        AddNamedObjectsFactoryInterface(
            *object, new CNamedObjectsMTProxyFactory(sourceObjects, source.GetThreadInvoker(), invoker), true);
        // Plain assignment is enough here, as no earlier step can have failed; the imports below
        // combine with this value.
        result = model.GetObjects()->AddObject(sourceName, object, true);
    }

    // Proxies are made by the source object's own name; the factory is only needed meanwhile.
    CNamedObjectsMTProxyFactory factory(sourceObjects, source.GetThreadInvoker());
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(sourceObjects->BuildNamesIterator());
    // Returns result rather than true, so that a failure to add the entry above is not lost.
    if (names == nullptr)
        return result;
    // The alternatives in the loop body stop at the first kind that applies, so an object gets at
    // most one proxy. An object offering none of the five kinds is left out and does not change
    // the result.
    for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext()) {
        const char* name = names->GetValue();
        const std::string importName = ImportName(source, name);
        Runtime::IDynamicObject* object = sourceObjects->GetObject(name);
        if (object == nullptr || !Accepts(exposure, importName))
            continue;
        // The kinds in the order their interfaces are asked for; the first one offered decides.
        ImportKind<IConstSurfaceInfo>(model, factory, invoker, importName, name, *object, exposure, result,
                                      &ISkinModel::AddSurfaceProxy, &ISkinModel::AddConstSurfaceProxy) ||
            ImportKind<IConstCurveInfo>(model, factory, invoker, importName, name, *object, exposure, result,
                                        &ISkinModel::AddCurveProxy, &ISkinModel::AddConstCurveProxy) ||
            ImportKind<IConstCustomPropertyInfo>(model, factory, invoker, importName, name, *object, exposure, result,
                                                 &ISkinModel::AddCustomPropertyProxy,
                                                 &ISkinModel::AddConstCustomPropertyProxy) ||
            ImportKind<IConstParamInfo>(model, factory, invoker, importName, name, *object, exposure, result,
                                        &ISkinModel::AddParamProxy, &ISkinModel::AddConstParamProxy) ||
            ImportKind<IConstStringInfo>(model, factory, invoker, importName, name, *object, exposure, result,
                                         &ISkinModel::AddStringProxy, &ISkinModel::AddConstStringProxy);
    }
    return result;
}

} // namespace Zorvik::AppEngine
