#pragma once

#include "Zorvik/DataModel/AppEngine/IAppModelConnect.h"

namespace Zorvik::AppEngine {

class IConstAppObjectsDictionary;
class ISkinModel;

// The link pass's view of the model being built: ids resolve to the objects created so far.
// Made on the stack for one connect.
class CLinkAppModel : public virtual IAppModelConnect {
public:
    // objects: the dictionary the model factory adds to (a parent model's for a sub-model);
    // model: the model being filled.
    CLinkAppModel(const IConstAppObjectsDictionary& objects, ISkinModel& model) : m_objects(objects), m_model(model) {}

    // Reports nothing: the action says what it missed.
    Runtime::IDynamicObject* GetObject(const char* id) override;
    System::IThreadInvoker* GetThreadInvoker() override;
    System::ITimerProvider* GetTimerProvider() override;

private:
    const IConstAppObjectsDictionary& m_objects;
    ISkinModel& m_model;
};

} // namespace Zorvik::AppEngine
