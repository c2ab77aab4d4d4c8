/*
 * Describes a processor's channels and busses together with the list of configurations it offers.
 * The object is itself a configuration, whose own channels and busses summarise the list.
 * UpdateChannelCounts and UpdateBusses derive that summary, so they have to run after the list has
 * changed; the copy operations take the summary over as it stands.
 */
#include "Zorvik/Audio/DSP/CProcessInfo.h"

#include "Zorvik/Audio/DSP/ProcessInfoUtils.h"

#include <algorithm>

namespace Zorvik::Audio::DSP {

CProcessInfo::CProcessInfo(int inputsCount, int outputsCount, const CInputInfo* inputInfos,
                           const COutputInfo* outputInfos)
    : CIOConfiguration(inputsCount, outputsCount, "Main", inputInfos, outputInfos)
{
}

CProcessInfo::CProcessInfo() : CIOConfiguration(0, 0, nullptr) {}

// The base starts without channels or busses. The list is copied before UpdateChannelCounts, which
// reads it; busses are not derived here and stay empty until UpdateBusses runs.
CProcessInfo::CProcessInfo(int configurationsCount, const CIOConfiguration* configurations, int defaultIndex)
    : CIOConfiguration(0, 0, "Main"), m_defaultIndex(defaultIndex)
{
    if (configurations != nullptr && configurationsCount > 0) {
        m_configurations.GetVector().Resize(configurationsCount, true);
        for (int i = 0; i < configurationsCount; ++i)
            m_configurations.GetVector()[i] = configurations[i];
    }
    UpdateChannelCounts();
}

CProcessInfo::CProcessInfo(const CProcessInfo& other)
    : CIOConfiguration(other), m_configurations(), m_defaultIndex(other.m_defaultIndex)
{
    m_configurations.GetVector().Resize(other.m_configurations.GetCount(), true);
    for (int i = 0; i < other.m_configurations.GetCount(); ++i)
        m_configurations.GetVector()[i] = other.m_configurations.GetVector()[i];
}

CProcessInfo::CProcessInfo(const IProcessInfo& other)
    : CIOConfiguration(static_cast<const IIOConfiguration&>(other)), m_defaultIndex(other.GetDefaultConfigurationIndex())
{
    const auto& configurations = other.GetConfigurations();
    m_configurations.GetVector().Resize(configurations.GetCount(), true);
    // The list holds concrete objects, so each interface element is first turned into a temporary
    // CIOConfiguration and then assigned.
    for (int i = 0; i < configurations.GetCount(); ++i)
        m_configurations.GetVector()[i] = CIOConfiguration(*configurations.GetAt(i));
}

CProcessInfo& CProcessInfo::operator=(const CProcessInfo& other)
{
    if (this == &other)
        return *this;
    CIOConfiguration::operator=(other);
    m_configurations.GetVector().Resize(other.m_configurations.GetCount(), true);
    for (int i = 0; i < other.m_configurations.GetCount(); ++i)
        m_configurations.GetVector()[i] = other.m_configurations.GetVector()[i];
    m_defaultIndex = other.m_defaultIndex;
    return *this;
}

// Takes the largest count of each side separately, so the result need not match any single
// configuration: 2 in, 6 out and 8 in, 2 out give 8 in, 6 out. An empty list brings both sides
// down to 0. Channels below the new count keep their descriptions.
void CProcessInfo::UpdateChannelCounts()
{
    int inputs = 0;
    int outputs = 0;
    for (int i = 0; i < m_configurations.GetCount(); ++i) {
        inputs = std::max(inputs, m_configurations.GetAt(i)->GetInputs().GetCount());
        outputs = std::max(outputs, m_configurations.GetAt(i)->GetOutputs().GetCount());
    }
    // Channels that become new keep their default names.
    ResizeDescriptions(GetInputInfos().GetVector(), inputs);
    ResizeDescriptions(GetOutputInfos().GetVector(), outputs);
}

namespace {

// Index of the configuration whose side has the most busses, then the most channels; -1 when
// no configuration has a bus or a channel on that side.
template <class TBusses, class TChannels>
int FindWidestSide(const IOConfigurations& configurations, TBusses busses, TChannels channels)
{
    int bestBusses = 0;
    int bestChannels = 0;
    int best = -1;
    for (int i = 0; i < configurations.GetCount(); ++i) {
        const IIOConfiguration& configuration = *configurations.GetAt(i);
        const int b = busses(configuration).GetCount();
        const int c = channels(configuration).GetCount();
        // Busses outrank channels, and the strict comparisons let the first of equals win. With 1
        // bus and 8 channels, 2 and 4, then 2 and 6, the best index moves from 0 to 1 on busses
        // and to 2 on channels.
        if (b > bestBusses || (b == bestBusses && c > bestChannels)) {
            bestBusses = b;
            bestChannels = c;
            best = i;
        }
    }
    return best;
}

} // namespace

// Each side is chosen separately, so the input and output busses may come from different
// configurations. A side for which the search gives -1 keeps its present busses. If the winner has
// channels but no bus, that side's list becomes empty.
void CProcessInfo::UpdateBusses()
{
    const int outputSide = FindWidestSide(
        m_configurations, [](const IIOConfiguration& c) -> const auto& { return c.GetOutputBusses(); },
        [](const IIOConfiguration& c) -> const auto& { return c.GetOutputs(); });
    const int inputSide = FindWidestSide(
        m_configurations, [](const IIOConfiguration& c) -> const auto& { return c.GetInputBusses(); },
        [](const IIOConfiguration& c) -> const auto& { return c.GetInputs(); });
    if (outputSide >= 0)
        CopyBusInfos(GetOutputBusInfos(), m_configurations.GetAt(outputSide)->GetOutputBusses());
    if (inputSide >= 0)
        CopyBusInfos(GetInputBusInfos(), m_configurations.GetAt(inputSide)->GetInputBusses());
}

// Entry i has i + 1 channels on each side, so a count of 3 offers 1/1, 2/2 and 3/3. The object's
// own counts already equal the largest entry, so no update call is needed. A count of 0 leaves the
// list empty.
CProcessInfo BuildSymmetricProcessInfo(int count)
{
    CProcessInfo info(count, count);
    if (count > 0) {
        info.GetConfigurationList().GetVector().Resize(count, true);
        for (int i = 0; i < count; ++i)
            info.GetConfigurationList().GetVector()[i] = CIOConfiguration(i + 1, i + 1);
    }
    return info;
}

// The selection rule is in ProcessInfoUtils; four plain ints are handed on, so a swapped order
// would still compile.
int CProcessInfo::FindConfigurationIndex(int inputs, int outputs, int inputBusses, int outputBusses) const
{
    return ProcessInfoUtils::FindBestConfiguration(*this, inputs, outputs, inputBusses, outputBusses);
}

} // namespace Zorvik::Audio::DSP
