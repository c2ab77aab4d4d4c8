#pragma once

// An instance of the plug-in internals for the targets that feed it states and presets: the
// tests' instance around a recording filter that has one input of every kind and keeps a state
// of its own, with its folders in the process's folder.
#include "FuzzSupport.h"

#include "Audio/Plugin/InternalsFixture.h"

#include <string>

namespace ZorvikFuzz {

struct CFuzzPlugin {
    CFuzzPlugin() : instance(Folder(), {}, true, true) {}

    std::string StateText() const
    {
        Zorvik::Core::CCharString text;
        FUZZ_CHECK(instance.internals->SaveStateToText(text), "the state saves");
        return text.GetString();
    }
    bool LoadState(const std::string& text)
    {
        return instance.internals->LoadStateFromText(text.c_str(), static_cast<int>(text.size()));
    }
    Zorvik::Audio::Plugin::CAudioPluginInternalsBase& Internals() { return *instance.internals; }

    ZorvikTest::CInternalsFixture instance;
};

} // namespace ZorvikFuzz
