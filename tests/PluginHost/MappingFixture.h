/*
 * Extends the slot's window fixture with what parameter mapping needs: three controls, their name
 * strings and enabled parameters, and a property that holds the mapping table. The constructor
 * adds these to the model, MakeMapped connects an action that knows their ids, and LoadParams puts
 * a plug-in with numbered, partly hidden parameters in the slot. A test then writes the table with
 * SetTable or reads it with Table, and follows the texts and message boxes through CTextRecord and
 * Boxes.
 */
#pragma once

#include "SlotWindowFixture.h"

#include "Zorvik/Audio/Plugin/IParamVisibility.h"
#include "Zorvik/Audio/PluginHost/CParamsMappingTable.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace PluginHostTests {

// A parameter the plug-in hides from its users.
class CHiddenParam : public Zorvik::DataModel::Objects::CMTCaptureParam, public Zorvik::Audio::Plugin::IParamVisibility {
public:
    // Constant, so whether a parameter is hidden is settled by which class LoadParams creates for
    // it.
    bool IsHidden() const override { return true; }
};

// Records every text written to a string.
class CTextRecord : public Zorvik::Core::ICommand {
public:
    // The string keeps a pointer to this record until the destructor takes it back, so the string
    // must outlive the record.
    explicit CTextRecord(Zorvik::DataModel::Objects::CCaptureString& string) : m_string(string)
    {
        m_string.GetValueChangedEvent()->AddListener(this);
    }
    ~CTextRecord() override { m_string.GetValueChangedEvent()->RemoveListener(this); }
    bool Execute() override
    {
        // Takes the text the string has as the event fires, so `texts` keeps the order of the
        // notifications, repeats included.
        texts.emplace_back(m_string.GetValue());
        return true;
    }
    int Count(const char* text) const
    {
        int count = 0;
        // Whole texts are compared: "Param 10" does not count as "Param 1".
        for (const std::string& written : texts)
            count += written == text ? 1 : 0;
        return count;
    }

    std::vector<std::string> texts;

private:
    Zorvik::DataModel::Objects::CCaptureString& m_string;
};

// The slot in a skin window with a row of three controls "Knob 1" to "Knob 3", each with a name
// string (default "-") and an enabled parameter, a shared mapping table "map" and a message
// string.
class CMappingFixture : public CSlotWindowFixture {
protected:
    using Entries = std::vector<std::pair<int, int>>;
    using CParamsMappingTable = Zorvik::Audio::PluginHost::CParamsMappingTable;

    CMappingFixture()
    {
        model.AddCustomProperty("map", mapping, nullptr, true);
        model.AddString("message", message, nullptr, true);
        // Ids count from 0 and the shown names from 1: k = 0 gives "knob0", "knob0_name" and
        // "knob0_on", with the control named "Knob 1".
        for (int k = 0; k < 3; ++k) {
            const std::string id = "knob" + std::to_string(k);
            controls[k] = new Zorvik::DataModel::Objects::CCaptureParam;
            controls[k]->GetWritableInfo().SetName(("Knob " + std::to_string(k + 1)).c_str());
            // The plug-in's parameters from LoadParams end at 1, so a control and a parameter at
            // their maximum hold different numbers.
            controls[k]->GetWritableInfo().SetMax(10.0);
            model.AddCaptureParam(id.c_str(), controls[k], nullptr, true);
            names[k] = new Zorvik::DataModel::Objects::CCaptureString;
            names[k]->GetWritableInfo().SetDefaultValue("-");
            model.AddString((id + "_name").c_str(), names[k], nullptr, true);
            enabled[k] = new Zorvik::DataModel::Objects::CCaptureParam;
            enabled[k]->GetWritableInfo().SetMax(1.0);
            model.AddCaptureParam((id + "_on").c_str(), enabled[k], nullptr, true);
        }
    }
    // The action over the three controls; with or without the message string.
    void MakeMapped(bool withMessage = true)
    {
        // The three id lists go by position: the second entries, knob1, knob1_name and knob1_on,
        // belong together, as the constructor named them.
        Make({{"param_mapping_property_id", "map"},
              {"mapping_parameters_ids", "knob0;knob1;knob2"},
              {"mapping_parameters_names_strings_ids", "knob0_name;knob1_name;knob2_name"},
              {"mapping_enabled_param_ids", "knob0_on;knob1_on;knob2_on"},
              {"message_string_id", withMessage ? "message" : ""}});
    }
    // A plug-in of `count` parameters "Param 0", "Param 1", ..., those of `hidden` hidden, in
    // the slot.
    void LoadParams(int count, std::vector<int> hidden = {})
    {
        plugin = new CFakeAudioPlugin("Fake", DSP::CProcessInfo());
        auto& items = plugin->GetFakeProcessor().params.items;
        for (int i = 0; i < count; ++i) {
            // Hidden parameters count in the numbering: LoadParams(3, {1}) gives "Param 0", a
            // hidden "Param 1" and "Param 2", which stays at index 2. The order of `hidden` and
            // repeats in it make no difference.
            const bool hides = std::find(hidden.begin(), hidden.end(), i) != hidden.end();
            // Both branches end as the list's pointer type, and emplace_back returns the element
            // just added, which is then set up in place.
            auto& param = *items.emplace_back(hides ? std::make_unique<CHiddenParam>()
                                                    : std::make_unique<Zorvik::DataModel::Objects::CMTCaptureParam>());
            param.GetWritableInfo().SetMax(1.0);
            param.GetWritableInfo().SetName(("Param " + std::to_string(i)).c_str());
        }
        value = std::make_unique<CTestSlotValue>();
        value->Install(plugin);
        slot->SetValue(*value);
    }

    // The table's entries as (slot, parameter) pairs; none when the property holds no table.
    Entries Table() const
    {
        Entries entries;
        const auto* table = static_cast<const CParamsMappingTable*>(
            mapping->GetValue().GetInterface(CParamsMappingTable::ClassGUID));
        // A null table ends the loop before its first pass, so a property that holds something
        // else gives an empty list.
        for (int k = 0; table != nullptr && k < table->GetCount(); ++k)
            entries.emplace_back((*table)[k].pluginPropIndex, (*table)[k].paramIndex);
        return entries;
    }
    void SetTable(const Entries& entries)
    {
        // The table gets its size up front and is then filled by index. Empty entries still store
        // a table, one of count 0, which Table reports just as it does a missing one.
        CParamsMappingTable table(static_cast<int>(entries.size()));
        for (int k = 0; k < static_cast<int>(entries.size()); ++k) {
            table[k].pluginPropIndex = entries[k].first;
            table[k].paramIndex = entries[k].second;
        }
        mapping->SetValue(table);
    }
    // The captions of the boxes shown so far.
    std::vector<std::string> Boxes()
    {
        // Boxes stay in the driver's list, so a later call returns the earlier ones again.
        std::vector<std::string> captions;
        for (const auto& shown : driver.GetMessageBoxes().GetShown())
            captions.push_back(shown.caption + ": " + shown.text);
        return captions;
    }

    Zorvik::DataModel::Objects::CCaptureCustomProperty* mapping = new Zorvik::DataModel::Objects::CCaptureCustomProperty;
    Zorvik::DataModel::Objects::CCaptureString* message = new Zorvik::DataModel::Objects::CCaptureString;
    // The three arrays share their index: element k of each belongs to the control "knob" + k.
    Zorvik::DataModel::Objects::CCaptureParam* controls[3] = {};
    Zorvik::DataModel::Objects::CCaptureString* names[3] = {};
    Zorvik::DataModel::Objects::CCaptureParam* enabled[3] = {};
};

} // namespace PluginHostTests
