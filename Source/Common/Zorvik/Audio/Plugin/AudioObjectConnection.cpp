/*
 * Wires a dynamic object to its surroundings by asking it for optional interfaces and calling
 * those it answers. Metadata comes first, then preferences, then the audio setup, and an object
 * lacking an interface just skips that step. ConnectAudioObject adds the thread proxies for
 * preferences before it hands over to ConnectDynamicObject, and DisconnectAudioObject undoes the
 * first two steps.
 */
#include "Zorvik/Audio/Plugin/AudioObjectConnection.h"

#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/Audio/Plugin/IMetadataConnect.h"
#include "Zorvik/Audio/Plugin/IPreferencesConnect.h"
#include "Zorvik/DataModel/IConstObjectInfo.h"
#include "Zorvik/DataModel/Objects/CNamedObjectsMTProxyFactory.h"
#include "Zorvik/DataModel/Objects/IDynamicPropertyValue.h"
#include "Zorvik/Runtime/IClonableNamedObjectsFactory.h"

namespace Zorvik::Audio::Plugin {

namespace {

// The cast from void* is right only if the object returns exactly an I* for the interface's GUID.
// A null answer stays null, which callers use as the test for support.
template <class I>
I* InterfaceOf(Runtime::IDynamicObject& value)
{
    return static_cast<I*>(value.GetInterface(I::InterfaceGUID));
}

} // namespace

void ConnectDynamicObject(Runtime::IDynamicObject& target, const DataModel::IConstObjectInfo* info,
                          Runtime::INamedObjectsFactory* preferences, const DSP::CAudioInitSettings* setup)
{
    // Each argument may be null, which leaves out its step without affecting the others.
    if (info != nullptr && info->GetMetadata() != nullptr) {
        if (auto* connect = InterfaceOf<IMetadataConnect>(target)) {
            // Creating objects from the metadata leaves the metadata as it is.
            connect->ConnectMetadata(const_cast<Runtime::IClonableNamedObjectsFactory&>(*info->GetMetadata()));
        }
    }
    if (preferences != nullptr) {
        if (auto* connect = InterfaceOf<IPreferencesConnect>(target))
            connect->ConnectPreferences(*preferences);
    }
    if (setup != nullptr)
        ApplyAudioSetup(target, *setup);
}

void ConnectAudioObject(DataModel::Objects::IDynamicPropertyValue& value, const DataModel::IConstObjectInfo* info,
                        AppEngine::ISkinModel* model, const DSP::CAudioInitSettings* setup)
{
    // Proxies need both the objects and the thread invoker. Without either, the value still gets
    // its metadata and setup, but no preferences are connected.
    if (model == nullptr || model->GetObjects() == nullptr || model->GetThreadInvoker() == nullptr) {
        ConnectDynamicObject(value, info, nullptr, setup);
        return;
    }
    // The model's objects belong to its thread: the value gets proxies, which it keeps beyond
    // this factory's life.
    DataModel::Objects::CNamedObjectsMTProxyFactory preferences(model->GetObjects(), model->GetThreadInvoker());
    ConnectDynamicObject(value, info, &preferences, setup);
}

// Preferences are always disconnected when supported; metadata stays connected unless asked for,
// so a value can lose its model and keep its metadata.
void DisconnectAudioObject(DataModel::Objects::IDynamicPropertyValue& value, bool metadata)
{
    if (auto* target = InterfaceOf<IPreferencesConnect>(value))
        target->DisconnectPreferences();
    if (!metadata)
        return;
    if (auto* target = InterfaceOf<IMetadataConnect>(value))
        target->DisconnectMetadata();
}

bool ApplyAudioSetup(Runtime::IDynamicObject& value, const DSP::CAudioInitSettings& setup)
{
    bool taken = false;
    if (auto* rate = InterfaceOf<DSP::ISampleRateTarget>(value)) {
        // An unchanged rate is not set again. An object with only this interface, already at 48000
        // and given 48000, therefore makes the result false.
        if (rate->GetSampleRate() != setup.sampleRate) {
            rate->SetSampleRate(setup.sampleRate);
            taken = true;
        }
    }
    // Runs after the rate was set and whether or not it changed, since the setup is passed on
    // whole; supporting this interface alone makes the result true.
    if (auto* init = InterfaceOf<DSP::IAudioInit>(value)) {
        init->InitAudio(setup);
        taken = true;
    }
    return taken;
}

// Tests the same two interfaces that ApplyAudioSetup uses, so both must be extended together. True
// means the object can take a setup, not that applying one would change it.
bool IsAudioObject(const DataModel::Objects::IDynamicPropertyValue& value)
{
    return value.GetInterface(DSP::ISampleRateTarget::InterfaceGUID) != nullptr ||
           value.GetInterface(DSP::IAudioInit::InterfaceGUID) != nullptr;
}

} // namespace Zorvik::Audio::Plugin
