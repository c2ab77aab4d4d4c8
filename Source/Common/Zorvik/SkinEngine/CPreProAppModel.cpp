/*
 * Records each non-empty id it is asked for in m_used and always answers null, while the thread
 * invoker and timer provider come from the wrapped m_model.
 */
#include "Zorvik/SkinEngine/CPreProAppModel.h"

#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"

namespace Zorvik::AppEngine {

Runtime::IDynamicObject* CPreProAppModel::GetObject(const char* id)
{
    if (id != nullptr && *id != '\0')
        m_used.AddName(id);
    return nullptr;
}

System::IThreadInvoker* CPreProAppModel::GetThreadInvoker()
{
    return m_model.GetThreadInvoker();
}

System::ITimerProvider* CPreProAppModel::GetTimerProvider()
{
    return m_model.GetTimerProvider();
}

} // namespace Zorvik::AppEngine
