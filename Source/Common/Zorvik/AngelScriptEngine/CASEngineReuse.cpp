#include "Zorvik/AngelScriptEngine/CASEngine.h"

#include "Zorvik/AngelScriptEngine/CASMemoryBudget.h"

#include <angelscript/scriptbuilder.h>

#include <string>
#include <vector>

using namespace AngelScript;

namespace Zorvik::AngelScriptEngine {

CASEngine::CRegistrationGroup::CRegistrationGroup(CASEngine& engine) : m_engine(engine)
{
    if (m_engine.m_engine == nullptr || m_engine.m_groupDepth++ > 0)
        return;
    std::string name = "use." + std::to_string(++m_engine.m_groupCounter);
    if (m_engine.m_engine->BeginConfigGroup(name.c_str()) >= 0)
        m_engine.m_groups.push_back(std::move(name));
    else
        m_engine.m_registeredOutsideGroup = true;
}

CASEngine::CRegistrationGroup::~CRegistrationGroup()
{
    if (m_engine.m_engine == nullptr || m_engine.m_groupDepth == 0 || --m_engine.m_groupDepth > 0)
        return;
    if (!m_engine.m_registeredOutsideGroup)
        m_engine.m_engine->EndConfigGroup();
}

// A group is only removed once nothing uses what it registered: the modules go first, then the
// garbage they leave (script objects holding handles of the group's types).
bool CASEngine::StartOver()
{
    if (m_engine == nullptr || m_groupDepth != 0 || m_registeredOutsideGroup)
        return false;
    if (m_context != nullptr)
    {
        if (m_context->GetState() == asEXECUTION_ACTIVE)
            return false;
        m_context->Unprepare();
    }
    m_builder = std::make_unique<CScriptBuilder>();
    m_module = nullptr;
    std::vector<std::string> modules;
    for (asUINT i = 0; i < m_engine->GetModuleCount(); ++i)
        modules.emplace_back(m_engine->GetModuleByIndex(i)->GetName());
    for (const std::string& name : modules)
        m_engine->DiscardModule(name.c_str());
    m_engine->GarbageCollect(asGC_FULL_CYCLE);
    bool removed = true;
    for (auto group = m_groups.rbegin(); group != m_groups.rend(); ++group)
        removed = m_engine->RemoveConfigGroup(group->c_str()) >= 0 && removed;
    m_groups.clear();
    m_openGLRegistered = false;
    m_graphicsRegistered = false;
    m_log = nullptr;
    if (m_memoryBudget != nullptr)
        m_memoryBudget->Release();
    m_memoryBudget = nullptr;
    return removed;
}

} // namespace Zorvik::AngelScriptEngine
