/*
 * Gives tests a ready dictionary of model objects and a factory whose initialisers leave traces.
 * Each adding method creates an object, wraps it through the builder, registers it under a name
 * and returns a reference for direct access. Objects can refer to one another, to metadata and to
 * collections held outside the dictionary, so the destructor takes things apart in a fixed order.
 * The factory gathers what its initialisers did, so that a test can read it after the initialisers
 * are gone.
 */
#pragma once

#include "Zorvik/DataModel/CModelObjectBuilder.h"
#include "Zorvik/DataModel/CObjectsGroup.h"
#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/DataModel/Objects/CCaptureSurface.h"
#include "Zorvik/DataModel/Objects/ICustomPropertyInit.h"
#include "Zorvik/DataModel/Objects/ICustomPropertyInitFactory.h"
#include "Zorvik/Runtime/CDynamicObjectsDictionary.h"
#include "Zorvik/Runtime/InterfaceOf.h"

#include "DataModel/ItemsMetadata.h"
#include "DataModel/ModelValueTestTypes.h"
#include "DataModel/TestCollection.h"

#include <memory>
#include <string>
#include <vector>

namespace ZorvikTest {

// A dictionary of model objects as a skin model publishes them: each object owned by its
// dynamic object, each dynamic object owned by the dictionary.
class CModelDictionary {
public:
    using CCaptureParam = Zorvik::DataModel::Objects::CCaptureParam;
    using CTestCaptureProperty = ModelValueTestTypes::CTestCaptureProperty;

    // A parameter in [0, 1].
    CCaptureParam& AddParam(const char* name, double defaultValue, double value)
    {
        auto* param = new CCaptureParam;
        param->GetWritableInfo().SetMax(1.0);
        param->GetWritableInfo().SetDefaultValue(defaultValue);
        param->SetValue(value);
        // Published as ICaptureParam, the interface that InterfaceOfParam asks for later.
        Add(name, m_builder.BuildObject(static_cast<Zorvik::DataModel::Objects::ICaptureParam*>(param), 1, 0));
        // The reference holds only as long as the dictionary keeps the object; removing the name
        // ends it.
        return *param;
    }

    // A parameter whose metadata is its own items.
    CCaptureParam& AddParamWithMetadata(const char* name, double defaultValue, double value, CItemsMetadata*& items)
    {
        CCaptureParam& param = AddParam(name, defaultValue, value);
        m_metadata.push_back(std::make_unique<CItemsMetadata>());
        // Passed out through the reference parameter. The vector holds pointers, so the items stay
        // where they are when more are added.
        items = m_metadata.back().get();
        param.GetWritableInfo().AttachMetadata(items, 0);
        return param;
    }

    Zorvik::DataModel::Objects::CCaptureString& AddString(const char* name, const char* defaultText, const char* text)
    {
        auto* string = new Zorvik::DataModel::Objects::CCaptureString(text);
        // The default is set apart from the current text, so a test can start with a string that
        // differs from its default.
        string->GetWritableInfo().SetDefaultValue(defaultText);
        Add(name, m_builder.BuildObject(static_cast<Zorvik::DataModel::Objects::ICaptureString*>(string), 1, 0));
        return *string;
    }

    Zorvik::DataModel::Objects::CCaptureCurve& AddCurve(const char* name, Zorvik::Math::IFunction* function)
    {
        auto* curve = new Zorvik::DataModel::Objects::CCaptureCurve(function, 1);
        Add(name, m_builder.BuildObject(static_cast<Zorvik::DataModel::Objects::ICaptureCurve*>(curve), 1, 0));
        return *curve;
    }

    Zorvik::DataModel::Objects::CCaptureSurface& AddSurface(const char* name, Zorvik::Math::IBinaryFunction* function)
    {
        auto* surface = new Zorvik::DataModel::Objects::CCaptureSurface(function, 1);
        Add(name, m_builder.BuildObject(static_cast<Zorvik::DataModel::Objects::ICaptureSurface*>(surface), 1, 0));
        return *surface;
    }

    CTestCaptureProperty& AddProperty(const char* name, int level)
    {
        auto* property = new CTestCaptureProperty;
        // The name goes into the description as well as the dictionary, since the marking
        // initialisers read it from there.
        property->GetWritableInfo().SetName(name);
        property->SetValue(ModelValueTestTypes::CTestProperty(level));
        Add(name, m_builder.BuildObject(static_cast<Zorvik::DataModel::Objects::ICaptureCustomProperty*>(property), 1, 0));
        return *property;
    }

    CTestCollection& AddCollection(const char* name, int count)
    {
        // Owned by this list and not by the dynamic object, unlike the other kinds. Being held by
        // pointer, the collection keeps its address when the list grows, so the returned reference
        // stays good.
        m_collections.push_back(std::make_unique<CTestCollection>(dictionary, name, count));
        Add(name, m_builder.BuildCollection(m_collections.back().get(), 0, 0));
        return *m_collections.back();
    }

    // A group over objects already in the dictionary.
    Zorvik::DataModel::CObjectsGroup& AddGroup(const char* name, std::vector<const char*> members)
    {
        auto* group = new Zorvik::DataModel::CObjectsGroup;
        for (const char* member : members)
            group->AddObject(member, dictionary.GetObject(member));
        Add(name, m_builder.BuildObjectsGroup(group, 1, 0));
        // Remembered for the destructor, which has to remove groups ahead of everything else.
        m_groups.push_back(name);
        return *group;
    }

    // Declared first: the dictionary goes after the objects that refer to it.
    std::vector<std::unique_ptr<CItemsMetadata>> m_metadata;
    std::vector<std::unique_ptr<CTestCollection>> m_collections;
    Zorvik::Runtime::CDynamicObjectsDictionary dictionary;

    // The order matters. Groups go first, then the remaining objects, then the collections, which
    // were given the dictionary and are freed while it still exists. The metadata is freed last,
    // after the parameters it was attached to.
    ~CModelDictionary()
    {
        // Groups unhook from their members while the members still live.
        for (const std::string& group : m_groups)
            dictionary.RemoveObject(group.c_str());
        dictionary.RemoveAllObjects();
        m_collections.clear();
    }

private:
    void Add(const char* name, Zorvik::Runtime::IDynamicObject* object) { dictionary.AddObject(name, object, true); }

    Zorvik::DataModel::CModelObjectBuilder m_builder;
    std::vector<std::string> m_groups;
};

inline Zorvik::DataModel::Objects::ICaptureParam* InterfaceOfParam(const Zorvik::Runtime::CDynamicObjectsDictionary& dictionary,
                                                                  const char* name)
{
    // Finds the parameter by name and returns its writable interface, so a test needs only the
    // dictionary and not the reference from AddParam.
    return Zorvik::Runtime::InterfaceOf<Zorvik::DataModel::Objects::ICaptureParam>(dictionary.GetObject(name));
}

// Initialisers that mark the values they prepare with the property they were connected to.
struct CMarkingInitFactory : Zorvik::DataModel::Objects::ICustomPropertyInitFactory {
    // Refers back to its factory and reports there, so the factory has to outlive the initialisers
    // it made.
    struct CInit : Zorvik::DataModel::Objects::ICustomPropertyInit {
        explicit CInit(CMarkingInitFactory& factory) : factory(factory) {}
        void Connect(const Zorvik::DataModel::Objects::IConstCustomPropertyInfo* info) override
        {
            // Only the pointer is kept, so the description must still exist when Execute reads its
            // name. A second call replaces it and is counted again.
            connected = info;
            ++factory.connected;
        }
        bool Execute(Zorvik::DataModel::Objects::IDynamicPropertyValue* value) override
        {
            auto* property = value != nullptr ? static_cast<ModelValueTestTypes::CTestProperty*>(
                                                    value->GetInterface(ModelValueTestTypes::CTestProperty::ClassGUID))
                                              : nullptr;
            // A null value or one of another type is passed over without a trace, and the result
            // is still true. For a value of level 3 connected to a property named "a", preparedFor
            // becomes "a" and 3 joins preparedLevels.
            if (property != nullptr) {
                property->preparedFor = connected != nullptr ? connected->GetName() : "unconnected";
                factory.preparedLevels.push_back(property->level);
            }
            return true;
        }
        CMarkingInitFactory& factory;
        // Null until Connect is called, which Execute marks as "unconnected".
        const Zorvik::DataModel::Objects::IConstCustomPropertyInfo* connected = nullptr;
    };
    Zorvik::DataModel::Objects::ICustomPropertyInit* Create() override
    {
        ++created;
        // The caller receives a new object each time; the factory keeps no pointer to it.
        return new CInit(*this);
    }
    // Counts calls of Create, and the next field calls of Connect by all initialisers together, so
    // a test can see whether each one made was also connected.
    int created = 0;
    int connected = 0;
    // The content of each value when it was prepared.
    std::vector<int> preparedLevels;
};

} // namespace ZorvikTest
