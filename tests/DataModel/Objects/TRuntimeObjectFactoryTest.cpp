/*
 * Checks a factory that makes one class, found by its GUID, under one name and one interface, and
 * a metadata object that holds such loader factories and hands them on to its clone. An object
 * made by a factory goes back through DeleteObject, together with the interface it was made as.
 * The instance count of the test loader shows whether objects were really made and destroyed.
 */
#include "Zorvik/DataModel/Objects/CMTSharedMetadata.h"
#include "Zorvik/DataModel/Objects/IDynamicPropertyValueLoader.h"
#include "Zorvik/DataModel/Objects/TRuntimeObjectFactory.h"
#include "Zorvik/Runtime/TStaticFactory.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zorvik::DataModel::Objects;

namespace {

class CTestWavLoader : public IDynamicPropertyValueLoader {
public:
    static constexpr char ClassGUID[] = "{5B0E6A2D-3F19-4C7A-9E84-1D2C3B4A5F60}";
    CTestWavLoader() { ++alive; }
    ~CTestWavLoader() override { --alive; }
    IDynamicPropertyValue* LoadValue(const char*, Zorvik::Core::TIArgCommand<IDynamicPropertyValue*>*) override { return nullptr; }
    // Shared by the tests, so each one must delete the loaders it makes and leave the count at
    // zero.
    static inline int alive = 0;
};

constexpr const char* kLoaderGUID = IDynamicPropertyValueLoader::InterfaceGUID;

} // namespace

// The explicit instantiation also brings in the template's static members. Nothing else here ties
// the class to its GUID, by which the factories below find it.
template struct Zorvik::Runtime::TStaticFactory<CTestWavLoader, IDynamicPropertyValueLoader>;

TEST(TRuntimeObjectFactory, MakesItsOneNameAsTheLoaderInterfaceOnly)
{
    TRuntimeObjectFactory<IDynamicPropertyValueLoader> factory("wav_file_loader", CTestWavLoader::ClassGUID);
    // A wrong name, a wrong interface and a null for either give null instead of an object. The
    // list of names is null as well, so a caller has to check it before iterating.
    EXPECT_EQ(nullptr, factory.CreateObject("ANY_file_loader", kLoaderGUID));
    EXPECT_EQ(nullptr, factory.CreateObject("wav_file_loader", IDynamicPropertyValue::InterfaceGUID));
    EXPECT_EQ(nullptr, factory.CreateObject(nullptr, kLoaderGUID));
    EXPECT_EQ(nullptr, factory.CreateObject("wav_file_loader", nullptr));
    EXPECT_EQ(nullptr, factory.BuildNamesIterator());

    // The loader is made and deleted through the clone, so the clone has to carry both the name
    // and the class GUID.
    const std::unique_ptr<Zorvik::Runtime::IClonableNamedObjectsFactory> clone(factory.Clone());
    void* loader = clone->CreateObject("wav_file_loader", kLoaderGUID);
    ASSERT_NE(nullptr, loader);
    EXPECT_EQ(1, CTestWavLoader::alive);
    // A refused deletion leaves the object alive, so the call after it can still delete it.
    EXPECT_FALSE(clone->DeleteObject(loader, IDynamicPropertyValue::InterfaceGUID));
    EXPECT_TRUE(clone->DeleteObject(loader, kLoaderGUID));
    EXPECT_EQ(0, CTestWavLoader::alive);

    TRuntimeObjectFactory<IDynamicPropertyValueLoader> unregistered("wav_file_loader", "{00000000-0000-0000-0000-000000000000}");
    EXPECT_EQ(nullptr, unregistered.CreateObject("wav_file_loader", kLoaderGUID));
}

TEST(TRuntimeObjectFactory, SharedMetadataAsksItsFileLoadersFirst)
{
    CMTSharedMetadata metadata;
    metadata.AddFileLoaderFactory("wav_file_loader", CTestWavLoader::ClassGUID);
    const std::unique_ptr<Zorvik::Runtime::IClonableNamedObjectsFactory> copy(metadata.Clone());
    // The original and its clone must behave alike. The casts give the two pointers the one type
    // that the braced list needs.
    for (Zorvik::Runtime::INamedObjectsFactory* source : {static_cast<Zorvik::Runtime::INamedObjectsFactory*>(&metadata),
                                                           static_cast<Zorvik::Runtime::INamedObjectsFactory*>(copy.get())}) {
        void* loader = source->CreateObject("wav_file_loader", kLoaderGUID);
        ASSERT_NE(nullptr, loader);
        EXPECT_TRUE(source->DeleteObject(loader, kLoaderGUID));
        EXPECT_EQ(nullptr, source->CreateObject("ANY_file_loader", kLoaderGUID));
    }
    EXPECT_EQ(0, CTestWavLoader::alive);
}
