/*
 * Carries a slot over the system clipboard in up to three entries: the plug-in's value, the custom
 * name as bytes, and the parameter indexes assigned to the slot. Copying clears the clipboard once
 * and then adds the entries, the value first, since nothing else is of use without it. Pasting
 * makes a new value, connects it, loads it and only then changes the slot. The variant with the
 * map runs the plain paste first and then assigns the listed parameters.
 */
#include "Zorvik/Audio/Plugin/AudioObjectConnection.h"
#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Zorvik/Audio/PluginHost/CParamsMappingTable.h"
#include "Zorvik/Audio/PluginHost/CPluginEditorWindow.h"
#include "Zorvik/Core/IConstBuffer.h"
#include "Zorvik/Serialization/CObjectClipboard.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TVectorSerializer.h"
#include "Zorvik/System/CClipboard.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Zorvik::Audio::PluginHost {

namespace {

// The clipboard names of a slot's parts: the value goes under its interface's GUID.
constexpr const char* kSlotName = IAudioPluginPropertyValue::InterfaceGUID;
// Copying and pasting find an entry by these texts alone, so both sides must use the same ones.
constexpr const char* kNameContext = "{A4DF3AE3-ED5B-4804-9290-FDBC9350A708}";
constexpr const char* kNameType = "PluginName";
constexpr const char* kMapName = "PluginParamsMap";
constexpr const char* kMapItem = "item";

// The parameter indexes of a slot's assignments, in table order. Another program may have put
// the list there: a read takes no more items than the slot has controls, and what is not an
// index is dropped.
class CParamIndexList : public virtual Serialization::ISerializable {
public:
    explicit CParamIndexList(int maxCount = 0) : m_maxCount(maxCount) {}

    // The count is written under its own name, because reading needs it before it can ask for
    // numbered items.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
        bool written = stream.WriteInt32(Serialization::GetListCountName(kMapItem).c_str(), static_cast<int>(items.size()));
        // The write stands left of the "&&", so later items are still written after one has
        // failed, while the result keeps the failure.
        for (std::size_t i = 0; i < items.size(); ++i)
            written = stream.WriteInt32(Serialization::GetListItemName(kMapItem, static_cast<int>(i)).c_str(), items[i])
                      && written;
        return written;
    }

    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
    {
        // Cleared before the count is read, so a failed read leaves an empty list and not the
        // earlier items.
        items.clear();
        int count = 0;
        if (!stream.ReadInt32(Serialization::GetListCountName(kMapItem).c_str(), &count))
            return false;
        // With a count of 5 and a limit of 3, items 0 to 2 are read; a negative count reads none.
        // The default limit of 0 suits a list that is only written.
        for (int i = 0; i < count && i < m_maxCount; ++i) {
            int index = -1;
            if (stream.ReadInt32(Serialization::GetListItemName(kMapItem, i).c_str(), &index) && index >= 0)
                items.push_back(index);
        }
        return true;
    }

    std::vector<int> items;

private:
    int m_maxCount;
};

void BuildNameFormat(Core::CCharString& format)
{
    Serialization::CObjectClipboard::BuildFormatName(kNameType, kNameContext, format);
}

} // namespace

bool CLoadAudioPluginAction::CopySlot()
{
    IAudioPluginPropertyValue* value = GetSlotValue();
    if (value == nullptr)
        return false;
    System::IClipboard* system = System::GetClipboard();
    Serialization::CObjectClipboard clipboard(system);
    clipboard.Clear();
    if (!clipboard.CopyTypedObject(*value, nullptr, kSlotName))
        return false;
    if (const char* customName = GetCustomName(); customName != nullptr) {
        Core::CCharString format;
        BuildNameFormat(format);
        // The length takes in the closing zero: "Lead" is put there as 5 bytes.
        system->SetData(customName, static_cast<int>(std::strlen(customName)) + 1, format.GetString());
    }
    const CParamsMappingTable* table = GetMappingTable();
    CParamIndexList assigned;
    for (int k = 0; table != nullptr && k < table->GetCount(); ++k)
        if ((*table)[k].pluginPropIndex == m_slotIndex)
            assigned.items.push_back((*table)[k].paramIndex);
    // A slot without assignments leaves no map entry, so HasMappingOnClipboard finds none after
    // such a copy.
    if (!assigned.items.empty())
        clipboard.CopyObject(assigned, nullptr, kMapName);
    return true;
}

bool CLoadAudioPluginAction::PasteSlot()
{
    if (m_pluginProperty == nullptr)
        return false;
    System::IClipboard* system = System::GetClipboard();
    Serialization::CObjectClipboard clipboard(system);
    std::unique_ptr<IAudioPluginPropertyValue> value(
        static_cast<IAudioPluginPropertyValue*>(clipboard.PasteNewObject(kSlotName, kSlotName)));
    if (value == nullptr)
        return false;
    // Connected first, so that the value finds its plug-in folders and audio set-up as it loads.
    const DSP::CAudioInitSettings setup = BuildAudioInitSetup();
    Plugin::ConnectDynamicObject(*value, &m_pluginProperty->GetInfo(), m_global, &setup);
    if (!clipboard.PasteObject(*value, kSlotName, kSlotName))
        return false;
    // The exits that report failure all lie above, so a paste that fails leaves the slot's value
    // and name as they were.
    AssignParameterAndStore(-1);
    if (m_customName != nullptr) {
        Core::CCharString format;
        BuildNameFormat(format);
        std::unique_ptr<Core::IConstBuffer> name(system->GetData(format.GetString()));
        // Stays empty when the clipboard has no name, which replaces the former plug-in's custom
        // name with an empty one.
        std::string text;
        if (name != nullptr && name->GetData() != nullptr && name->GetSize() > 0) {
            const auto* bytes = static_cast<const char*>(name->GetData());
            // The bytes need not end in a zero, so the search for one stops at the buffer's size.
            text.assign(bytes, strnlen(bytes, name->GetSize()));
        }
        m_customName->SetValue(text.c_str());
    }
    m_pluginProperty->BeginCapture();
    m_pluginProperty->SetValue(*value);
    m_pluginProperty->EndCapture();
    if (m_editorWindow == nullptr || !m_editorWindow->IsShown())
        ShowEditorOrReport(true, true);
    return true;
}

void CLoadAudioPluginAction::PasteSlotWithMap()
{
    // Assignments are only toggled on a slot that took the pasted plug-in.
    if (!PasteSlot() || m_paramMapping == nullptr)
        return;
    Serialization::CObjectClipboard clipboard(System::GetClipboard());
    CParamIndexList list(GetControlCount());
    if (!clipboard.PasteObject(list, nullptr, kMapName))
        return;
    m_paramMapping->BeginCapture();
    // The assignments gather in a copy and are stored by one SetValue, so ten parameters make one
    // change of the property.
    CParamsMappingTable copy = CopyMappingTable();
    bool anyAssigned = false;
    bool complete = true;
    for (const int p : list.items) {
        // Stops at the first parameter that finds no control. Those before it are kept: 5 listed
        // with room for 3 stores 3, then shows the box once the capture has ended.
        if (!AssignParameter(copy, p)) {
            complete = false;
            break;
        }
        anyAssigned = true;
    }
    if (anyAssigned)
        m_paramMapping->SetValue(copy);
    m_paramMapping->EndCapture();
    if (!complete)
        ShowErrorBox("Could not map all parameters: all controls are already assigned.", "Incomplete Parameter Mapping");
}

bool CLoadAudioPluginAction::HasMappingOnClipboard() const
{
    Serialization::CObjectClipboard clipboard(System::GetClipboard());
    return clipboard.IsObjectAvailable(nullptr, kMapName);
}

bool CLoadAudioPluginAction::HasPluginOnClipboard() const
{
    Serialization::CObjectClipboard clipboard(System::GetClipboard());
    return clipboard.CanPasteNewObject(kSlotName, kSlotName);
}

} // namespace Zorvik::Audio::PluginHost
