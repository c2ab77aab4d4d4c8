// The plug-in state: one format for chunks (no context), preset files (context "Preset": no
// program name, no preset path) and undo steps (context "Undo", read incrementally).
#include "Zorvik/Audio/DSP/IFilter.h"
#include "Zorvik/Audio/Plugin/AudioObjectConnection.h"
#include "Zorvik/Audio/Plugin/CAudioPluginInputSerializers.h"
#include "Zorvik/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Zorvik/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zorvik/Audio/Plugin/IPluginGUI.h"
#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/Serialization/CEmptyDataObject.h"
#include "Zorvik/Serialization/CXmlDataObject.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TVectorDeSerializer.h"
#include "Zorvik/Serialization/TVectorSerializer.h"
#include "Zorvik/System/PathFunctions.h"

#include <tinyxml2.h>

#include <cstring>
#include <memory>
#include <string>

namespace Zorvik::Audio::Plugin {

namespace {

// SerializeTo writes this number and DeSerializeFrom branches on it: below 3 a complete state's
// input objects are reset instead of read, and from 4 on the filter's DSP state is read as well. A
// change of format that readers must recognise needs a higher number here and a matching test
// there.
constexpr int kStateVersion = 4;

// A null context, a missing attribute and another name such as "Undo" give false, so those streams
// carry the program name and preset path. The cast is unchecked: a non-null context must have been
// passed as an IConstNamedAttributes pointer, since a void pointer made from another base class
// would be misread.
bool IsPresetContext(void* context)
{
    const auto* attributes = static_cast<const Containers::IConstNamedAttributes*>(context);
    const char* name = attributes != nullptr ? attributes->GetAttribute("ApplicativeContext") : nullptr;
    return name != nullptr && std::strcmp(name, "Preset") == 0;
}

// The factory presets folder, then the user presets folder.
class CPresetRoots : public virtual Containers::IConstValueVector<const char*> {
public:
    // Keeps the two folder pointers as they are handed over, so an instance must not outlive the
    // strings behind them; both users make one for a single call or block.
    explicit CPresetRoots(const IAudioPluginDataPath& paths)
        : m_roots{paths.GetFactoryPresetsFolder(), paths.GetUserPresetsFolder()}
    {
    }
    // The position of a folder is what the state stores as "currentPresetFileRoot", 0 for factory
    // and 1 for user, so swapping them would send saved presets to the wrong folder.
    int GetCount() const override { return 2; }
    const char* GetValueAt(int index) const override { return m_roots[index]; }

private:
    const char* m_roots[2];
};

// A new custom property value made while a state is read is connected to its description's
// metadata, the global model and the set-up of the moment.
class CStateReadPostCreate : public virtual Core::TIArgCommand<DataModel::Objects::IDynamicPropertyValue*>,
                             public virtual IDescribedPostCreate {
public:
    // Without a set-up (none made yet) values get none.
    CStateReadPostCreate(const DSP::CAudioInitSettings* setup, AppEngine::ISkinModel* model)
        : m_setup(setup), m_model(model)
    {
    }
    // Execute connects a value with the description given last, so this has to be called before
    // the value it belongs to; until then the description is null.
    void SetObjectInfo(const DataModel::IConstObjectInfo* info) override { m_info = info; }
    bool Execute(DataModel::Objects::IDynamicPropertyValue* value) override;

private:
    const DSP::CAudioInitSettings* m_setup;
    AppEngine::ISkinModel* m_model;
    const DataModel::IConstObjectInfo* m_info = nullptr;
};

// prefix + "Default", and the settings under prefix + "Settings" when they do not follow the
// global defaults.
template <class Settings>
bool WriteMIDISettings(Serialization::IWriteDataStream& stream, const std::string& prefix, bool useDefault,
                       Settings& settings)
{
    // The flag is written in both cases, because the reader decides by it whether to look for the
    // settings object.
    bool written = stream.WriteBool((prefix + "Default").c_str(), useDefault);
    // The write stands before "&& written" so that an earlier failure does not skip it; the result
    // still turns false once one write has failed. SerializeTo uses the same order throughout.
    if (!useDefault)
        written = stream.WriteObject((prefix + "Settings").c_str(),
                                     Serialization::TVectorSerializer<Settings>(settings, "setting")) &&
                  written;
    return written;
}

// Reads them back into the existing settings (never resized); answers whether they follow the
// global defaults now.
template <class Settings>
bool ReadMIDISettings(const Serialization::IReadDataStream& stream, const std::string& prefix,
                      Core::TIValue<bool>& useDefault, Settings& settings)
{
    // Starts from the present flag, which is the value put back if the read leaves the variable
    // alone.
    bool value = useDefault.GetValue();
    stream.ReadBool((prefix + "Default").c_str(), &value);
    useDefault.SetValue(value);
    // When the flag is true the settings are left untouched here, and DeSerializeFrom then fetches
    // the default CC settings. A missing settings object gets no defaults, unlike the parts read
    // through readPart.
    if (!value) {
        Serialization::TVectorDeSerializer<Settings> reader(settings, "setting");
        stream.ReadObject((prefix + "Settings").c_str(), reader);
    }
    return value;
}

} // namespace

bool CStateReadPostCreate::Execute(DataModel::Objects::IDynamicPropertyValue* value)
{
    if (value != nullptr)
        ConnectAudioObject(*value, m_info, m_model, m_setup);
    return value != nullptr;
}

bool CAudioPluginInternalsBase::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    // The serializers and the settings getters are used on non-const members although they serve
    // only for writing here, and the DSP state lock has to be taken from a const method too.
    auto& self = const_cast<CAudioPluginInternalsBase&>(*this);
    bool written = stream.WriteInt32("version", kStateVersion);
    if (!IsPresetContext(stream.GetContext())) {
        // Held until the end of the block, so that the name and path written belong together even
        // if another thread changes the preset meanwhile.
        const Core::CAutoLock guard(m_presetsLock);
        written = stream.WriteString("progName", m_programName.GetString()) && written;
        // Works on a copy, because the path is cut down to the part below its root and its slashes
        // are changed, while the member keeps the absolute form. With a user folder /U,
        // /U/Bass/A.x becomes Bass/A.x with root 1, which still resolves where the folders lie
        // elsewhere.
        Core::CCharString path = m_currentPresetPath;
        const int root = System::MakePathRelativeToRoots(CPresetRoots(*m_staticSettings->GetDataPaths()), path);
        System::ConvertToForwardSlashes(path);
        written = stream.WriteString("currentPresetFilePath", path.GetString()) && written;
        written = stream.WriteInt32("currentPresetFileRoot", root) && written;
    }

    written = WriteMIDISettings(stream, "MIDIInput", m_midiInputDefault.GetValue(),
                                self.m_midiController.GetInputSettingsCollection().GetVector()) &&
              written;
    written = WriteMIDISettings(stream, "MIDIOutput", m_midiOutputDefault.GetValue(),
                                self.m_midiController.GetOutputSettingsCollection().GetVector()) &&
              written;

    // Empty collections leave no object in the stream. DeSerializeFrom makes the same count tests,
    // so a part without members is neither read nor reset.
    if (m_hostInputs != nullptr && m_hostInputs->GetCount() > 0)
        written = stream.WriteObject("inputParams", CInputParamsSerializer(*m_hostInputs)) && written;
    if (m_inputStrings.GetCount() > 0)
        written = stream.WriteObject("inputStrings", CInputStringsSerializer<InputStrings>(self.m_inputStrings)) && written;
    if (m_inputCurves.GetCount() > 0)
        written = stream.WriteObject("inputCurves", TInputObjectsSerializer<InputCurves, Math::IFunction>(self.m_inputCurves)) &&
                  written;
    if (m_inputSurfaces.GetCount() > 0)
        written = stream.WriteObject("inputSurfaces",
                                     TInputObjectsSerializer<InputSurfaces, Math::IBinaryFunction>(self.m_inputSurfaces)) &&
                  written;
    if (m_inputCustomProperties.GetCount() > 0)
        written = stream.WriteObject("inputCustomProperties",
                                     TInputObjectsSerializer<InputCustomProperties, DataModel::Objects::IDynamicPropertyValue>(
                                         self.m_inputCustomProperties)) &&
                  written;
    if (m_filter != nullptr && m_hasDSPState) {
        // A filter without a state object is no failure: the key is left out. The lock covers the
        // whole write, so the state cannot change halfway under code that takes the same lock.
        if (Serialization::ISerializable* state = m_filter->GetDSPState()) {
            const Core::CAutoLock guard(self.m_dspStateLock);
            written = stream.WriteObject("internalDSPState", *state) && written;
        }
    }
    written = stream.WriteObject("model", m_model) && written;
    if (m_gui != nullptr)
        written = stream.WriteObject("GUI", *m_gui) && written;
    return written;
}

// Brackets the whole read: GUI load begun, model disabled, captures opened, then the parts in a
// fixed order, and the brackets closed again. Missing parts are no error and the result is true; a
// complete stream resets most of them, while an incremental one leaves them as they are.
bool CAudioPluginInternalsBase::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    m_readingState = true;
    // Minus one lies outside the 0 to 127 of a MIDI controller value, so no output value from
    // before the load is remembered.
    std::fill(m_lastOutputCC.begin(), m_lastOutputCC.end(), -1);
    if (m_gui != nullptr)
        m_gui->BeginStateLoad();
    // The model's own reactions to the values the load sets would undo part of it.
    m_model.Enable(false);

    // Stays 0 if the stream has no version. An incremental stream may lack it, which is why both
    // version tests below make an exception for incremental reads.
    int version = 0;
    stream.ReadInt32("version", &version);

    // Opens or closes a capture on the host inputs and the four kinds of input objects, so that
    // the changes of one load fall within one gesture. The number of inputs must stay the same
    // between the two calls, or captures would be left unpaired.
    auto forEachInputCapture = [&](bool begin) {
        auto gesture = [&](auto& factories) {
            for (int i = 0; i < factories.GetCount(); ++i) {
                if (begin)
                    factories.GetFactory(i).BeginCapture();
                else
                    factories.GetFactory(i).EndCapture();
            }
        };
        auto params = [&] {
            for (int i = 0; m_hostInputs != nullptr && i < m_hostInputs->GetCount(); ++i) {
                if (begin)
                    m_hostInputs->GetAt(i)->BeginCapture();
                else
                    m_hostInputs->GetAt(i)->EndCapture();
            }
        };
        // The host inputs open first and close last, so their captures enclose those of the input
        // objects.
        if (begin)
            params();
        gesture(m_inputStrings);
        gesture(m_inputCurves);
        gesture(m_inputSurfaces);
        gesture(m_inputCustomProperties);
        if (!begin)
            params();
    };
    forEachInputCapture(true);

    if (!IsPresetContext(stream.GetContext())) {
        // Both flags carry the result out of the locked block, so that the preset index update and
        // the notification run after this method has released m_presetsLock.
        bool pathChanged = false;
        bool nameChanged = false;
        {
            const Core::CAutoLock guard(m_presetsLock);
            char* name = nullptr;
            if (stream.ReadString("progName", &name) && name != nullptr) {
                // Compared before the assignment, which replaces the old name. The string takes
                // over the buffer that was read; the other branch has to free it itself.
                nameChanged = std::strcmp(name, m_programName.GetString()) != 0;
                m_programName = Core::CCharString(name, true);
            } else {
                delete[] name;
            }
            char* stored = nullptr;
            const bool pathRead = stream.ReadString("currentPresetFilePath", &stored) && stored != nullptr;
            const std::unique_ptr<char[]> ownedPath(stored);
            // An incremental step may hold just one of the two keys, so the current path is first
            // split into relative path and root, and what the stream has replaces its half. If
            // /F/Bass/A.x is current and the step holds only root 1, the result is /U/Bass/A.x.
            if (incremental || pathRead) {
                const CPresetRoots roots(*m_staticSettings->GetDataPaths());
                Core::CCharString path = m_currentPresetPath;
                int root = System::MakePathRelativeToRoots(roots, path);
                stream.ReadInt32("currentPresetFileRoot", &root);
                if (pathRead)
                    path = stored;
                System::NormalizePath(path);
                // An empty path stands for no preset and must not turn into a bare folder. A root
                // outside 0 and 1, such as -1, falls back to 0, the factory folder.
                if (path.GetLength() > 0)
                    System::MakePathAbsoluteFromRoots(roots, path, false, root >= 0 && root < roots.GetCount() ? root : 0);
                pathChanged = std::strcmp(path.GetString(), m_currentPresetPath.GetString()) != 0;
                m_currentPresetPath = path;
            } else {
                // A complete stream without a path means that no preset is current, which counts
                // as a change only if there was one.
                pathChanged = m_currentPresetPath.GetLength() > 0;
                m_currentPresetPath = "";
            }
        }
        // If path and name both changed, only the index update is called from here.
        if (pathChanged)
            UpdateCurrentPresetIndex();
        else if (nameChanged)
            m_presetChanged.Notify();
    }

    const bool inputDefault = ReadMIDISettings(stream, "MIDIInput", m_midiInputDefault,
                                               m_midiController.GetInputSettingsCollection().GetVector());
    if (inputDefault)
        m_defaultSettings->GetInputCCSettings(m_midiController.GetInputCCSettings());
    const bool outputDefault = ReadMIDISettings(stream, "MIDIOutput", m_midiOutputDefault,
                                                m_midiController.GetOutputSettingsCollection().GetVector());
    if (outputDefault)
        m_defaultSettings->GetOutputCCSettings(m_midiController.GetOutputCCSettings());

    // Reading a part from it gives that part its defaults.
    Serialization::CEmptyDataObject empty(stream.GetContext(), incremental);
    // A part that could not be read from a complete stream is read from the empty object instead,
    // so nothing of the previous state survives in it. In an incremental stream absence means
    // unchanged.
    auto readPart = [&](const char* key, Serialization::IDeSerialize& reader) {
        const bool read = stream.ReadObject(key, reader);
        if (!read && !incremental)
            reader.DeSerializeFrom(empty);
        return read;
    };

    if (m_hostInputs != nullptr && m_hostInputs->GetCount() > 0) {
        CInputParamsSerializer params(*m_hostInputs);
        readPart("inputParams", params);
    }
    // A complete state of version 2, or one without a version, gets default input objects even if
    // it holds such keys; version 3 is read.
    if (version < 3 && !incremental) {
        ResetInputObjectsToDefaults();
    } else {
        if (m_inputStrings.GetCount() > 0) {
            CInputStringsSerializer<InputStrings> reader(m_inputStrings);
            readPart("inputStrings", reader);
        }
        if (m_inputCurves.GetCount() > 0) {
            TInputObjectsSerializer<InputCurves, Math::IFunction> reader(m_inputCurves);
            readPart("inputCurves", reader);
        }
        if (m_inputSurfaces.GetCount() > 0) {
            TInputObjectsSerializer<InputSurfaces, Math::IBinaryFunction> reader(m_inputSurfaces);
            readPart("inputSurfaces", reader);
        }
        if (m_inputCustomProperties.GetCount() > 0) {
            CAudioSetup setup;
            FillAudioSetup(setup);
            // Keeps pointers to the set-up and the model, so both locals have to live until
            // readPart returns. The set-up is passed on only if m_setUp says there is one.
            CStateReadPostCreate postCreate(m_setUp ? &setup : nullptr, m_model.GetGlobalModel());
            TInputObjectsSerializer<InputCustomProperties, DataModel::Objects::IDynamicPropertyValue> reader(
                m_inputCustomProperties, &postCreate);
            readPart("inputCustomProperties", reader);
        }
    }

    bool stateRead = false;
    // A complete version 3 state leaves the filter's DSP state as it is. This part does not go
    // through readPart, so a missing object does not reset it either.
    if (m_filter != nullptr && m_hasDSPState && (version >= 4 || incremental)) {
        if (Serialization::ISerializable* state = m_filter->GetDSPState()) {
            const Core::CAutoLock guard(m_dspStateLock);
            stateRead = stream.ReadObject("internalDSPState", *state);
        }
    }
    readPart("model", m_model);
    if (m_gui != nullptr)
        readPart("GUI", *m_gui);
    // Enabled only after the last part has been read, and before the GUI ends its load, so the GUI
    // finishes with a working model.
    m_model.Enable(true);
    if (m_gui != nullptr)
        m_gui->EndStateLoad();
    forEachInputCapture(false);
    // Runs after the DSP state lock is released and the captures are closed, and only if a DSP
    // state was really read.
    if (stateRead && m_extraListener != nullptr)
        m_extraListener->Execute();
    m_readingState = false;
    // What the state read may hold running plug-ins.
    m_renewalWanted.Raise();
    return true;
}

bool CAudioPluginInternalsBase::SaveStateToText(Core::CCharString& text) const
{
    // The root name must match the one LoadStateFromText tests for.
    Serialization::CXmlDataObject document("Preset", 0);
    char* printed = nullptr;
    if (!SerializeTo(document) || !document.SaveToText(&printed) || printed == nullptr) {
        // Covers a save that failed after filling the buffer; deleting null does nothing. The
        // caller's text is assigned only on success.
        delete[] printed;
        return false;
    }
    text = Core::CCharString(printed, true);
    return true;
}

bool CAudioPluginInternalsBase::LoadStateFromText(const char* text, int length)
{
    if (text == nullptr || length <= 0)
        return false;
    // Only a whole document whose root is "Preset" is a state; anything else leaves the
    // instance as it is.
    tinyxml2::XMLDocument check;
    if (check.Parse(text, static_cast<std::size_t>(length)) != tinyxml2::XML_SUCCESS || check.RootElement() == nullptr ||
        std::strcmp(check.RootElement()->Name(), "Preset") != 0)
        return false;
    // The text is parsed a second time into the form the readers need. Every test that can refuse
    // it comes before DeSerializeFrom, which begins to change the instance at once.
    Serialization::CXmlDataObject document("Preset", 0);
    if (!document.LoadFromText(text, static_cast<std::size_t>(length)))
        return false;
    return DeSerializeFrom(document);
}

} // namespace Zorvik::Audio::Plugin
