#pragma once

#include "Zorvik/CoreUtilities/TDestroyAdapter.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"

namespace Zorvik::AppEngine {

// Hands an object to the model, which destroys it (as T) with its other owned objects.
template <class T> bool AddOwnedObject(ISkinModel& model, T* object)
{
    return model.AddOwnedObject(new CoreUtilities::TDestroyAdapter<T>(object));
}

} // namespace Zorvik::AppEngine
