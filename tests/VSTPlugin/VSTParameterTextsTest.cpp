/*
 * Checks the parameter names and units shown to a host, which sees one flat list: the bypass
 * switch at 0, then the filter's inputs, then its outputs. A small filter with three inputs and
 * two outputs supplies the texts, some too long for the 23 characters allowed. Indices outside the
 * list must give a placeholder name and an empty unit.
 */
#include "ZorvikExt/VSTPlugin/VSTParameterTexts.h"

#include "Zorvik/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/DSP/CProcessInfo.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace DSP = Zorvik::Audio::DSP;
using Zorvik::DataModel::Objects::CParamInfo;
using namespace ZorvikExt::VSTPlugin;

// Three inputs and two outputs, one output with a 30-character name.
class CNamedParamsFilter : public DSP::CBaseCoreDSPFilter {
public:
    CNamedParamsFilter() : m_processInfo(2, 2)
    {
        m_inputParams.GetVector().Resize(3, true);
        m_inputParams.GetVector()[0].Assign(CParamInfo(2, 0, 1, 0, "Gain", "dB"));
        m_inputParams.GetVector()[1].Assign(CParamInfo(2, 0, 1, 0, "A very long input parameter name", "Hz"));
        // "Mix" and the second output are given no unit, which the host must see as an empty
        // string.
        m_inputParams.GetVector()[2].Assign(CParamInfo(2, 0, 1, 0, "Mix"));
        m_outputParams.GetVector().Resize(2, true);
        m_outputParams.GetVector()[0].Assign(CParamInfo(2, 0, 1, 0, "Level", "%"));
        m_outputParams.GetVector()[1].Assign(CParamInfo(2, 0, 1, 0, "ThirtyCharacterOutputNameXXXXX"));
    }
    // Builds a new filter from the constructor's fixed parameters and carries nothing over from
    // this one.
    IFilter* Clone() const override { return new CNamedParamsFilter(); }
    const DSP::IConstFilterProductInfo* GetProductInfo() const override { return &m_product; }
    const DSP::IProcessInfo* GetProcessInfo() const override { return &m_processInfo; }

private:
    DSP::CProcessInfo m_processInfo;
    DSP::CFilterProductInfo m_product{"Maker", "Named", "1", "", "", 0};
};

TEST(VSTParameterTexts, NamesAndUnitsOfEveryHostIndex)
{
    CNamedParamsFilter filter;
    const struct {
        int index;
        const char* name;
        const char* unit;
    } cases[] = {
        {0, "Bypass", ""},
        {1, "Gain", "dB"},
        {2, "A very long input param", "Hz"},
        {3, "Mix", ""},
        {4, "OUT:Level", "%"},
        {5, "OUT:ThirtyCharacterOutp", ""},
        {6, "Unknown", ""},
        {-1, "Unknown", ""},
        {1000, "Unknown", ""},
    };
    for (const auto& c : cases) {
        // The buffers are much larger than the 24 bytes a cut name needs, so writing too far
        // changes an 'x' instead of damaging the stack.
        char name[64];
        char unit[64];
        std::memset(name, 'x', sizeof(name));
        GetHostParameterName(filter, c.index, name);
        GetHostParameterLabel(filter, c.index, unit);
        EXPECT_STREQ(name, c.name) << c.index;
        EXPECT_STREQ(unit, c.unit) << c.index;
        EXPECT_LE(std::strlen(name), 23u);
        // Nothing is written past the cut text's terminating zero.
        EXPECT_EQ(name[24], 'x');
    }
}

} // namespace
