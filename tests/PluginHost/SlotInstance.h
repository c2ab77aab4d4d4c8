/*
 * Stands up one slot with its own model, queue, timers and action, without a test fixture, so that
 * a test can hold several side by side. The constructor does all the work in order: it fills the
 * model, builds the action from matching ids and connects it. Afterwards a test works through the
 * public members and reads the mapping with Entries.
 */
#pragma once

#include "LoadPluginActionFixture.h"

#include "Zorvik/Audio/PluginHost/CParamsMappingTable.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace PluginHostTests {

// An instance of the enclosing plug-in as far as a slot goes: a skin model of its own with the
// slot "dsp.input_property" + index, a custom name, a mapping table and three controls, and its
// action, connected.
struct CSlotInstance {
    // CSlotInstance(3) gets the slot "dsp.input_property3". The id goes both into the model and
    // into the action's attributes, so the two agree.
    explicit CSlotInstance(int index) : slotId("dsp.input_property" + std::to_string(index))
    {
        model.AddCustomProperty(slotId.c_str(), slot, nullptr, true);
        model.AddCustomProperty("map", mapping, nullptr, true);
        model.AddCaptureParam("dsp.sample_rate", sampleRate, nullptr, true);
        model.AddString("custom", custom, nullptr, true);
        sampleRate->GetWritableInfo().SetMax(200000.0);
        sampleRate->SetValue(48000.0);
        // No pointers to the controls are kept here: they are reached through the model by id.
        for (const char* id : {"a", "b", "c"})
            model.AddCaptureParam(id, new Zorvik::DataModel::Objects::CCaptureParam, nullptr, true);
        Zorvik::Containers::CNamedAttributes attributes;
        for (const auto& [name, text] :
             {std::pair{"plugin_property_id", slotId.c_str()}, std::pair{"param_mapping_property_id", "map"},
              std::pair{"plugin_custom_name_string_id", "custom"}, std::pair{"mapping_parameters_ids", "a;b;c"}})
            attributes.SetAttribute(name, text);
        // The one record takes both roles, edit bracket and change notifier. The factory and the
        // link below are locals, and the action outlives both.
        Zorvik::Audio::PluginHost::CLoadAudioPluginActionFactory factory(&editor, &editor, nullptr);
        action.reset(dynamic_cast<Zorvik::Audio::PluginHost::CLoadAudioPluginAction*>(factory.CreateAction(attributes)));
        Zorvik::AppEngine::CLinkAppModel link(*model.GetObjects(), model);
        action->Connect(link);
    }
    // Runs before any member is destroyed, so the action lets go of a model that still exists.
    ~CSlotInstance() { action->Disconnect(); }

    // The mapping table's entries as "slot:parameter" texts, in table order.
    std::vector<std::string> Entries() const
    {
        using Zorvik::Audio::PluginHost::CParamsMappingTable;
        std::vector<std::string> entries;
        const auto* table =
            static_cast<const CParamsMappingTable*>(mapping->GetValue().GetInterface(CParamsMappingTable::ClassGUID));
        // The control's index comes first: an entry with pluginPropIndex 0 and paramIndex 2 reads
        // "0:2". Without a table the list is empty.
        for (int k = 0; table != nullptr && k < table->GetCount(); ++k)
            entries.push_back(std::to_string((*table)[k].pluginPropIndex) + ":" + std::to_string((*table)[k].paramIndex));
        return entries;
    }

    std::string slotId;
    // Each instance has its own queue, so running one instance's queue does not run another's.
    ZorvikTest::CQueueInvoker invoker;
    ZorvikTest::CRecordingTimers timers;
    CEditorRecord editor;
    // Built with the addresses of the timers and the invoker, so it has to stay declared after
    // them.
    Zorvik::AppEngine::CSkinModel model{&timers, &invoker, nullptr, nullptr};
    Zorvik::DataModel::Objects::CCaptureCustomProperty* slot = new Zorvik::DataModel::Objects::CCaptureCustomProperty;
    Zorvik::DataModel::Objects::CCaptureCustomProperty* mapping = new Zorvik::DataModel::Objects::CCaptureCustomProperty;
    Zorvik::DataModel::Objects::CCaptureParam* sampleRate = new Zorvik::DataModel::Objects::CCaptureParam;
    Zorvik::DataModel::Objects::CCaptureString* custom = new Zorvik::DataModel::Objects::CCaptureString;
    std::unique_ptr<Zorvik::Audio::PluginHost::CLoadAudioPluginAction> action;
};

} // namespace PluginHostTests
