#pragma once

#include "Zorvik/Audio/DSP/CBusInfo.h"
#include "Zorvik/Audio/DSP/ChannelInfos.h"
#include "Zorvik/Containers/IVector.h"

namespace Zorvik::Audio::DSP {

// One channel layout a processor supports; its name is the configuration's name. The number
// of input channels is the count of its inputs, and likewise for outputs.
class IIOConfiguration : public virtual DataModel::IConstObjectInfo {
public:
    virtual const Containers::IVector<IInputInfo>& GetInputs() const = 0;
    virtual const Containers::IVector<IOutputInfo>& GetOutputs() const = 0;
    virtual const Containers::IVector<IBusInfo>& GetInputBusses() const = 0;
    virtual const Containers::IVector<IBusInfo>& GetOutputBusses() const = 0;
};

// The layouts a processor supports. As a configuration it is the main one, which carries the
// processor's largest channel counts.
class IProcessInfo : public virtual IIOConfiguration {
public:
    virtual const Containers::IVector<IIOConfiguration>& GetConfigurations() const = 0;
    // -1 when there is none.
    virtual int GetDefaultConfigurationIndex() const = 0;
};

} // namespace Zorvik::Audio::DSP
