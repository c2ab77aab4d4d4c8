#include "Zorvik/AngelScriptEngine/CASEngine.h"

#include "Zorvik/AngelScriptEngine/CASEngineLogScope.h"
#include "Zorvik/AngelScriptEngine/CASMemoryBudget.h"

#include <cstring>
#include <string>
#include <vector>

using namespace AngelScript;

namespace Zorvik::AngelScriptEngine {

namespace {

// A module's code in memory: written at its end, read from its start.
class CCodeStream : public asIBinaryStream {
public:
    explicit CCodeStream(std::vector<unsigned char>& written) : m_written(&written) {}
    explicit CCodeStream(const std::vector<unsigned char>& read) : m_read(&read) {}

    int Write(const void* data, asUINT size) override
    {
        if (m_written == nullptr)
            return -1;
        const auto* bytes = static_cast<const unsigned char*>(data);
        m_written->insert(m_written->end(), bytes, bytes + size);
        return 0;
    }

    // Reading past the end fails, so that cut code is refused instead of read out of bounds.
    int Read(void* data, asUINT size) override
    {
        if (m_read == nullptr || size > m_read->size() - m_position)
            return -1;
        std::memcpy(data, m_read->data() + m_position, size);
        m_position += size;
        return 0;
    }

private:
    std::vector<unsigned char>* m_written = nullptr;
    const std::vector<unsigned char>* m_read = nullptr;
    std::size_t m_position = 0;
};

} // namespace

CASEngine::CRegistrationGroup::CRegistrationGroup(CASEngine& engine) : m_engine(engine)
{
    if (m_engine.m_engine == nullptr || m_engine.m_groupDepth++ > 0)
        return;
    std::string name = "use." + std::to_string(++m_engine.m_groupCounter);
    m_began = m_engine.m_engine->BeginConfigGroup(name.c_str()) >= 0;
    if (m_began)
        m_engine.m_groups.push_back(std::move(name));
    else
        m_engine.m_registeredOutsideGroup = true;
}

CASEngine::CRegistrationGroup::~CRegistrationGroup()
{
    if (m_engine.m_engine == nullptr || m_engine.m_groupDepth == 0)
        return;
    --m_engine.m_groupDepth;
    if (m_began)
        m_engine.m_engine->EndConfigGroup();
}

bool CASEngine::SaveModule(std::vector<unsigned char>& code) const
{
    code.clear();
    CCodeStream stream(code);
    return m_module != nullptr && m_module->SaveByteCode(&stream) >= 0;
}

// The library reports code that does not fit as errors: they are nobody's concern, since the
// module is then built from its sections.
bool CASEngine::LoadModule(const std::vector<unsigned char>& code)
{
    if (EnsureModule() == nullptr || m_context == nullptr)
        return false;
    CLogScope scope(*this, nullptr);
    m_log = nullptr;
    CCodeStream stream(code);
    int result = -1;
    return LoadGuarded(&stream, result) && result >= 0;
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
    MakeBuilder();
    m_module = nullptr;
    std::vector<std::string> modules;
    for (asUINT i = 0; i < m_engine->GetModuleCount(); ++i)
        modules.emplace_back(m_engine->GetModuleByIndex(i)->GetName());
    for (const std::string& name : modules)
        m_engine->DiscardModule(name.c_str());
    m_engine->GarbageCollect(asGC_FULL_CYCLE);
    // A stopped skin's destructors were skipped; the next skin's objects run theirs.
    m_libraryCallsStopped = false;
    bool removed = true;
    for (auto group = m_groups.rbegin(); group != m_groups.rend(); ++group)
        removed = m_engine->RemoveConfigGroup(group->c_str()) >= 0 && removed;
    m_groups.clear();
    m_openGLRegistered = false;
    m_graphicsRegistered = false;
    m_log = nullptr;
    m_places = nullptr;
    if (m_memoryBudget != nullptr)
        m_memoryBudget->Release();
    m_memoryBudget = nullptr;
    return removed;
}

} // namespace Zorvik::AngelScriptEngine
