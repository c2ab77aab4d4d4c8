// The programs of a hosted VST 3 plug-in: those of its root unit's program list.
#include "Zorvik/Audio/VST3Host/CVST3PluginAdapter.h"

#include "Zorvik/Audio/VST3Host/VST3Strings.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivstunits.h"

namespace Zorvik::Audio::VST3Host {

using Steinberg::kResultOk;
using namespace Steinberg::Vst;

namespace {

// The index of the root unit's program-change parameter; -1 when there is none.
int FindProgramChangeParameter(IEditController& controller, ParameterInfo& found)
{
    const Steinberg::int32 count = controller.getParameterCount();
    for (Steinberg::int32 i = 0; i < count; ++i) {
        ParameterInfo info {};
        // The first match wins. Program changes of other units are passed over, as only the root
        // unit's programs are offered.
        if (controller.getParameterInfo(i, info) == kResultOk && (info.flags & ParameterInfo::kIsProgramChange) != 0
            && info.unitId == kRootUnitId) {
            found = info;
            return i;
        }
    }
    return -1;
}

// The program list of the root unit; false when there is none.
bool FindRootProgramList(IUnitInfo& units, ProgramListInfo& found)
{
    const Steinberg::int32 unitCount = units.getUnitCount();
    for (Steinberg::int32 u = 0; u < unitCount; ++u) {
        UnitInfo unit {};
        if (units.getUnitInfo(u, unit) != kResultOk || unit.id != kRootUnitId)
            continue;
        // The root unit has been found, so looking at further units could not help.
        if (unit.programListId == kNoProgramListId)
            return false;
        const Steinberg::int32 listCount = units.getProgramListCount();
        for (Steinberg::int32 l = 0; l < listCount; ++l) {
            // Each list tried overwrites found, so its content means something only when true is
            // returned.
            if (units.getProgramListInfo(l, found) == kResultOk && found.id == unit.programListId)
                return true;
        }
        return false;
    }
    return false;
}

} // namespace

void CVST3PluginAdapter::BuildPresets()
{
    ParameterInfo program {};
    // Both are needed: the parameter to switch programs with, and below it the list that names
    // them. Lacking either, the plug-in simply has no presets.
    if (m_controller == nullptr || FindProgramChangeParameter(*m_controller, program) < 0)
        return;
    void* object = nullptr;
    if (m_controller->queryInterface(IUnitInfo::iid, &object) != kResultOk || object == nullptr)
        return;
    Steinberg::IPtr<IUnitInfo> units = Steinberg::owned(static_cast<IUnitInfo*>(object));
    ProgramListInfo list {};
    if (!FindRootProgramList(*units, list) || list.programCount < 1)
        return;
    auto& presets = m_presets.GetVector();
    const int count = list.programCount;
    presets.Resize(count, true);
    for (int i = 0; i < count; ++i) {
        // Zeroed for each program, so one whose name is not written gets an empty name and not the
        // previous one's.
        String128 name {};
        units->getProgramName(list.id, i, name);
        // Spreads the programs evenly over the normalized range: five give 0, 0.25, 0.5, 0.75 and
        // 1. A single program takes 0, as count - 1 would divide by zero.
        const double value = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
        presets[i] = CVST3Preset(program.id, value, m_controller, m_handler, FromString128(name).c_str(), *m_failure);
    }
}

} // namespace Zorvik::Audio::VST3Host
