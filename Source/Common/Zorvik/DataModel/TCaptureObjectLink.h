#pragma once

#include "Zorvik/DataModel/TBaseCaptureObjectLink.h"

namespace Zorvik::DataModel {

// The plain link: the target receives the source's value as it is (the target copies it).
template <class S, class T>
class TCaptureObjectLink : public TBaseCaptureObjectLink<S, T> {
public:
    TCaptureObjectLink(S* source = nullptr, T* target = nullptr) : TBaseCaptureObjectLink<S, T>(source, target) {}

protected:
    void Update() override
    {
        S* source = this->GetCaptureObject();
        T* target = this->GetTarget();
        if (source != nullptr && target != nullptr)
            target->SetValue(source->GetValue());
    }
};

} // namespace Zorvik::DataModel
