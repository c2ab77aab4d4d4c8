#pragma once

namespace Zorvik::AppEngine {
class ISkinModel;
class ISkinModelExposure;
} // namespace Zorvik::AppEngine

namespace Zorvik::Audio::Plugin {

// The name under which a skin finds the plug-in's preferences: the plug-in slots and their
// impulse captures look it up.
constexpr const char kGlobalObjectsName[] = "global";

// Publishes "global" in the skin's model when the skin uses it and nothing stands under that
// name yet (a global model named "global" brings its own): the objects of the plug-in's global
// model, whatever its name, through proxies that read it on its own thread; without a global
// model, a factory that names nothing, so that hosted plug-ins are looked for in the default
// folders. The global model must outlive what the skin's model holds.
bool PublishGlobalObjects(AppEngine::ISkinModel& model, AppEngine::ISkinModel* globalModel,
                          AppEngine::ISkinModelExposure* exposure);

} // namespace Zorvik::Audio::Plugin
