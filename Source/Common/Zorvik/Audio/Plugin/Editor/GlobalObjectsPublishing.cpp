#include "Zorvik/Audio/Plugin/Editor/GlobalObjectsPublishing.h"

#include "Zorvik/DataModel/Objects/CNamedObjectsMTProxyFactory.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/Runtime/CEmptyNamedObjectsFactory.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"

namespace Zorvik::Audio::Plugin {

bool PublishGlobalObjects(AppEngine::ISkinModel& model, AppEngine::ISkinModel* globalModel,
                          AppEngine::ISkinModelExposure* exposure)
{
    AppEngine::IAppObjectsDictionary* objects = model.GetObjects();
    if (objects == nullptr || (exposure != nullptr && !exposure->HasName(kGlobalObjectsName)) ||
        objects->GetObject(kGlobalObjectsName) != nullptr)
        return false;
    Runtime::INamedObjectsFactory* factory = nullptr;
    // The values that take their preferences from "global" may outlive the skin and its thread:
    // their proxies refresh when they are read rather than report to the skin's thread.
    if (globalModel != nullptr && globalModel->GetObjects() != nullptr)
        factory = new DataModel::Objects::CNamedObjectsMTProxyFactory(globalModel->GetObjects(),
                                                                      globalModel->GetThreadInvoker());
    else
        factory = new Runtime::CEmptyNamedObjectsFactory;
    auto* object = new Runtime::CDynamicObject(1);
    DataModel::Objects::AddNamedObjectsFactoryInterface(*object, factory, true);
    return objects->AddObject(kGlobalObjectsName, object, true);
}

} // namespace Zorvik::Audio::Plugin
