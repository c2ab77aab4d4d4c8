/*
 * Supplies a parameter list of any wanted length, which owns its parameters and hands them out as
 * const pointers, and a short name for a collection of MIDI CC settings.
 */
#pragma once

#include "Zorvik/Audio/Plugin/CMIDICCSetting.h"
#include "Zorvik/Containers/IConstVector.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"

#include <memory>
#include <string>
#include <vector>

namespace ZorvikTest {

// Parameters named "P1".., ranged 0 to 10 in "dB".
class CTestParams : public Zorvik::Containers::IConstVector<Zorvik::DataModel::Objects::IConstCaptureParam> {
public:
    void Resize(int count)
    {
        // Earlier parameters are destroyed even when the count stays the same, so pointers from
        // GetAt do not survive a Resize.
        m_params.clear();
        for (int i = 0; i < count; ++i) {
            auto& info = m_params.emplace_back(std::make_unique<Zorvik::DataModel::Objects::CCaptureParam>())->GetWritableInfo();
            // Names count from 1 while indices count from 0: GetAt(0) is "P1".
            info.SetName(("P" + std::to_string(i + 1)).c_str());
            info.SetMax(10);
            info.SetUnit("dB");
        }
    }
    int GetCount() const override { return static_cast<int>(m_params.size()); }
    const Zorvik::DataModel::Objects::IConstCaptureParam* GetAt(int index) const override
    {
        // An index below 0 or past the end gives null.
        return index >= 0 && index < GetCount() ? m_params[static_cast<std::size_t>(index)].get() : nullptr;
    }

private:
    std::vector<std::unique_ptr<Zorvik::DataModel::Objects::CCaptureParam>> m_params;
};
using CTestSettings =
    Zorvik::CoreUtilities::TDynamicCollection<Zorvik::Audio::Plugin::CMIDICCSetting, Zorvik::Audio::Plugin::IMIDICCSetting>;

} // namespace ZorvikTest
