/*
 * Gives tests a metadata container they fill by hand. Each added item is wrapped in a dynamic
 * object by the model-object builder and kept by name in one dictionary. Lookups go by name and
 * interface GUID, so the interfaces an item was published with decide whether the code under test
 * can write to it. The calls that add parameters and texts return the concrete item, which lets a
 * test change its value or description after it is published. Cloning walks the same dictionary
 * and builds the items anew through those calls.
 */
#pragma once

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/CModelObjectBuilder.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/DataModel/Objects/CConstantToCaptureParamAdapter.h"
#include "Zorvik/Math/CConstant.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/Runtime/CDynamicObjectsDictionary.h"
#include "Zorvik/Runtime/IClonableNamedObjectsFactory.h"

#include <memory>

namespace ZorvikTest {

// Metadata made of parameter and text items published by the model-object builder. It hands
// out its own items' interfaces, so DeleteObject only takes them back.
class CItemsMetadata : public virtual Zorvik::Runtime::IClonableNamedObjectsFactory {
public:
    using ICaptureParam = Zorvik::DataModel::Objects::ICaptureParam;
    using IConstCaptureParam = Zorvik::DataModel::Objects::IConstCaptureParam;
    using ICaptureString = Zorvik::DataModel::Objects::ICaptureString;
    using IConstCaptureString = Zorvik::DataModel::Objects::IConstCaptureString;
    using CCaptureParam = Zorvik::DataModel::Objects::CCaptureParam;
    using CCaptureString = Zorvik::DataModel::Objects::CCaptureString;

    CItemsMetadata() = default;
    // Copies go through Clone, which builds new items instead of sharing the ones held here.
    CItemsMetadata(const CItemsMetadata&) = delete;
    CItemsMetadata& operator=(const CItemsMetadata&) = delete;

    // A parameter in [-100, 100] starting at its default.
    CCaptureParam& AddParam(const char* name, double defaultValue, bool writable = true)
    {
        // The range is set before the default and the value, so both are judged against [-100,
        // 100] and not against the range a new parameter starts with.
        auto* param = new CCaptureParam;
        param->GetWritableInfo().SetMin(-100.0);
        param->GetWritableInfo().SetMax(100.0);
        param->GetWritableInfo().SetDefaultValue(defaultValue);
        param->SetValue(defaultValue);
        Zorvik::DataModel::CModelObjectBuilder builder;
        // A read-only item is published through its const interface alone, so asking it for
        // ICaptureParam gives null; Clone relies on that to tell the two kinds apart. The first
        // number is 1 for this heap item, where tests that publish a stack object pass 0.
        m_items.AddObject(name,
                          writable ? builder.BuildObject(static_cast<ICaptureParam*>(param), 1, 0)
                                   : builder.BuildConstObject(static_cast<IConstCaptureParam*>(param), 1, 0),
                          true);
        // The reference points at the published item, so it must not be used after this container
        // is gone.
        return *param;
    }

    CCaptureString& AddString(const char* name, const char* defaultText, bool writable = true)
    {
        auto* text = new CCaptureString(defaultText);
        // The constructor argument is only the current text; the default belongs to the
        // description and has to be set separately.
        text->GetWritableInfo().SetDefaultValue(defaultText);
        Zorvik::DataModel::CModelObjectBuilder builder;
        m_items.AddObject(name,
                          writable ? builder.BuildObject(static_cast<ICaptureString*>(text), 1, 0)
                                   : builder.BuildConstObject(static_cast<IConstCaptureString*>(text), 1, 0),
                          true);
        return *text;
    }

    // A read-only parameter of any value, NaN included.
    void AddConstant(const char* name, double value)
    {
        auto* constant = new Zorvik::DataModel::Objects::CConstantToCaptureParamAdapter(new Zorvik::Math::CConstant(value));
        m_items.AddObject(name, Zorvik::DataModel::CModelObjectBuilder().BuildConstObject(constant, 1, 0), true);
    }

    void* CreateObject(const char* name, const char* interfaceGUID) override
    {
        // An unknown name and an interface the item lacks both end in null. The caller must cast
        // the result to the interface whose GUID it passed.
        Zorvik::Runtime::IDynamicObject* item = m_items.GetObject(name);
        return item != nullptr ? item->GetInterface(interfaceGUID) : nullptr;
    }
    bool DeleteObject(void*, const char*) override { return true; }
    Zorvik::Containers::IConstValueIterator<const char*>* BuildNamesIterator() const override
    {
        return m_items.BuildNamesIterator();
    }

    // Copies parameters and texts with their form, default and current value.
    IClonableNamedObjectsFactory* Clone() const override
    {
        auto* copy = new CItemsMetadata;
        std::unique_ptr<Zorvik::Containers::IConstValueIterator<const char*>> names(BuildNamesIterator());
        for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext()) {
            Zorvik::Runtime::IDynamicObject* item = m_items.GetObject(names->GetValue());
            // Either writable interface marks the item as writable, and the copy is then published
            // the same way.
            const bool writable = item->GetInterface(Zorvik::Runtime::TInterfaceGUID<ICaptureParam>::Value) != nullptr
                                  || item->GetInterface(Zorvik::Runtime::TInterfaceGUID<ICaptureString>::Value) != nullptr;
            // The item is added at its default and then moved to its current value: default 4 with
            // value 9 is added at 4 and set to 9, so a later reset of the copy still finds 4.
            if (auto* param = static_cast<IConstCaptureParam*>(item->GetInterface(Zorvik::Runtime::TInterfaceGUID<IConstCaptureParam>::Value)))
                copy->AddParam(names->GetValue(), param->GetInfo().GetDefaultValue(), writable).SetValue(param->GetValue());
            else if (auto* text = static_cast<IConstCaptureString*>(item->GetInterface(Zorvik::Runtime::TInterfaceGUID<IConstCaptureString>::Value)))
                copy->AddString(names->GetValue(), text->GetInfo().GetDefaultValue(), writable).SetValue(text->GetValue());
        }
        return copy;
    }

private:
    Zorvik::Runtime::CDynamicObjectsDictionary m_items;
};

// A stream context: the attribute set as the untyped pointer streams carry.
inline void* AsStreamContext(const Zorvik::Containers::IConstNamedAttributes& attributes)
{
    // The cast only fits the untyped pointer. The attributes must outlive the stream that carries
    // them.
    return const_cast<Zorvik::Containers::IConstNamedAttributes*>(&attributes);
}

} // namespace ZorvikTest
