#pragma once

#include "Zorvik/Audio/Plugin/CAudioPluginInternalsBase.h"

namespace ZorvikExt::VSTPlugin {

// The internals' process lock for a scope (BeginProcessing, EndProcessing), let go however the
// scope is left: a host that ends its thread from a callback inside the scope (the transport's,
// the automation's) leaves nothing held for its other threads' blocks or its close.
class CVSTProcessingScope {
public:
    explicit CVSTProcessingScope(Zorvik::Audio::Plugin::CAudioPluginInternalsBase& internals) : m_internals(internals)
    {
        m_internals.BeginProcessing();
    }
    ~CVSTProcessingScope() { m_internals.EndProcessing(); }
    CVSTProcessingScope(const CVSTProcessingScope&) = delete;
    CVSTProcessingScope& operator=(const CVSTProcessingScope&) = delete;

private:
    Zorvik::Audio::Plugin::CAudioPluginInternalsBase& m_internals;
};

// The filter's DSP state lock for a scope (LockDSPState, UnlockDSPState), alike.
class CVSTDSPStateScope {
public:
    explicit CVSTDSPStateScope(Zorvik::Audio::Plugin::CAudioPluginInternalsBase& internals) : m_internals(internals)
    {
        m_internals.LockDSPState();
    }
    ~CVSTDSPStateScope() { m_internals.UnlockDSPState(); }
    CVSTDSPStateScope(const CVSTDSPStateScope&) = delete;
    CVSTDSPStateScope& operator=(const CVSTDSPStateScope&) = delete;

private:
    Zorvik::Audio::Plugin::CAudioPluginInternalsBase& m_internals;
};

} // namespace ZorvikExt::VSTPlugin
