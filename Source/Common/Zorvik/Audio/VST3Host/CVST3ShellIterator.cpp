/*
 * Steps through a module's class list and stops only at audio effect classes. MoveToBegin opens
 * the module if needed and calls MoveNext, which searches on from m_index; -1 stands both for
 * "before the first" and "at the end". Class information is therefore meaningful only while
 * IsAtEnd is false.
 */
#include "Zorvik/Audio/VST3Host/CVST3ShellIterator.h"

#include "Zorvik/Audio/VST3Host/VST3PluginCalls.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <algorithm>

namespace Zorvik::Audio::VST3Host {

// A count of -5 becomes 0 and one of 5000 becomes 1024.
int CountModuleClasses(Steinberg::IPluginFactory& factory)
{
    return std::clamp(static_cast<int>(factory.countClasses()), 0, MaxModuleClasses);
}

void CVST3ShellIterator::MoveToEnd()
{
    m_module.Close();
    m_index = -1;
}

void CVST3ShellIterator::MoveToBegin()
{
    m_index = -1;
    m_error.clear();
    if (!m_module.IsOpen()) {
        const Steinberg::TUID moduleAlone {};
        // Asked before Open, so a refused module is not loaded; m_index is still -1, which reads
        // as the end.
        if (VST3LoadCheck check = GetVST3LoadCheck(); check != nullptr && !check(m_path.c_str(), moduleAlone, m_error))
            return;
        if (!m_module.Open(m_path.c_str(), &m_error))
            return;
    }
    MoveNext();
}

void CVST3ShellIterator::MoveNext()
{
    Steinberg::IPluginFactory* factory = m_module.GetFactory();
    bool found = false;
    if (factory != nullptr)
        CallPlugin(m_module.GetFailure(), "IPluginFactory::getClassInfo", true, [&] {
            const int count = CountModuleClasses(*factory);
            for (int i = m_index + 1; i < count && !found; ++i) {
                Steinberg::PClassInfo info {};
                if (factory->getClassInfo(i, &info) == Steinberg::kResultOk
                    && FromFixedText(info.category) == kVstAudioEffectClass) {
                    m_info = info;
                    m_index = i;
                    found = true;
                }
            }
        });
    // The module stays open here, so another MoveToBegin can go through it again without loading
    // it.
    if (!found)
        m_index = -1;
}

} // namespace Zorvik::Audio::VST3Host
