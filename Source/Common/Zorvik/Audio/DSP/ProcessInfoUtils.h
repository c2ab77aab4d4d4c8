#pragma once

#include "Zorvik/Audio/DSP/CProcessInfo.h"

namespace Zorvik::Serialization {
class IReadDataStream;
class IWriteDataStream;
} // namespace Zorvik::Serialization

// Process information in data streams, bus counting, and the choice of the configuration that
// best fits a requested layout.
namespace Zorvik::Audio::DSP::ProcessInfoUtils {

// Counts read from a stream above this are taken as damage, like negative ones.
inline constexpr int kMaxStoredCount = 1024;

// Writes the entry name: the configurations and the default index, or, without
// configurations, the main configuration as one flat record.
bool WriteProcessInfo(Serialization::IWriteDataStream& stream, const char* name, const IProcessInfo& info);
// Reads the entry name in either form; the main configuration of a list of configurations is
// recomputed from them. False when the entry is missing.
bool ReadProcessInfo(const Serialization::IReadDataStream& stream, const char* name, CProcessInfo& info);

// Busses of a side, or 1 for a side with channels but no bus.
int GetInputBussesCount(const IIOConfiguration& configuration);
int GetOutputBussesCount(const IIOConfiguration& configuration);
// The largest bus count of a side over the main configuration and every configuration.
int GetMaxInputBussesCount(const IProcessInfo& info);
int GetMaxOutputBussesCount(const IProcessInfo& info);

// Index of the configuration that fits the request best, or -1. Negative channel counts ask
// for the main configuration's; bus counts of 0 are not compared.
int FindBestConfiguration(const IProcessInfo& info, int inputs, int outputs, int inputBusses, int outputBusses);

} // namespace Zorvik::Audio::DSP::ProcessInfoUtils
