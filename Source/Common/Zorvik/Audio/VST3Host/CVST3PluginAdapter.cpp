/*
 * Takes over the parts of a plug-in that a load has brought up, runs it until its module is let
 * go, and saves and restores its state in between. Construction connects component and controller,
 * then makes the processor, the handler, the editor and the programs in that order, as later ones
 * are given earlier ones. The set-up, state and ending calls into the plug-in go through
 * CallPlugin or EndPlugin with one shared failure record, m_failure. The destructor takes
 * everything apart in a fixed order, so that no plug-in code is called once its module has gone.
 */
#include "Zorvik/Audio/VST3Host/CVST3PluginAdapter.h"

#include "Zorvik/Audio/Plugin/HostedPluginLimits.h"
#include "Zorvik/Audio/VST3Host/CVST3AudioProcessor.h"
#include "Zorvik/Audio/VST3Host/CVST3ComponentHandler.h"
#include "Zorvik/Audio/VST3Host/CVST3EditorAdapter.h"
#include "Zorvik/Audio/VST3Host/CVST3ParamValues.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginAdapterParts.h"
#include "Zorvik/Audio/VST3Host/CVST3StateStream.h"
#include "Zorvik/Audio/VST3Host/VST3FUnknown.h"
#include "Zorvik/Audio/VST3Host/VST3PluginCalls.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include "Platform/System/HostCancellation.h"
#include "Platform/Win32/DisplayBackend.h"

#include "public.sdk/source/common/memorystream.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Zorvik::Audio::VST3Host {

using Steinberg::IPtr;
using Steinberg::kResultOk;
using namespace Steinberg::Vst;

namespace {

constexpr char kStateNotGiven[] = "The plug-in did not give its state.";

std::uintptr_t GetEditorParentId(Platform::HWND window)
{
    return reinterpret_cast<std::uintptr_t>(Platform::GetNativeWindowId(window));
}

IPtr<CVST3StateStream> NewStateStream()
{
    return Steinberg::owned(new CVST3StateStream());
}

// The state the plug-in wrote, unless it failed or wrote past the bound.
bool GetState(Steinberg::Vst::IComponent& component, CVST3StateStream& state)
{
    // Both tests are needed: a plug-in may overlook a refused write and still answer kResultOk,
    // which would pass a cut-off state as a whole one.
    return component.getState(&state) == Steinberg::kResultOk && !state.WasRefused();
}

} // namespace

CVST3PluginAdapter::CVST3PluginAdapter(CParts& parts, const DSP::IConstFilterProductInfo& product)
    : m_product("", "", "", "", "", 13), m_failure(parts.failure), m_module(std::move(parts.module)),
      m_component(parts.component), m_controller(parts.controller), m_controllerIsComponent(parts.controllerIsComponent),
      m_host(std::move(parts.host)), m_presetFile(parts.classID, parts.component, parts.controller, parts.failure)
{
    // The load's smart pointers drop their own references when its parts go, so the raw pointers
    // kept here need one each; the destructor gives them back with release().
    m_component->addRef();
    if (m_controller != nullptr)
        m_controller->addRef();
    // A constructor that throws never reaches the destructor, yet its finished members are
    // destroyed, m_module among them. Leave() therefore has to come before the exception travels
    // on.
    try {
        SetUp(parts, product);
    } catch (const Platform::ThreadEnding&) {
        // The module stays loaded: the thread's exit may still run code of it.
        m_module->Leave();
        throw;
    }
}

void CVST3PluginAdapter::SetUp(CParts& parts, const DSP::IConstFilterProductInfo& product)
{
    if (m_controller != nullptr) {
        CallPlugin(*m_failure, "connection and IEditController::setComponentState", true, [&] {
            ConnectComponentAndController(true);
            IPtr<CVST3StateStream> state = NewStateStream();
            // The controller learns the component's starting values from a copy of its state.
            // Writing left the stream at its end, so without the seek the controller would read
            // nothing.
            if (GetState(*m_component, *state) && state->seek(0, Steinberg::IBStream::kIBSeekSet, nullptr) == kResultOk)
                m_controller->setComponentState(state);
        });
    }
    m_processor = std::make_unique<CVST3AudioProcessor>(parts.processor, m_component, m_controller, m_failure);
    m_product.CopyFrom(product);
    if (m_controller != nullptr) {
        // Needs m_processor, whose parameter adapter it is given, and must itself exist before
        // BuildPresets, which passes it to each preset.
        m_handler = new CVST3ComponentHandler(&m_processor->GetParamsAdapter());
        CallPlugin(*m_failure, "IEditController::setComponentHandler and createView", true, [&] {
            m_controller->setComponentHandler(m_handler);
            if (IPtr<IEditController2> controller2 = QueryVST3Interface<IEditController2>(m_controller))
                controller2->setKnobMode(kLinearMode);
            // createView returns a reference that is ours already, so owned() adds none. Without a
            // view, or with one that does not support our platform type, m_editor stays null and
            // GetEditor() returns null.
            if (IPtr<Steinberg::IPlugView> view = Steinberg::owned(m_controller->createView(ViewType::kEditor));
                view != nullptr && view->isPlatformTypeSupported(CVST3EditorAdapter::PlatformType) == kResultOk)
                m_editor = new CVST3EditorAdapter(view, &GetEditorParentId, m_failure);
        });
    }
    CallPlugin(*m_failure, "programs (IUnitInfo)", true, [&] { BuildPresets(); });
}

CVST3PluginAdapter::~CVST3PluginAdapter()
{
    // Comes first, while component and controller are both still initialised and can be told to
    // forget each other.
    if (m_controller != nullptr)
        EndPlugin(*m_failure, "disconnection", [&] { ConnectComponentAndController(false); });
    // The preset file and the processor are members, destroyed only after this body and so after
    // the module has gone. They have to let go of the plug-in now.
    m_presetFile.Disconnect();
    m_processor->ReleasePlugin();
    if (m_editor != nullptr)
        m_editor->Detach();
    if (m_handler != nullptr)
        m_handler->Disconnect();
    // Each end on its own, so that one that throws leaves the next ones to be made. A component
    // that is its own controller is terminated once, as the component.
    if (m_controller != nullptr && !m_controllerIsComponent)
        EndPlugin(*m_failure, "IEditController::terminate", [&] { m_controller->terminate(); });
    if (m_controller != nullptr)
        EndPlugin(*m_failure, "IEditController::release", [&] { m_controller->release(); });
    EndPlugin(*m_failure, "IComponent::terminate", [&] { m_component->terminate(); });
    EndPlugin(*m_failure, "IComponent::release", [&] { m_component->release(); });
    // A failure in a block is told here at the latest.
    m_failure->Tell();
    // A plug-in that ended the thread keeps its module: that thread's exit may still run code of it.
    if (m_failure->MustStayLoaded())
        m_module->Leave();
    // The code behind every terminate and release above lives in the module, so this cannot move
    // ahead of them.
    m_module.reset();
    // Our references to the handler and the editor are held past the unloading, so that plug-in
    // code running during it still finds both objects alive.
    if (m_handler != nullptr)
        m_handler->release();
    if (m_editor != nullptr)
        m_editor->release();
}

Plugin::IAudioProcessor& CVST3PluginAdapter::GetAudioProcessor()
{
    return *m_processor;
}

Plugin::IPluginEditor* CVST3PluginAdapter::GetEditor()
{
    return m_editor;
}

void CVST3PluginAdapter::ConnectComponentAndController(bool connect)
{
    // Both callers check m_controller first. The connection is made only when both sides offer
    // IConnectionPoint, and each side is told of the other.
    IPtr<IConnectionPoint> controllerPoint = QueryVST3Interface<IConnectionPoint>(m_controller);
    IPtr<IConnectionPoint> componentPoint = QueryVST3Interface<IConnectionPoint>(m_component);
    // A component that is its own controller has nothing to connect to.
    if (controllerPoint == nullptr || componentPoint == nullptr || m_controllerIsComponent)
        return;
    if (connect) {
        controllerPoint->connect(componentPoint);
        componentPoint->connect(controllerPoint);
    } else {
        controllerPoint->disconnect(componentPoint);
        componentPoint->disconnect(controllerPoint);
    }
}

// Neither read-only values, nor a program change (the states hold the program's values), nor
// the bypass (stored apart).
std::vector<std::pair<Steinberg::Vst::ParamID, double>> CVST3PluginAdapter::GetSettableParamValues() const
{
    std::vector<std::pair<Steinberg::Vst::ParamID, double>> values;
    if (m_controller == nullptr)
        return values;
    constexpr Steinberg::int32 skipped =
        ParameterInfo::kIsReadOnly | ParameterInfo::kIsProgramChange | ParameterInfo::kIsBypass;
    const Steinberg::int32 count = m_controller->getParameterCount();
    for (Steinberg::int32 i = 0; i < count; ++i) {
        ParameterInfo info {};
        // One skipped flag is enough to leave a parameter out: an automatable bypass is dropped
        // although it can be set. A parameter whose description fails is left out too.
        if (m_controller->getParameterInfo(i, info) == kResultOk && (info.flags & skipped) == 0)
            values.emplace_back(info.id, m_controller->getParamNormalized(info.id));
    }
    return values;
}

bool CVST3PluginAdapter::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    // Stays false when the plug-in fails partway, as WriteState then never returns a result.
    bool written = false;
    const bool called = CallPlugin(*m_failure, "state (IComponent::getState, IEditController::getState)", true,
                                   [&] { written = WriteState(stream); });
    return called && written;
}

bool CVST3PluginAdapter::WriteState(Serialization::IWriteDataStream& stream) const
{
    bool written = stream.WriteInt32("version", 1);
    // The write stands to the left of && here and below, so it is made even after an earlier one
    // failed; the result still remembers the failure.
    written = stream.WriteBool("bypassed", m_processor->IsBypassed()) && written;
    IPtr<CVST3StateStream> state = NewStateStream();
    if (GetState(*m_component, *state)) {
        written = stream.WriteData("chunk", state->getData(), static_cast<std::size_t>(state->getSize())) && written;
    } else {
        // Only a pointer is passed to the thread that calls TakeStateRefusal(). The remaining
        // entries are still written, but the save as a whole reports false.
        m_stateRefusal = state->WasRefused() ? Plugin::kStateTooLargeRefusal : kStateNotGiven;
        written = false;
    }
    // The controller's own state is a bonus: the component's is what the sound depends on.
    IPtr<CVST3StateStream> controllerState = NewStateStream();
    if (m_controller != nullptr && m_controller->getState(controllerState) == kResultOk && !controllerState->WasRefused())
        written = stream.WriteData("controllerChunk", controllerState->getData(),
                                   static_cast<std::size_t>(controllerState->getSize()))
            && written;
    // A change made in the controller (by the host, in the plug-in's editor) reaches the
    // component only with the next block, which a plug-in may also ignore when it has no samples:
    // saved before, the component's state lacks it, and reading that state back would undo it.
    // The controller's values go beside the states, and win over them when read back.
    CVST3ParamValues::Values values = GetSettableParamValues();
    written = stream.WriteObject("params", CVST3ParamValues(values, 0)) && written;
    return written;
}

bool CVST3PluginAdapter::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    bool read = false;
    const bool called = CallPlugin(*m_failure, "IComponent::setState", true, [&] { read = ReadState(stream); });
    return called && read;
}

bool CVST3PluginAdapter::ReadState(const Serialization::IReadDataStream& stream)
{
    int version = 0;
    const bool hasVersion = stream.ReadInt32("version", &version);
    // Starts from the current setting; a stream without the entry leaves the bypass as it is.
    bool bypassed = m_processor->IsBypassed();
    const bool hasBypassed = stream.ReadBool("bypassed", &bypassed);
    if (hasBypassed)
        m_processor->SetBypass(bypassed);
    void* chunk = nullptr;
    std::size_t size = 0;
    const bool hasChunk = stream.ReadData("chunk", &chunk, &size);
    // The buffer from ReadData is ours to free. MemoryStream works on it in place without copying,
    // so the owner is declared outside the block and outlives the stream.
    std::unique_ptr<char[]> ownedChunk(static_cast<char*>(chunk));
    if (hasChunk && chunk != nullptr && size > 0) {
        IPtr<Steinberg::MemoryStream> state =
            Steinberg::owned(new Steinberg::MemoryStream(chunk, static_cast<Steinberg::TSize>(size)));
        m_component->setState(state);
        // setState has moved the stream, hence the seek. The order matters: the controller takes
        // the component's state first, then its own, then the single values, each able to override
        // the one before.
        if (m_controller != nullptr && state->seek(0, Steinberg::IBStream::kIBSeekSet, nullptr) == kResultOk)
            m_controller->setComponentState(state);
    }
    void* controllerChunk = nullptr;
    std::size_t controllerSize = 0;
    // Optional, like "params": its absence does not count against the result.
    stream.ReadData("controllerChunk", &controllerChunk, &controllerSize);
    std::unique_ptr<char[]> ownedControllerChunk(static_cast<char*>(controllerChunk));
    if (m_controller != nullptr && controllerChunk != nullptr && controllerSize > 0) {
        IPtr<Steinberg::MemoryStream> state = Steinberg::owned(
            new Steinberg::MemoryStream(controllerChunk, static_cast<Steinberg::TSize>(controllerSize)));
        m_controller->setState(state);
    }
    CVST3ParamValues::Values values;
    CVST3ParamValues reader(values, m_controller != nullptr ? m_controller->getParameterCount() : 0);
    // Only values that differ after the states were read are restored. If the states gave 0.5 and
    // 0.7 was saved, 0.7 is set; a parameter already at 0.7 is left alone.
    if (m_controller != nullptr && stream.ReadObject("params", reader))
        for (const auto& [id, value] : values)
            if (value != m_controller->getParamNormalized(id))
                m_processor->RestoreParameterValue(id, value);
    // An incremental stream may lack entries and still counts as read; another one must hold all
    // three.
    return (hasVersion && hasBypassed && hasChunk) || stream.IsIncremental();
}

} // namespace Zorvik::Audio::VST3Host
