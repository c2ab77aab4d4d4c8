/*
 * Builds and copies the channel and bus descriptions of one input/output configuration. Two paths
 * fill the four lists: sources known only by interface go through CopyChannelInfos and
 * CopyBusInfos, while sources of the same class use AssignIODescriptions. Both first resize the
 * target to the source's count and then overwrite it element by element, so the copy shares no
 * list with its source.
 */
#include "Zorvik/Audio/DSP/CIOConfiguration.h"

namespace Zorvik::Audio::DSP {

namespace {

// The cast passes the element to CopyFrom as plain object info, so this path serves inputs and
// outputs alike. Busses have their own loop in CopyBusInfos, which uses Assign.
template <class TCollection, class TInterface>
void CopyIODescriptions(TCollection& target, const Containers::IConstVector<TInterface>& source)
{
    const int count = source.GetCount();
    target.GetVector().Resize(count, true);
    for (int i = 0; i < count; ++i)
        target.GetVector()[i].CopyFrom(static_cast<const DataModel::IConstObjectInfo&>(*source.GetAt(i)));
}

template <class TCollection>
void AssignIODescriptions(TCollection& target, const TCollection& source)
{
    target.GetVector().Resize(source.GetCount(), true);
    for (int i = 0; i < source.GetCount(); ++i)
        target.GetVector()[i] = source.GetVector()[i];
}

} // namespace

void CopyChannelInfos(InputInfos& target, const Containers::IConstVector<IInputInfo>& source)
{
    CopyIODescriptions(target, source);
}

void CopyChannelInfos(OutputInfos& target, const Containers::IConstVector<IOutputInfo>& source)
{
    CopyIODescriptions(target, source);
}

void CopyBusInfos(BusInfos& target, const Containers::IConstVector<IBusInfo>& source)
{
    const int count = source.GetCount();
    target.GetVector().Resize(count, true);
    for (int i = 0; i < count; ++i)
        target.GetVector()[i].Assign(*source.GetAt(i));
}

CIOConfiguration::CIOConfiguration(int inputsCount, int outputsCount, const char* name, const CInputInfo* inputInfos,
                                   const COutputInfo* outputInfos)
    : CObjectInfo(name), m_inputs(inputsCount), m_outputs(outputsCount)
{
    if (inputInfos != nullptr)
        for (int i = 0; i < m_inputs.GetCount(); ++i)
            m_inputs.GetVector()[i].CopyFrom(static_cast<const DataModel::IConstObjectInfo&>(inputInfos[i]));
    if (outputInfos != nullptr)
        for (int i = 0; i < m_outputs.GetCount(); ++i)
            m_outputs.GetVector()[i].CopyFrom(static_cast<const DataModel::IConstObjectInfo&>(outputInfos[i]));
    // A side without channels gets no bus at all: counts 2 and 0 give one input bus over 2
    // channels and an empty output bus list.
    if (inputsCount > 0) {
        m_inputBusses.GetVector().Resize(1, true);
        m_inputBusses.GetVector()[0] = CBusInfo(inputsCount, "Input", 0);
    }
    if (outputsCount > 0) {
        m_outputBusses.GetVector().Resize(1, true);
        m_outputBusses.GetVector()[0] = CBusInfo(outputsCount, "Output", 0);
    }
}

CIOConfiguration::CIOConfiguration(const CIOConfiguration& other) : CObjectInfo(other)
{
    AssignIODescriptions(m_inputs, other.m_inputs);
    AssignIODescriptions(m_outputs, other.m_outputs);
    AssignIODescriptions(m_inputBusses, other.m_inputBusses);
    AssignIODescriptions(m_outputBusses, other.m_outputBusses);
}

// Reads the source through its interface getters only, so any implementation of the interface can
// be copied, not just this class.
CIOConfiguration::CIOConfiguration(const IIOConfiguration& other) : CObjectInfo(other)
{
    CopyChannelInfos(m_inputs, other.GetInputs());
    CopyChannelInfos(m_outputs, other.GetOutputs());
    CopyBusInfos(m_inputBusses, other.GetInputBusses());
    CopyBusInfos(m_outputBusses, other.GetOutputBusses());
}

// Assigning an object to itself returns before Assign, so it raises no notification. Otherwise the
// texts come first, and a listener called from within Assign still finds the old channels and
// busses.
CIOConfiguration& CIOConfiguration::operator=(const CIOConfiguration& other)
{
    if (this == &other)
        return *this;
    CObjectInfo::Assign(other);
    AssignIODescriptions(m_inputs, other.m_inputs);
    AssignIODescriptions(m_outputs, other.m_outputs);
    AssignIODescriptions(m_inputBusses, other.m_inputBusses);
    AssignIODescriptions(m_outputBusses, other.m_outputBusses);
    return *this;
}

} // namespace Zorvik::Audio::DSP
