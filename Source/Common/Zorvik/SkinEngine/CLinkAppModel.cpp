/*
 * Answers object lookups from the dictionary and passes requests for the thread invoker and timers
 * to the model; a null id finds nothing.
 */
#include "Zorvik/SkinEngine/CLinkAppModel.h"

#include "Zorvik/DataModel/AppEngine/ISkinModel.h"

namespace Zorvik::AppEngine {

Runtime::IDynamicObject* CLinkAppModel::GetObject(const char* id)
{
    return id != nullptr ? m_objects.GetObject(id) : nullptr;
}

System::IThreadInvoker* CLinkAppModel::GetThreadInvoker()
{
    return m_model.GetThreadInvoker();
}

System::ITimerProvider* CLinkAppModel::GetTimerProvider()
{
    return m_model.GetTimerProvider();
}

} // namespace Zorvik::AppEngine
