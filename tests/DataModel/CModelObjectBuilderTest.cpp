/*
 * Checks what the builder publishes when it wraps parameters, texts, curves, surfaces, custom
 * properties, actions, groups and collections into dynamic objects that are asked for interfaces
 * by GUID. The first test compares the interfaces answered by read-only and writable wrappers, the
 * second covers the owned flag, and the third drives the file loader that comes with a writable
 * custom property. There LoadFile makes a loader name from the path's extension and asks the
 * property's metadata for it, and the loaded value passes through an initialiser on its way into
 * the property. The fakes record the names asked for and the initialisers made, so the route is
 * checked as well as the result.
 */
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/DataModel/CModelObjectBuilder.h"
#include "Zorvik/DataModel/CObjectsGroup.h"
#include "Zorvik/DataModel/IFileLoader.h"
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/DataModel/Objects/CCaptureSurface.h"
#include "Zorvik/DataModel/Objects/ICustomPropertyInit.h"
#include "Zorvik/DataModel/Objects/ICustomPropertyInitFactory.h"
#include "Zorvik/DataModel/Objects/IDynamicPropertyValueLoader.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/Runtime/IClonableNamedObjectsFactory.h"
#include "Zorvik/Serialization/IValueSerializable.h"

#include "DataModel/ModelValueTestTypes.h"
#include "DataModel/TestCollection.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Zorvik::DataModel;
using namespace Zorvik::DataModel::Objects;
using ModelValueTestTypes::CTestCaptureProperty;
using ModelValueTestTypes::CTestProperty;
using Zorvik::Runtime::CDynamicObject;
using Zorvik::Runtime::TInterfaceGUID;

namespace {

// The interfaces that Answered probes for. The counts expected in the tests are relative to this
// list: an interface missing here goes unseen, and a new entry raises the count of each object
// that answers it.
const char* const KnownInterfaces[] = {
    TInterfaceGUID<ICaptureParam>::Value,       TInterfaceGUID<ICaptureString>::Value,
    TInterfaceGUID<ICaptureCurve>::Value,       TInterfaceGUID<ICaptureSurface>::Value,
    TInterfaceGUID<ICaptureCustomProperty>::Value, TInterfaceGUID<IConstCaptureParam>::Value,
    TInterfaceGUID<IConstCaptureString>::Value, TInterfaceGUID<IConstCaptureCurve>::Value,
    TInterfaceGUID<IConstCaptureSurface>::Value, TInterfaceGUID<IConstCaptureCustomProperty>::Value,
    Zorvik::Core::ICapture::InterfaceGUID,      Zorvik::Core::IConstCapture::InterfaceGUID,
    Zorvik::Core::IValueChangedEventProvider::InterfaceGUID, IConstObjectInfo::InterfaceGUID,
    IConstAction::InterfaceGUID,                IFileLoader::InterfaceGUID,
    Zorvik::Serialization::IValueSerialize::InterfaceGUID, Zorvik::Serialization::IValueDeSerialize::InterfaceGUID,
    Zorvik::Serialization::IValueSerializable::InterfaceGUID,
    TInterfaceGUID<IConstObjectsGroup>::Value,  TInterfaceGUID<IObjectsGroup>::Value,
    TInterfaceGUID<IConstCollection>::Value,    TInterfaceGUID<ICollection>::Value,
};

// Asks the object for each known interface and keeps the GUIDs that gave a pointer. They are kept
// as strings in a set, so results compare by text and not by pointer, and a GUID listed twice
// would count once.
std::set<std::string> Answered(const CDynamicObject& object)
{
    std::set<std::string> answered;
    for (const char* guid : KnownInterfaces) {
        if (object.GetInterface(guid) != nullptr)
            answered.insert(guid);
    }
    return answered;
}

// A parameter that reports its destruction.
struct CWatchedParam : CCaptureParam {
    // The flag belongs to the caller and is written from the destructor, so it has to outlive the
    // parameter.
    explicit CWatchedParam(bool& destroyed) : destroyed(destroyed) {}
    ~CWatchedParam() override { destroyed = true; }
    bool& destroyed;
};

} // namespace

// The wrapped objects live on the stack and are declared before their wrappers, so they outlast
// them. The same parameter, text, curve and property each serve a read-only and a writable
// wrapper.
TEST(CModelObjectBuilder, InterfaceTables)
{
    CCaptureParam param;
    CCaptureString text;
    CCaptureCurve curve;
    CCaptureSurface surface;
    CTestCaptureProperty property;
    const CModelObjectBuilder builder;
    struct Row {
        const char* what;
        CDynamicObject* object;
        // How many entries of KnownInterfaces the object must answer, no more and no fewer.
        std::size_t count;
        const char* own;      // the object's own capture interface
        const char* writable; // its writable capture interface, answered only by a writable object
        // Compared as a bare address. An object with several base classes can have a different
        // address for each of them, so the cast in a row must name the very interface that the row
        // asks for.
        const void* expected;
    };
    // The table holds raw pointers, and the loop below takes each into a unique_ptr, which deletes
    // the wrapper. The first 0 in each call is the owned flag, so deleting a wrapper leaves the
    // stack object alone. A writable custom property answers 10 interfaces where the other
    // writable kinds answer 9, the extra one being IFileLoader.
    const Row rows[] = {
        {"read-only parameter", builder.BuildConstObject(static_cast<IConstCaptureParam*>(&param), 0, 0), 5,
         TInterfaceGUID<IConstCaptureParam>::Value, nullptr, static_cast<IConstCaptureParam*>(&param)},
        {"writable parameter", builder.BuildObject(static_cast<ICaptureParam*>(&param), 0, 0), 9,
         TInterfaceGUID<IConstCaptureParam>::Value, TInterfaceGUID<ICaptureParam>::Value, static_cast<ICaptureParam*>(&param)},
        {"read-only text", builder.BuildConstObject(static_cast<IConstCaptureString*>(&text), 0, 0), 5,
         TInterfaceGUID<IConstCaptureString>::Value, nullptr, static_cast<IConstCaptureString*>(&text)},
        {"writable text", builder.BuildObject(static_cast<ICaptureString*>(&text), 0, 2), 9,
         TInterfaceGUID<IConstCaptureString>::Value, TInterfaceGUID<ICaptureString>::Value, static_cast<ICaptureString*>(&text)},
        {"read-only curve", builder.BuildConstObject(static_cast<IConstCaptureCurve*>(&curve), 0, 0), 5,
         TInterfaceGUID<IConstCaptureCurve>::Value, nullptr, static_cast<IConstCaptureCurve*>(&curve)},
        {"writable curve", builder.BuildObject(static_cast<ICaptureCurve*>(&curve), 0, 0), 9,
         TInterfaceGUID<IConstCaptureCurve>::Value, TInterfaceGUID<ICaptureCurve>::Value, static_cast<ICaptureCurve*>(&curve)},
        {"writable surface", builder.BuildObject(static_cast<ICaptureSurface*>(&surface), 0, 0), 9,
         TInterfaceGUID<IConstCaptureSurface>::Value, TInterfaceGUID<ICaptureSurface>::Value,
         static_cast<ICaptureSurface*>(&surface)},
        {"read-only custom property", builder.BuildConstObject(static_cast<IConstCaptureCustomProperty*>(&property), 0, 0), 5,
         TInterfaceGUID<IConstCaptureCustomProperty>::Value, nullptr, static_cast<IConstCaptureCustomProperty*>(&property)},
        {"writable custom property: a file loader too",
         builder.BuildObject(static_cast<ICaptureCustomProperty*>(&property), 0, 0), 10,
         TInterfaceGUID<IConstCaptureCustomProperty>::Value, TInterfaceGUID<ICaptureCustomProperty>::Value,
         static_cast<ICaptureCustomProperty*>(&property)},
    };
    for (const Row& row : rows) {
        const std::unique_ptr<CDynamicObject> object(row.object);
        EXPECT_EQ(Answered(*object).size(), row.count) << row.what;
        EXPECT_NE(object->GetInterface(row.own), nullptr) << row.what;
        EXPECT_NE(object->GetInterface(IConstObjectInfo::InterfaceGUID), nullptr) << row.what;
        // The expected address belongs to the own interface in a read-only row and to the writable
        // one in a writable row. In a writable row the own interface is therefore only checked for
        // being there.
        if (row.writable == nullptr) {
            EXPECT_EQ(object->GetInterface(Zorvik::Core::ICapture::InterfaceGUID), nullptr) << row.what;
            EXPECT_EQ(object->GetInterface(row.own), row.expected) << row.what;
        } else {
            EXPECT_EQ(object->GetInterface(row.writable), row.expected) << row.what;
            EXPECT_NE(object->GetInterface(Zorvik::Serialization::IValueDeSerialize::InterfaceGUID), nullptr) << row.what;
        }
    }
    // The rows check a read-only object for a missing ICapture only. Here a read-only parameter
    // must also refuse its own writable interface and the deserializer, as a caller could change
    // the value through either.
    for (const char* writable : {TInterfaceGUID<ICaptureParam>::Value, Zorvik::Core::ICapture::InterfaceGUID,
                                 Zorvik::Serialization::IValueDeSerialize::InterfaceGUID}) {
        const std::unique_ptr<CDynamicObject> readOnly(builder.BuildConstObject(static_cast<IConstCaptureParam*>(&param), 0, 0));
        EXPECT_EQ(readOnly->GetInterface(writable), nullptr) << writable;
    }

    CAction action;
    const std::unique_ptr<CDynamicObject> actionObject(builder.BuildAction(&action, 0, 0));
    // The whole set is compared and not just its size: an action answers for itself alone and,
    // unlike the objects in the rows, offers no IConstObjectInfo.
    EXPECT_EQ(Answered(*actionObject), std::set<std::string>{IConstAction::InterfaceGUID});

    CObjectsGroup group;
    const std::unique_ptr<CDynamicObject> constGroup(builder.BuildConstObjectsGroup(&group, 0, 0));
    const std::unique_ptr<CDynamicObject> writableGroup(builder.BuildObjectsGroup(&group, 0, 0));
    // A group answers as many of the known interfaces as a single parameter does, 5 when read-only
    // and 9 when writable.
    EXPECT_EQ(Answered(*constGroup).size(), 5u);
    EXPECT_EQ(constGroup->GetInterface(TInterfaceGUID<IObjectsGroup>::Value), nullptr);
    EXPECT_EQ(Answered(*writableGroup).size(), 9u);
    EXPECT_EQ(writableGroup->GetInterface(TInterfaceGUID<IObjectsGroup>::Value), static_cast<IObjectsGroup*>(&group));
    EXPECT_EQ(writableGroup->GetInterface(Zorvik::Core::ICapture::InterfaceGUID), static_cast<Zorvik::Core::ICapture*>(&group));

    Zorvik::Runtime::CDynamicObjectsDictionary items;
    ZorvikTest::CTestCollection collection(items, "list", 0);
    const std::unique_ptr<CDynamicObject> constCollection(builder.BuildConstCollection(&collection, 0, 0));
    const std::unique_ptr<CDynamicObject> writableCollection(builder.BuildCollection(&collection, 0, 0));
    // A collection has no capture, info or serialization interface to offer. Its writable form
    // adds exactly one entry, so the sets hold one and two GUIDs.
    EXPECT_EQ(Answered(*constCollection), std::set<std::string>{TInterfaceGUID<IConstCollection>::Value});
    EXPECT_EQ(Answered(*writableCollection),
              (std::set<std::string>{TInterfaceGUID<IConstCollection>::Value, TInterfaceGUID<ICollection>::Value}));
}

TEST(CModelObjectBuilder, OwnedFlagDecidesWhoDestroysTheObject)
{
    bool destroyed = false;
    auto* param = new CWatchedParam(destroyed);
    // Flag 0: deleting the wrapper must leave the parameter alive.
    delete CModelObjectBuilder().BuildObject(static_cast<ICaptureParam*>(param), 0, 0);
    EXPECT_FALSE(destroyed);
    // Uses the parameter after its first wrapper is gone, which is valid only because that wrapper
    // did not own it.
    param->SetValue(0.0);
    // Flag 1: the wrapper takes the parameter over and destroys it with itself, so the test must
    // not delete it again.
    delete CModelObjectBuilder().BuildObject(static_cast<ICaptureParam*>(param), 1, 0);
    EXPECT_TRUE(destroyed);
}

namespace {

// Metadata offering value loaders by name; records the names asked for.
class CLoaderMetadata : public virtual Zorvik::Runtime::IClonableNamedObjectsFactory {
public:
    // Loads a property value whose level is the length of the path, or nothing.
    struct CLoader : IDynamicPropertyValueLoader {
        explicit CLoader(bool succeeds) : succeeds(succeeds) {}
        // On failure it returns null and the receiver is not called. On success the receiver gets
        // the value before the caller does.
        IDynamicPropertyValue* LoadValue(const char* path, Zorvik::Core::TIArgCommand<IDynamicPropertyValue*>* receiver) override
        {
            if (!succeeds)
                return nullptr;
            // The level shows that the whole path arrived: "/presets/Lead.FXP" has 17 characters
            // and gives level 17.
            auto* value = new CTestProperty(static_cast<int>(std::string(path).size()));
            if (receiver != nullptr)
                receiver->Execute(value);
            return value;
        }
        bool succeeds;
    };

    CLoaderMetadata(std::set<std::string> offered, bool succeeds) : offered(std::move(offered)), succeeds(succeeds) {}

    void* CreateObject(const char* name, const char* guid) override
    {
        // Recorded before the checks, so names that are refused show up too. That is how a row can
        // see the first name fail before the catch-all is asked for.
        asked.push_back(name);
        if (offered.count(name) == 0 || std::string(guid) != IDynamicPropertyValueLoader::InterfaceGUID)
            return nullptr;
        // Converted to the interface before it becomes a void pointer, because DeleteObject casts
        // back to that same interface. Passing the CLoader pointer itself would make that cast
        // rely on both having the same address.
        return static_cast<IDynamicPropertyValueLoader*>(new CLoader(succeeds));
    }
    // The counterpart of CreateObject: the pointer must be one that CreateObject returned. The
    // GUID is ignored, as only one kind of object is made here.
    bool DeleteObject(void* object, const char*) override
    {
        delete static_cast<IDynamicPropertyValueLoader*>(object);
        return true;
    }
    Zorvik::Containers::IConstValueIterator<const char*>* BuildNamesIterator() const override { return nullptr; }
    // The copy offers the same names but starts with an empty record, so names asked of a clone do
    // not appear in the original's list.
    IClonableNamedObjectsFactory* Clone() const override { return new CLoaderMetadata(offered, succeeds); }

    std::set<std::string> offered;
    bool succeeds;
    std::vector<std::string> asked;
};

// Initialisers that mark the values they prepare, made for each object that asks.
struct CMarkingInitFactory : ICustomPropertyInitFactory {
    struct CInit : ICustomPropertyInit {
        // Keeps only the pointer, so the info must stay alive for as long as Execute may be
        // called.
        void Connect(const IConstCustomPropertyInfo* info) override { connected = info; }
        // Connect must have been called first, since the name is read through the stored pointer.
        // The value must be a CTestProperty, as the result of GetInterface is used without a null
        // check.
        bool Execute(IDynamicPropertyValue* value) override
        {
            static_cast<CTestProperty*>(value->GetInterface(CTestProperty::ClassGUID))->preparedFor = connected->GetName();
            return true;
        }
        const IConstCustomPropertyInfo* connected = nullptr;
    };
    ICustomPropertyInit* Create() override
    {
        // Each call makes a separate initialiser with its own connected info, so two users of the
        // factory do not overwrite each other's.
        ++created;
        return new CInit;
    }
    int created = 0;
};

} // namespace

TEST(CModelObjectBuilder, CustomPropertyFileLoader)
{
    struct Row {
        const char* what;
        const char* path;
        std::set<std::string> offered;
        bool loaderSucceeds;
        bool loaded;
        // The loader names the metadata must be asked for, in this order.
        std::vector<std::string> asked;
    };
    // For "/presets/Lead.FXP" the extension FXP becomes "fxp", and the first name asked for is
    // "fxp_file_loader". "ANY_file_loader" is tried only when the metadata has no loader of the
    // first name: a loader that exists but gives nothing ends the search, so "/a.wav" in the
    // fourth row leads to a single request. Without an extension no name is asked for, even though
    // the catch-all is on offer.
    const Row rows[] = {
        {"the extension names the loader, lower-cased", "/presets/Lead.FXP", {"fxp_file_loader"}, true, true, {"fxp_file_loader"}},
        {"the catch-all loader", "/presets/Lead.FXP", {"ANY_file_loader"}, true, true, {"fxp_file_loader", "ANY_file_loader"}},
        {"no loader of either name", "/a.wav", {"fxp_file_loader"}, true, false, {"wav_file_loader", "ANY_file_loader"}},
        {"a loader that gives nothing", "/a.wav", {"wav_file_loader"}, false, false, {"wav_file_loader"}},
        {"no extension", "/presets/Lead", {"ANY_file_loader"}, true, false, {}},
        {"a lone dot is no extension", "/presets/Lead.", {"_file_loader", "ANY_file_loader"}, true, false, {}},
    };
    for (const Row& row : rows) {
        // Made anew for each row, so the record of names starts empty. It is declared before the
        // property it is attached to and is therefore destroyed after it.
        CLoaderMetadata metadata(row.offered, row.loaderSucceeds);
        CTestCaptureProperty property;
        // This name reaches the initialiser through the connected info and comes back below as
        // preparedFor.
        property.GetWritableInfo().SetName("synth");
        property.GetWritableInfo().AttachMetadata(&metadata, 0);
        CMarkingInitFactory inits;
        const std::unique_ptr<CDynamicObject> object(
            CModelObjectBuilder(nullptr, &inits).BuildObject(static_cast<ICaptureCustomProperty*>(&property), 0, 0));
        EXPECT_EQ(inits.created, 2) << "one for the deserializer, one for the loader";
        auto* loader = static_cast<IFileLoader*>(object->GetInterface(IFileLoader::InterfaceGUID));
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->LoadFile(row.path), row.loaded) << row.what;
        EXPECT_EQ(metadata.asked, row.asked) << row.what;
        // Gives null unless the property now holds a CTestProperty, which only the fake loader
        // makes, so the pointer itself tells whether a loaded value arrived.
        const auto* value = static_cast<const CTestProperty*>(property.GetValue().GetInterface(CTestProperty::ClassGUID));
        if (row.loaded) {
            ASSERT_NE(value, nullptr) << row.what;
            EXPECT_EQ(value->level, static_cast<int>(std::string(row.path).size())) << row.what;
            EXPECT_STREQ(value->preparedFor, "synth") << row.what;
        } else {
            EXPECT_EQ(value, nullptr) << "the property keeps its value: " << row.what;
        }
    }

    // With no metadata attached there is nobody to ask for a loader. The file loader interface
    // must still be there, and LoadFile has to report failure.
    CTestCaptureProperty bare;
    const std::unique_ptr<CDynamicObject> object(CModelObjectBuilder().BuildObject(static_cast<ICaptureCustomProperty*>(&bare), 0, 0));
    EXPECT_FALSE(static_cast<IFileLoader*>(object->GetInterface(IFileLoader::InterfaceGUID))->LoadFile("/a.fxp"))
        << "no metadata";
}
