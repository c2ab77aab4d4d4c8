#pragma once

#include "Zorvik/DataModel/Objects/CStringInfo.h"
#include "Zorvik/DataModel/TCaptureObject.h"

namespace Zorvik::DataModel::Objects {

// A text value: every text that differs from the held one goes through SetText, which
// stores a copy of it (null stays null).
template <class P>
class TCaptureString : public virtual TCaptureObject<IConstStringInfo, CStringInfo, P> {
protected:
    void StoreValue(const char* text) override
    {
        if (StringEquals{}(this->m_value.GetValue(), text))
            return;
        SetText(text);
    }

    virtual void SetText(const char* text) { this->WriteValue(text); }
};

} // namespace Zorvik::DataModel::Objects
