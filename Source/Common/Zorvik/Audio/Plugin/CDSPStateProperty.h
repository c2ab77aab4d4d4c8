#pragma once

#include "Zorvik/DataModel/Objects/CCaptureCustomProperty.h"

namespace Zorvik::Core {
class ILock;
}
namespace Zorvik::Audio::DSP {
class IFilter;
}

namespace Zorvik::Audio::Plugin {

// The filter's own state seen by the editor as a custom property. Refreshing copies the state
// into the current value; a value set is read into the state first. Both hold the plug-in's
// DSP-state lock, which the audio side holds around each block, so the state is never read or
// written in the middle of one. A filter without a state of its own is never touched.
class CDSPStateProperty : public DataModel::Objects::CCaptureCustomProperty {
public:
    // Neither is owned. The filter is asked once to read its state from an empty document.
    CDSPStateProperty(DSP::IFilter* filter, Core::ILock* dspStateLock);

    void Refresh();

protected:
    void StoreValue(const DataModel::Objects::IDynamicPropertyValue& value) override;

private:
    DSP::IFilter* m_filter;
    Core::ILock* m_dspStateLock;
};

} // namespace Zorvik::Audio::Plugin
