#pragma once

#include "Zorvik/Containers/IValueVector.h"
#include "Zorvik/Core/CCharString.h"

#include <vector>

namespace PluginsFilters {

// The scripted filter's output texts, each with room reserved at construction, so that
// refreshing them on the processing side does not allocate in ordinary use. Indexes outside the
// list read an empty text and are not written.
class CQuilloryOutputStrings : public virtual Zorvik::Containers::IValueVector<const char*> {
public:
    int GetCount() const override { return static_cast<int>(m_texts.size()); }
    const char* GetValueAt(int index) const override { return IsValid(index) ? m_texts[index].GetString() : ""; }
    void SetValueAt(int index, const char* text) override
    {
        if (IsValid(index))
            m_texts[static_cast<std::size_t>(index)].Assign(text, false);
    }

    // New texts are empty.
    void Resize(int count) { m_texts.resize(static_cast<std::size_t>(count < 0 ? 0 : count)); }
    void Reserve(int index, int characters)
    {
        if (IsValid(index))
            m_texts[static_cast<std::size_t>(index)].Reserve(characters + 1);
    }

private:
    bool IsValid(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<Zorvik::Core::CCharString> m_texts;
};

} // namespace PluginsFilters
