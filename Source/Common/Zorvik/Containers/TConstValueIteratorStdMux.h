#pragma once

#include "Zorvik/Containers/IConstValueIterator.h"

#include <cstddef>
#include <vector>

namespace Zorvik::Containers {

// Walks the values of several iterators one after the other, in the order they were added.
// Components that hold no value (null or empty) are passed over. Owns its components. A new
// mux is at its end until MoveToBegin.
template <class V, class I = IConstValueIterator<V>>
class TConstValueIteratorStdMux : public virtual IConstValueIterator<V> {
public:
    TConstValueIteratorStdMux() = default;
    TConstValueIteratorStdMux(const TConstValueIteratorStdMux&) = delete;
    TConstValueIteratorStdMux& operator=(const TConstValueIteratorStdMux&) = delete;

    ~TConstValueIteratorStdMux() override
    {
        for (I* component : m_components)
            delete component;
    }

    // Takes the component over (null is kept and passed over) and moves to the end.
    void AddIterator(I* component)
    {
        m_components.push_back(component);
        m_position = m_components.size();
    }

    std::size_t GetCount() const { return m_components.size(); }

    bool IsAtEnd() const override
    {
        return m_position >= m_components.size() || m_components[m_position] == nullptr
               || m_components[m_position]->IsAtEnd();
    }

    void MoveToEnd() override
    {
        for (I* component : m_components) {
            if (component != nullptr)
                component->MoveToEnd();
        }
        m_position = m_components.size();
    }

    void MoveToBegin() override
    {
        m_position = 0;
        StartComponent();
        SkipExhausted();
    }

    void MoveNext() override
    {
        if (m_position >= m_components.size())
            return;
        if (m_components[m_position] != nullptr)
            m_components[m_position]->MoveNext();
        SkipExhausted();
    }

    V GetValue() const override { return m_components[m_position]->GetValue(); }

private:
    void StartComponent()
    {
        if (m_position < m_components.size() && m_components[m_position] != nullptr)
            m_components[m_position]->MoveToBegin();
    }

    // Moves on until a component with a value, or the end of the list.
    void SkipExhausted()
    {
        while (m_position < m_components.size()
               && (m_components[m_position] == nullptr || m_components[m_position]->IsAtEnd())) {
            ++m_position;
            StartComponent();
        }
    }

    std::vector<I*> m_components;
    std::size_t m_position = 0;
};

} // namespace Zorvik::Containers
