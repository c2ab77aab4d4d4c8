#pragma once

#include "public.sdk/source/common/memorystream.h"

namespace Zorvik::Audio::VST3Host {

// The stream a plug-in writes its state into. Its sizes are not taken on trust: a write that
// would take the stream past Plugin::kMaxHostedStateBytes is refused, nothing of it read, and
// the stream remembers it, so that a state the plug-in still reports as written is not kept.
class CVST3StateStream : public Steinberg::MemoryStream {
public:
    Steinberg::tresult PLUGIN_API write(void* buffer, Steinberg::int32 numBytes,
                                        Steinberg::int32* numBytesWritten) override;
    bool WasRefused() const { return m_refused; }

private:
    bool m_refused = false;
};

} // namespace Zorvik::Audio::VST3Host
