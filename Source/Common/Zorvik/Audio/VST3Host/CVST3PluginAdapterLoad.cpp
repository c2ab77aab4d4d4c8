// Bringing a class of a VST 3 module up: the module, the component, its controller, the
// product information.
#include "Zorvik/Audio/Plugin/HostedPluginLimits.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginAdapterParts.h"
#include "Zorvik/Audio/VST3Host/VST3FUnknown.h"
#include "Zorvik/Audio/VST3Host/CVST3ShellIterator.h"
#include "Zorvik/Audio/VST3Host/VST3PluginCalls.h"

#include "Platform/System/HostCancellation.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

namespace Zorvik::Audio::VST3Host {

using Steinberg::IPtr;
using Steinberg::kResultOk;
using namespace Steinberg::Vst;

namespace {

void SetReason(std::string* reason, const char* text)
{
    if (reason != nullptr)
        *reason = text;
}

template <class I>
IPtr<I> CreateInstance(Steinberg::IPluginFactory& factory, const Steinberg::TUID classID)
{
    void* object = nullptr;
    // An answer of kResultOk with a null object counts as a failure too. The factory's reference
    // is already ours, so owned() takes it over without adding one.
    if (factory.createInstance(classID, I::iid, &object) != kResultOk || object == nullptr)
        return nullptr;
    return Steinberg::owned(static_cast<I*>(object));
}

// A controller made apart from the component counts only once it initialised.
IPtr<IEditController> InitializeController(IPtr<IEditController> controller, CVST3HostApplication& host)
{
    // Null passes straight through, so the result of CreateInstance can be handed in unchecked.
    if (controller == nullptr || controller->initialize(&host) == kResultOk)
        return controller;
    // Terminated even though initialize failed, to undo what it may have half done; the reference
    // goes when the parameter does.
    controller->terminate();
    return nullptr;
}

void ReadProductInfo(Steinberg::IPluginFactory& factory, const Steinberg::TUID classID, DSP::CFilterProductInfo& product)
{
    const int count = CountModuleClasses(factory);
    // IPluginFactory2 also gives vendor, version and sub-categories. An older factory gives only
    // the name here, and the other fields keep what the caller set. The class is found by
    // comparing the whole ID, as names need not be unique.
    if (IPtr<Steinberg::IPluginFactory2> factory2 = QueryVST3Interface<Steinberg::IPluginFactory2>(&factory)) {
        for (int i = 0; i < count; ++i) {
            Steinberg::PClassInfo2 info {};
            if (factory2->getClassInfo2(i, &info) != kResultOk || std::memcmp(info.cid, classID, sizeof info.cid) != 0)
                continue;
            product.SetName(FromFixedText(info.name).c_str());
            const std::string vendor = FromFixedText(info.vendor);
            product.SetManufacturer(vendor.c_str());
            product.SetCopyright(vendor.c_str());
            product.SetVersion(FromFixedText(info.version).c_str());
            product.SetCategory(
                CVST3PluginAdapter::GetCategoryFromSubCategories(FromFixedText(info.subCategories).c_str()));
            break;
        }
    } else {
        for (int i = 0; i < count; ++i) {
            Steinberg::PClassInfo info {};
            if (factory.getClassInfo(i, &info) == kResultOk && std::memcmp(info.cid, classID, sizeof info.cid) == 0) {
                product.SetName(FromFixedText(info.name).c_str());
                break;
            }
        }
    }
    Steinberg::PFactoryInfo factoryInfo {};
    // The factory's vendor stands in only when the class gave none, which covers both an older
    // factory and an empty vendor field.
    if (product.GetManufacturer()[0] == '\0' && factory.getFactoryInfo(&factoryInfo) == kResultOk) {
        const std::string vendor = FromFixedText(factoryInfo.vendor);
        product.SetManufacturer(vendor.c_str());
        product.SetCopyright(vendor.c_str());
    }
}

// The component's own controller; else the class it names; else the first controller class
// of the module that initialises (no further one is made).
void FindController(Steinberg::IPluginFactory& factory, CVST3PluginAdapter::CParts& parts)
{
    // A component that is its own controller was initialised as the component, so it must not be
    // initialised again here; the flag also keeps it from being terminated twice.
    if ((parts.controller = QueryVST3Interface<IEditController>(parts.component)) != nullptr) {
        parts.controllerIsComponent = true;
        return;
    }
    Steinberg::TUID controllerID {};
    // A class that cannot be made or does not initialise leaves the controller null, and the
    // search below takes over.
    if (parts.component->getControllerClassId(controllerID) == kResultOk)
        parts.controller = InitializeController(CreateInstance<IEditController>(factory, controllerID), *parts.host);
    const int count = CountModuleClasses(factory);
    // Does not run at all when the named class worked. When no class initialises, the controller
    // stays null and the plug-in is loaded without one.
    for (int i = 0; i < count && parts.controller == nullptr; ++i) {
        Steinberg::PClassInfo info {};
        if (factory.getClassInfo(i, &info) == kResultOk && FromFixedText(info.category) == kVstComponentControllerClass)
            parts.controller = InitializeController(CreateInstance<IEditController>(factory, info.cid), *parts.host);
    }
}

// The audio channels the component declares one way, all buses together; 64 bits, as a
// plug-in may declare 2^31 buses of 2^31 channels.
std::int64_t CountChannels(IComponent& component, BusDirection direction)
{
    const int buses = component.getBusCount(kAudio, direction);
    std::int64_t channels = 0;
    // Stops once the limit is passed, so a result above it says only "too many". As each bus
    // raises the count to at least b + 1, the loop makes at most kMaxHostedChannels + 1 rounds,
    // whatever number of buses is declared. Three buses of 2, 0 and 0 channels count as 2, 2 and
    // then 3.
    for (int b = 0; b < buses && channels <= Plugin::kMaxHostedChannels; ++b) {
        BusInfo info {};
        if (component.getBusInfo(kAudio, direction, b, info) == kResultOk)
            channels += info.channelCount > 0 ? info.channelCount : 0;
        // A bus without channels still costs its buffers.
        channels = std::max<std::int64_t>(channels, b + 1);
    }
    return channels;
}

// The component's channels and the controller's parameters within what can be hosted; false,
// with the reason, beyond.
bool HasHostableSizes(CVST3PluginAdapter::CParts& parts, std::string* reason)
{
    const std::int64_t inputs = CountChannels(*parts.component, kInput);
    const std::int64_t outputs = CountChannels(*parts.component, kOutput);
    if (inputs > Plugin::kMaxHostedChannels || outputs > Plugin::kMaxHostedChannels) {
        SetReason(reason, ("The plug-in declares more than " + std::to_string(Plugin::kMaxHostedChannels)
                           + " inputs or outputs, more than can be connected.").c_str());
        return false;
    }
    // Without a controller there are no parameters to count.
    const int parameters = parts.controller != nullptr ? parts.controller->getParameterCount() : 0;
    if (parameters > Plugin::kMaxHostedParameters) {
        SetReason(reason, ("The plug-in declares " + std::to_string(parameters) + " parameters: at most "
                           + std::to_string(Plugin::kMaxHostedParameters) + " can be hosted.").c_str());
        return false;
    }
    return true;
}

// A load refused after both initialised: the controller ends before the component, as the
// adapter ends them.
void TerminateParts(CVST3PluginAdapter::CParts& parts)
{
    if (parts.controller != nullptr && !parts.controllerIsComponent)
        parts.controller->terminate();
    parts.component->terminate();
}

} // namespace

int CVST3PluginAdapter::GetCategoryFromSubCategories(const char* subCategories)
{
    // The first matching prefix wins, so the bare "Fx" has to stay behind the longer ones or it
    // would take them all. "Fx|Reverb|Stereo" gives 9, "Fx|EQ" falls through to "Fx" and gives 0,
    // and a null or unknown text gives 14.
    static const std::pair<const char*, int> kCategories[] = {
        {"Fx|Analyzer", 3}, {"Fx|Dynamics", 4},   {"Fx|Filter", 6},    {"Fx|Distortion", 7},
        {"Fx|Delay", 8},    {"Fx|Reverb", 9},     {"Fx|Modulation", 10}, {"Instrument", 1},
        {"Fx|Generator", 12}, {"Fx", 0}};
    for (const auto& [prefix, category] : kCategories) {
        if (subCategories != nullptr && std::strncmp(subCategories, prefix, std::strlen(prefix)) == 0)
            return category;
    }
    return 14;
}

CVST3PluginAdapter* CVST3PluginAdapter::LoadPlugin(const char* path, const Steinberg::FUID& classID, std::string* reason)
{
    Steinberg::TUID cid;
    classID.toTUID(cid);
    std::string checkReason;
    // Made before the module is opened, so a plug-in that the check refuses is never loaded by
    // this call. Without a check set, the load goes straight on.
    if (VST3LoadCheck check = GetVST3LoadCheck(); check != nullptr && !check(path, cid, checkReason)) {
        SetReason(reason, checkReason.c_str());
        return nullptr;
    }
    CParts parts;
    parts.classID = classID;
    // Failures are told under the file's name without its extension: "Synth.vst3" becomes "Synth".
    parts.failure = std::make_shared<VSTHost::CVSTEffectFailure>(std::filesystem::path(path).stem().string());
    parts.module = std::make_unique<CVST3Module>();
    if (!parts.module->Open(path, reason))
        return nullptr;
    CVST3PluginAdapter* adapter = nullptr;
    try {
        CallPlugin(*parts.failure, "bring-up (factory, IComponent::initialize, controller)", true,
                   [&] { adapter = BringUp(parts, cid, path, reason); });
    } catch (const Platform::ThreadEnding&) {
        // Left as they are, the module loaded: the thread's exit may still run code of it.
        LeaveParts(parts);
        throw;
    }
    // A plain refusal does not come through here: BringUp has given its reason, and the parts go
    // by their own destructors.
    if (parts.failure->HasFailed()) {
        SetReason(reason, ("The plug-in failed: " + parts.failure->Describe() + ".").c_str());
        // Its references go where a failure in their release stays ours.
        EndPlugin(*parts.failure, "release", [&] { ReleaseParts(parts); });
        // A release that ended its thread leaves what it did not release as it is.
        if (parts.failure->MustStayLoaded())
            LeaveParts(parts);
    }
    // On success the parts drop their references to component and controller on return; those the
    // adapter added keep both alive.
    return adapter;
}

void CVST3PluginAdapter::LeaveParts(CParts& parts)
{
    // take() empties the smart pointer without releasing, so no plug-in code runs when the parts
    // are destroyed. The module is null when the adapter's constructor had already moved it out
    // before the thread ended; that constructor then called Leave() itself.
    static_cast<void>(parts.controller.take());
    static_cast<void>(parts.processor.take());
    static_cast<void>(parts.component.take());
    if (parts.module != nullptr)
        parts.module->Leave();
}

void CVST3PluginAdapter::ReleaseParts(CParts& parts)
{
    // In the reverse of the order BringUp obtained them. Clearing them here, inside the caller's
    // fence, leaves nothing for the destructors of the parts to release outside it.
    parts.controller = nullptr;
    parts.processor = nullptr;
    parts.component = nullptr;
}

CVST3PluginAdapter* CVST3PluginAdapter::BringUp(CParts& parts, const Steinberg::TUID cid, const char* path,
                                                std::string* reason)
{
    Steinberg::IPluginFactory& factory = *parts.module->GetFactory();
    if ((parts.component = CreateInstance<IComponent>(factory, cid)) == nullptr) {
        SetReason(reason, "The module has no plug-in of this class.");
        return nullptr;
    }
    // Asked before initialize, so that a refusal up to here needs only the references dropped;
    // from initialize on, each refusal must terminate as well.
    if ((parts.processor = QueryVST3Interface<IAudioProcessor>(parts.component)) == nullptr) {
        SetReason(reason, "The plug-in has no audio processor.");
        return nullptr;
    }
    DSP::CFilterProductInfo product("", "", "", "", "", 13);
    ReadProductInfo(factory, cid, product);
    // A class its factory does not describe is named by its module, as a VST 2 effect without a
    // name is: a slot, its menu and its window show the name.
    if (product.GetName() == nullptr || product.GetName()[0] == '\0')
        product.SetName(std::filesystem::path(path).stem().string().c_str());
    // Kept in the parts and then moved into the adapter, because the component and its controller
    // may use this host context for as long as they live.
    parts.host = std::make_unique<CVST3HostApplication>();
    if (parts.component->initialize(parts.host.get()) != kResultOk) {
        parts.component->terminate();
        SetReason(reason, "The plug-in failed to initialise.");
        return nullptr;
    }
    FindController(factory, parts);
    if (!HasHostableSizes(parts, reason)) {
        TerminateParts(parts);
        return nullptr;
    }
    // Moves the module and the host out of the parts, so they hold neither once this returns.
    return new CVST3PluginAdapter(parts, product);
}

bool CVST3PluginAdapter::TryPlugin(const char* path, const Steinberg::FUID& classID, std::string* reason)
{
    CVST3Module module;
    if (!module.Open(path, reason))
        return false;
    // With no class to try, a module that opens is enough.
    if (!classID.isValid())
        return true;
    Steinberg::TUID cid;
    classID.toTUID(cid);
    // Declared after the module and before the component: on return the component is released
    // first, then the host goes, and the module closes last.
    CVST3HostApplication host;
    IPtr<IComponent> component = CreateInstance<IComponent>(*module.GetFactory(), cid);
    if (component == nullptr) {
        SetReason(reason, "The module has no plug-in of this class.");
        return false;
    }
    const bool initialised = component->initialize(&host) == kResultOk;
    // Called whatever initialize answered, which is why the answer is kept first. Neither the
    // audio processor nor the controller is looked at, so LoadPlugin may still refuse a class that
    // passes here.
    component->terminate();
    if (!initialised)
        SetReason(reason, "The plug-in failed to initialise.");
    return initialised;
}

std::vector<std::pair<Steinberg::FUID, std::string>> CVST3PluginAdapter::ListAudioModuleClasses(const char* path)
{
    std::vector<std::pair<Steinberg::FUID, std::string>> classes;
    CVST3ShellIterator iterator(path);
    // The ID and the name are copied into the list, which therefore does not depend on the
    // iterator after the return.
    for (iterator.MoveToBegin(); !iterator.IsAtEnd(); iterator.MoveNext())
        classes.emplace_back(Steinberg::FUID::fromTUID(iterator.GetClassInfo().cid), iterator.GetClassName());
    iterator.MoveToEnd();
    return classes;
}

} // namespace Zorvik::Audio::VST3Host
