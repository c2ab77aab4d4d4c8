/*
 * Each action created does nothing, whatever the attributes; null when memory runs out.
 */
#include "CQuilloryDummyActionFactory.h"

#include <new>

namespace PluginsFilters {

Zorvik::AppEngine::ICustomAction* CQuilloryDummyActionFactory::CreateAction(
    const Zorvik::Containers::IConstNamedAttributes&) const
{
    return new (std::nothrow) CQuilloryDummyAction;
}

} // namespace PluginsFilters
