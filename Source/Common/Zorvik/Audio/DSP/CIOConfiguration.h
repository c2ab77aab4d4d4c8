#pragma once

#include "Zorvik/Audio/DSP/IIOConfiguration.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"

#include <type_traits>

namespace Zorvik::Audio::DSP {

using InputInfos = CoreUtilities::TDynamicCollection<CInputInfo, IInputInfo>;
using OutputInfos = CoreUtilities::TDynamicCollection<COutputInfo, IOutputInfo>;
using BusInfos = CoreUtilities::TDynamicCollection<CBusInfo, IBusInfo>;

// Sets the count of a description vector; descriptions that become new are default ones, even
// where the storage still holds older ones.
template <class TVector>
void ResizeDescriptions(TVector& descriptions, int count)
{
    using TElement = std::remove_reference_t<decltype(descriptions[0])>;
    const int old = descriptions.GetCount();
    descriptions.Resize(count, true);
    for (int i = old; i < descriptions.GetCount(); ++i)
        descriptions[i] = TElement();
}

// Resizes the collection to the other's count and takes each element from the other's.
void CopyChannelInfos(InputInfos& target, const Containers::IConstVector<IInputInfo>& source);
void CopyChannelInfos(OutputInfos& target, const Containers::IConstVector<IOutputInfo>& source);
void CopyBusInfos(BusInfos& target, const Containers::IConstVector<IBusInfo>& source);

class CIOConfiguration : public DataModel::CObjectInfo, public virtual IIOConfiguration {
public:
    // count channels named "In" and "Out" (or copied from the arrays, which then hold at least
    // the counts), and one bus "Input" and one bus "Output" over all channels of a side that
    // has any.
    explicit CIOConfiguration(int inputsCount = 0, int outputsCount = 0, const char* name = nullptr,
                              const CInputInfo* inputInfos = nullptr, const COutputInfo* outputInfos = nullptr);
    CIOConfiguration(const CIOConfiguration& other);
    explicit CIOConfiguration(const IIOConfiguration& other);
    // Texts and metadata (notified), then the channels and busses element by element.
    CIOConfiguration& operator=(const CIOConfiguration& other);

    const Containers::IVector<IInputInfo>& GetInputs() const override { return m_inputs; }
    const Containers::IVector<IOutputInfo>& GetOutputs() const override { return m_outputs; }
    const Containers::IVector<IBusInfo>& GetInputBusses() const override { return m_inputBusses; }
    const Containers::IVector<IBusInfo>& GetOutputBusses() const override { return m_outputBusses; }

    InputInfos& GetInputInfos() { return m_inputs; }
    OutputInfos& GetOutputInfos() { return m_outputs; }
    BusInfos& GetInputBusInfos() { return m_inputBusses; }
    BusInfos& GetOutputBusInfos() { return m_outputBusses; }

private:
    InputInfos m_inputs;
    OutputInfos m_outputs;
    BusInfos m_inputBusses;
    BusInfos m_outputBusses;
};

} // namespace Zorvik::Audio::DSP
