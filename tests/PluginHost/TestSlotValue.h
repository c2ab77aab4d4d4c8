#pragma once

#include "Zorvik/Audio/PluginHost/CAudioPluginPropertyValue.h"

namespace PluginHostTests {

// The formats' part of a slot value reduced to what the common part leaves open; the test
// installs the plug-in it holds.
class CTestSlotValue : public Zorvik::Audio::PluginHost::CAudioPluginPropertyValue {
public:
    CTestSlotValue() = default;
    CTestSlotValue(const CTestSlotValue&) = default;

    void Install(Zorvik::Audio::Plugin::IAudioPlugin* plugin) { InstallPlugin(plugin); }

    const char* GetPluginName() const override { return ""; }
    Zorvik::DataModel::Objects::IDynamicPropertyValue* Clone() const override { return new CTestSlotValue(*this); }
    const char* GetTypeGUID() const override { return "{00000000-0000-0000-0000-000000000001}"; }
    bool SerializeTo(Zorvik::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(const Zorvik::Serialization::IReadDataStream&) override { return true; }
    void ConnectPreferences(Zorvik::Runtime::INamedObjectsFactory&) override {}
    void DisconnectPreferences() override {}
};

} // namespace PluginHostTests
