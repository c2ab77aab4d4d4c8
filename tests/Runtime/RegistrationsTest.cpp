#include "RegistryProbe/RegistryProbe.h"
#include "Zorvik/Runtime/TypeIdentifiers.h"
#include "Zorvik/Serialization/CDataBuffer.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using CPair = std::pair<std::string, std::string>;

// Registrations the framework must carry; each class that becomes creatable by GUID adds its row.
const CPair kExpected[] = {
    {Zorvik::Serialization::CDataBuffer::ClassGUID, Zorvik::Serialization::CDataBuffer::InterfaceGUID},
    {Zorvik::Runtime::TClassGUID<char>::Value, Zorvik::Runtime::TInterfaceGUID<char>::Value},
    {Zorvik::Runtime::TClassGUID<float>::Value, Zorvik::Runtime::TInterfaceGUID<float>::Value},
    {Zorvik::Runtime::TClassGUID<double>::Value, Zorvik::Runtime::TInterfaceGUID<double>::Value},
};

struct CCollected {
    std::vector<ZorvikRegistrationCheck> checks;
    std::vector<CPair> pairs; // copies: the texts of a check live only during its visit
};

void Collect(const ZorvikRegistrationCheck* check, void* context)
{
    auto* collected = static_cast<CCollected*>(context);
    collected->pairs.emplace_back(check->classGUID, check->interfaceGUID);
    collected->checks.push_back(*check);
    collected->checks.back().classGUID = collected->checks.back().interfaceGUID = nullptr;
}

// Every registration of a module linked from the framework areas works: it is listed, it
// creates an object that is destroyed again through its interface, and other interface texts
// give null.
TEST(Registrations, EveryRegistrationOfTheModuleCreatesItsClass)
{
    void* module = dlopen(ZORVIK_REGISTRY_PROBE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto check = reinterpret_cast<ZorvikCheckRegistrationsFunction>(dlsym(module, ZorvikCheckRegistrationsName));
    ASSERT_NE(check, nullptr) << dlerror();

    CCollected collected;
    check(&Collect, &collected);

    for (std::size_t i = 0; i < collected.checks.size(); ++i)
    {
        const ZorvikRegistrationCheck& c = collected.checks[i];
        SCOPED_TRACE(collected.pairs[i].first + " as " + collected.pairs[i].second);
        EXPECT_TRUE(c.registered);
        EXPECT_TRUE(c.created);
        EXPECT_TRUE(c.destroyed) << "the probe knows no interface of that GUID: add it to its deleters";
        EXPECT_TRUE(c.otherInterfaceNull);
        EXPECT_TRUE(c.caseChangedNull);
    }
    const std::set<CPair> listed(collected.pairs.begin(), collected.pairs.end());
    EXPECT_EQ(listed.size(), collected.pairs.size()) << "a registration is listed twice";
    for (const CPair& expected : kExpected)
        EXPECT_EQ(listed.count(expected), 1u) << expected.first << " as " << expected.second << " is not registered";
    dlclose(module);
}

} // namespace
