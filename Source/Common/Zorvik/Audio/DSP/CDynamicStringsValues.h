#pragma once

#include "Zorvik/Containers/IValueVector.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/TDynamicVector.h"

namespace Zorvik::Audio::DSP {

// A vector of texts, each an own copy. A text read stays valid until its index is written.
// Indexes are not checked.
class CDynamicStringsValues : public virtual Containers::IValueVector<const char*> {
public:
    // count empty texts.
    explicit CDynamicStringsValues(int count = 0) : m_strings(count) {}
    CDynamicStringsValues(const CDynamicStringsValues& other) = default;
    CDynamicStringsValues& operator=(const CDynamicStringsValues& other) = default;

    int GetCount() const override { return m_strings.GetCount(); }
    const char* GetValueAt(int index) const override { return m_strings[index].GetString(); }
    void SetValueAt(int index, const char* text) override { m_strings[index].Assign(text); }

    // Texts added by growth are empty.
    void Resize(int count, bool allowShrink)
    {
        const int old = m_strings.GetCount();
        m_strings.Resize(count, allowShrink);
        for (int i = old; i < m_strings.GetCount(); ++i)
            m_strings[i].Assign(nullptr);
    }

private:
    Core::TDynamicVector<Core::CCharString> m_strings;
};

} // namespace Zorvik::Audio::DSP
