#pragma once

#include "Zorvik/DataModel/AppEngine/IAppModelConnect.h"

namespace Zorvik::AppEngine {

class ISkinModel;
class ISkinModelExposure;

// The pre-parse's view of the model: nothing exists yet, so every id asked for is only
// recorded as used, and the answer is null. Made on the stack for one connect.
class CPreProAppModel : public virtual IAppModelConnect {
public:
    // used: the used-object set of the model factory; model: the model being filled.
    CPreProAppModel(ISkinModelExposure& used, ISkinModel& model) : m_used(used), m_model(model) {}

    Runtime::IDynamicObject* GetObject(const char* id) override;
    System::IThreadInvoker* GetThreadInvoker() override;
    System::ITimerProvider* GetTimerProvider() override;

private:
    ISkinModelExposure& m_used;
    ISkinModel& m_model;
};

} // namespace Zorvik::AppEngine
