#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TArgEventProvider.h"
#include "Zorvik/DataModel/CModelObjectBuilder.h"
#include "Zorvik/DataModel/ICollection.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/Runtime/CDynamicObjectsDictionary.h"

#include <functional>
#include <string>

namespace ZorvikTest {

// A collection whose items are parameters in [0, 1] published in a dictionary under the
// collection's name followed by "[" index "]", made and removed as the count changes. It holds
// at most MaxCount items: a stored count read from damaged data asks for any number.
class CTestCollection : public virtual Zorvik::DataModel::ICollection {
public:
    CTestCollection(Zorvik::Runtime::CDynamicObjectsDictionary& dictionary, const char* name, int count)
        : m_dictionary(dictionary), m_name(name)
    {
        SetCount(count);
    }
    ~CTestCollection() override { SetCount(0); }

    static constexpr int MaxCount = 64;

    int GetCount() const override { return m_count; }
    void SetCount(int count) override
    {
        count = count < 0 ? 0 : (count > MaxCount ? MaxCount : count);
        m_countChanging.Notify(count);
        for (; m_count < count; ++m_count) {
            auto* param = new Zorvik::DataModel::Objects::CCaptureParam;
            param->GetWritableInfo().SetMax(1.0);
            m_dictionary.AddObject(ItemName(m_count).c_str(),
                                   Zorvik::DataModel::CModelObjectBuilder().BuildObject(
                                       static_cast<Zorvik::DataModel::Objects::ICaptureParam*>(param), 1, 0),
                                   true);
        }
        for (; m_count > count && m_count > 0; --m_count)
            m_dictionary.RemoveObject(ItemName(m_count - 1).c_str());
        ++setCountCalls;
        m_changed.Notify();
        if (onCountSet)
            onCountSet(m_count);
    }

    Zorvik::Core::TIArgEventProvider<int>* GetCountChangingEvent() override { return &m_countChanging; }
    Zorvik::Core::IEventProvider* GetChangedEvent() override { return &m_changed; }
    bool PreCompile() override { return true; }
    void Disconnect() override {}

    std::string ItemName(int index) const { return m_name + "[" + std::to_string(index) + "]"; }

    // Runs after each count change: lets a test make collections feed each other.
    std::function<void(int)> onCountSet;
    int setCountCalls = 0;

private:
    Zorvik::Runtime::CDynamicObjectsDictionary& m_dictionary;
    std::string m_name;
    int m_count = 0;
    Zorvik::Core::TArgEventProvider<int> m_countChanging;
    Zorvik::Core::CEventProvider m_changed;
};

} // namespace ZorvikTest
