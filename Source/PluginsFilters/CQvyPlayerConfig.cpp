/*
 * Turns the player settings into named values of a data stream and back, starting from defaults
 * that include a built audio configuration. A read resets the settings first unless the stream is
 * incremental, in which case absent values keep what the object already held. Reader and writer
 * share the same keys, so a renamed key has to change in both.
 */
#include "PluginsFilters/CQvyPlayerConfig.h"

#include "Zorvik/Audio/DSP/ProcessInfoUtils.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

using Zorvik::Audio::DSP::CIOConfiguration;
using Zorvik::Audio::DSP::CProcessInfo;

namespace PluginsFilters {

namespace {

constexpr int kDefaultPlayerChannels = 8;

} // namespace

CProcessInfo MakeDefaultPlayerAudioConfig()
{
    CIOConfiguration configurations[kDefaultPlayerChannels];
    // Slot n - 1 takes n inputs and n outputs: slot 0 is 1 in and 1 out, slot 7 is 8 in and 8 out.
    for (int n = 1; n <= kDefaultPlayerChannels; ++n)
        configurations[n - 1] = CIOConfiguration(n, n);
    return CProcessInfo(kDefaultPlayerChannels, configurations, -1);
}

void CQvyPlayerConfig::Reset()
{
    *this = CQvyPlayerConfig();
}

bool CQvyPlayerConfig::DeSerializeFrom(const Zorvik::Serialization::IReadDataStream& stream)
{
    if (!stream.IsIncremental())
        Reset();
    // The results of these reads are ignored because a setting may be absent without the load
    // failing.
    stream.ReadDouble("default_output_data_rate", &defaultOutputDataRate);
    stream.ReadBool("use_custom_parameters", &useCustomParameters);
    stream.ReadBool("hide_unused_parameters", &hideUnusedParameters);
    stream.ReadBool("enable_meters", &enableMeters);
    Zorvik::Audio::DSP::ProcessInfoUtils::ReadProcessInfo(stream, "audio_config", audioConfig);
    return true;
}

bool CQvyPlayerConfig::SerializeTo(Zorvik::Serialization::IWriteDataStream& stream) const
{
    bool written = stream.WriteDouble("default_output_data_rate", defaultOutputDataRate);
    // The write stands left of && so that one failure does not skip the settings after it.
    written = stream.WriteBool("use_custom_parameters", useCustomParameters) && written;
    written = stream.WriteBool("hide_unused_parameters", hideUnusedParameters) && written;
    written = stream.WriteBool("enable_meters", enableMeters) && written;
    return Zorvik::Audio::DSP::ProcessInfoUtils::WriteProcessInfo(stream, "audio_config", audioConfig) && written;
}

} // namespace PluginsFilters
