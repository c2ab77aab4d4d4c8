#pragma once

#include "Zorvik/Audio/DSP/CIOConfiguration.h"

namespace Zorvik::Audio::DSP {

using IOConfigurations = CoreUtilities::TDynamicCollection<CIOConfiguration, IIOConfiguration>;

// The layouts of a processor. Its own configuration part is the main configuration.
class CProcessInfo : public CIOConfiguration, public virtual IProcessInfo {
public:
    // Main configuration "Main" with these channels (and their busses); no configurations.
    CProcessInfo(int inputsCount, int outputsCount, const CInputInfo* inputInfos = nullptr,
                 const COutputInfo* outputInfos = nullptr);
    // An unnamed main configuration without channels.
    CProcessInfo();
    // count configurations copied from the array; the main configuration "Main" takes the
    // largest channel counts among them and no busses.
    CProcessInfo(int configurationsCount, const CIOConfiguration* configurations, int defaultIndex);
    CProcessInfo(const CProcessInfo& other);
    explicit CProcessInfo(const IProcessInfo& other);
    CProcessInfo& operator=(const CProcessInfo& other);

    const Containers::IVector<IIOConfiguration>& GetConfigurations() const override { return m_configurations; }
    int GetDefaultConfigurationIndex() const override { return m_defaultIndex; }

    IOConfigurations& GetConfigurationList() { return m_configurations; }
    void SetDefaultConfigurationIndex(int index) { m_defaultIndex = index; }

    // The configuration that fits the wanted layout best: an exact match of channels and
    // busses at once, else the one with at least the wanted channels and the least surplus;
    // -1 when none fits. A negative channel count asks for the main configuration's; a bus
    // count of 0 is not compared.
    int FindConfigurationIndex(int inputs, int outputs, int inputBusses, int outputBusses) const;

    // The main configuration takes the largest input and output counts of the configurations.
    void UpdateChannelCounts();
    // The main configuration takes, per side, the busses of the configuration with the most
    // busses (then the most channels; the earlier on a tie); a side where no configuration
    // has a bus or a channel keeps its busses.
    void UpdateBusses();

private:
    IOConfigurations m_configurations;
    int m_defaultIndex = -1;
};

// Configurations of 1 to count channels in and out (unnamed), and a main configuration
// "Main" of count channels in and out.
CProcessInfo BuildSymmetricProcessInfo(int count);

} // namespace Zorvik::Audio::DSP
