#pragma once

#include "Zorvik/DataModel/Objects/CEmptyDynamicPropertyValue.h"

namespace ZorvikTest {

// A custom property value carrying a number, of a class of its own: equal to another one
// carrying the same number, and answering none of the empty value's interfaces.
class CNumberValue : public Zorvik::DataModel::Objects::CEmptyDynamicPropertyValue {
public:
    explicit CNumberValue(int number) : number(number) {}
    const void* GetInterface(const char*) const override { return nullptr; }
    void* GetInterface(const char*) override { return nullptr; }
    const char* GetTypeGUID() const override { return "{number}"; }
    Zorvik::DataModel::Objects::IDynamicPropertyValue* Clone() const override { return new CNumberValue(number); }
    bool IsSameType(const Zorvik::DataModel::Objects::IDynamicPropertyValue& other) const override
    {
        auto* same = dynamic_cast<const CNumberValue*>(&other);
        return same != nullptr && same->number == number;
    }
    const int number;
};

} // namespace ZorvikTest
