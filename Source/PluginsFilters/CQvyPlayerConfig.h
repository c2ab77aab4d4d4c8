#pragma once

#include "Zorvik/Audio/DSP/CProcessInfo.h"
#include "Zorvik/Serialization/ISerializable.h"

namespace PluginsFilters {

// The default audio configuration of a player.
Zorvik::Audio::DSP::CProcessInfo MakeDefaultPlayerAudioConfig();

// How the player runs the DSP script: the project's player settings. Every setting is optional
// in the packaged file; a missing one keeps its default.
class CQvyPlayerConfig : public virtual Zorvik::Serialization::ISerializable {
public:
    // Resets every setting first unless the stream is incremental; always true.
    bool DeSerializeFrom(const Zorvik::Serialization::IReadDataStream& stream) override;
    bool SerializeTo(Zorvik::Serialization::IWriteDataStream& stream) const override;

    // Every setting back to its default.
    void Reset();

    double defaultOutputDataRate = 50.0;
    bool useCustomParameters = false;
    bool hideUnusedParameters = false;
    bool enableMeters = true;
    // "Main" with 8 inputs and outputs and the eight symmetric configurations of 1 to 8 channels.
    Zorvik::Audio::DSP::CProcessInfo audioConfig = MakeDefaultPlayerAudioConfig();
};

} // namespace PluginsFilters
