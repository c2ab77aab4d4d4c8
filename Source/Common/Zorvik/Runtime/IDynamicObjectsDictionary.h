#pragma once

#include "Zorvik/Runtime/IConstDynamicObjectsDictionary.h"

namespace Zorvik::Runtime {

class IDynamicObjectsDictionary : public virtual IConstDynamicObjectsDictionary {
public:
    virtual void RemoveAllObjects() = 0;
    // False when the name is taken: the dictionary keeps its object and destroys the given
    // one when it came owned.
    virtual bool AddObject(const char* name, IDynamicObject* object, bool owned) = 0;
    virtual void RemoveObject(const char* name) = 0;
};

} // namespace Zorvik::Runtime
