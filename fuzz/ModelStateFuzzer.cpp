// A model state record, as host chunks and preset files carry it: XML text in each value mode,
// read into a state and applied onto a fixed model (parameters, one with metadata, a string, a
// curve, a surface, a custom property, a collection and a group). A damaged record reads false
// and never crashes nor allocates beyond what its text holds; a record that reads, written
// again and read back, writes the same record.
#include "FuzzSupport.h"

#include "Zorvik/Math/CConstantBinaryFunction.h"
#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/Runtime/TStaticFactory.h"
#include "Zorvik/Serialization/CXmlDataObject.h"
#include "Zorvik/SkinEngine/CModelState.h"

#include "SkinEngine/ModelStateFixture.h"

#include <cstdint>
#include <string>

using namespace Zorvik::Serialization;
using Zorvik::AppEngine::CModelState;
using ZorvikFuzz::Shown;
using ZorvikFuzz::TakeText;

template struct Zorvik::Runtime::TStaticFactory<ModelValueTestTypes::CTestProperty,
                                                Zorvik::DataModel::Objects::IDynamicPropertyValue>;

namespace {

void FillModel(ZorvikTest::CModelDictionary& model)
{
    model.AddParam("gain", 0.5, 0.25);
    ZorvikTest::CItemsMetadata* metadata = nullptr;
    model.AddParamWithMetadata("pan", 0.5, 0.5, metadata);
    metadata->AddParam("volume", 1);
    metadata->AddParam("locked", 0);
    model.AddString("title", "untitled", "named");
    model.AddCurve("shape", new Zorvik::Math::CConstantFunction(0.5));
    model.AddSurface("field", new Zorvik::Math::CConstantBinaryFunction(0.5));
    model.AddProperty("prop", 3);
    model.AddCollection("list", 2);
    model.AddParam("member", 0.5, 0.75);
    model.AddGroup("group", {"member", "title"});
}

std::string Written(const CModelState& state, int mode)
{
    CXmlDataObject document("State", mode);
    FUZZ_CHECK(state.SerializeTo(document), "a state read from a record writes");
    char* text = nullptr;
    FUZZ_CHECK(document.SaveToText(&text), "a written record saves");
    return TakeText(text);
}

void FuzzMode(const char* input, std::size_t size, int mode)
{
    CXmlDataObject document("State", mode);
    if (!document.LoadFromText(input, size))
        return;
    ZorvikTest::CMarkingInitFactory factory;
    CModelState state(&factory);
    const bool read = state.DeSerializeFrom(document);
    ZorvikTest::CModelDictionary model;
    FillModel(model);
    state.Apply(model.dictionary);
    if (!read)
        return;

    const std::string first = Written(state, mode);
    CXmlDataObject again("State", mode);
    FUZZ_CHECK(again.LoadFromText(first.c_str(), first.size()), "a written record loads:\n" + Shown(first));
    CModelState reread(&factory);
    FUZZ_CHECK(reread.DeSerializeFrom(again), "a written record reads:\n" + Shown(first));
    const std::string second = Written(reread, mode);
    FUZZ_CHECK(first == second, "read back, the record writes the same:\n" + Shown(first) + "\n" + Shown(second));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (int mode : {CXmlBaseDataObject::Attributes, CXmlBaseDataObject::Elements, CXmlBaseDataObject::TypedElements})
        FuzzMode(reinterpret_cast<const char*>(data), size, mode);
    return 0;
}
