// Clipboard bytes under a model parameter's format, pasted into the parameter as the paste
// action does it. A paste that fails leaves the value as it was, and the "alive" parameter is
// back at 1 whatever happened.
#include "FuzzSupport.h"

#include "Zorvik/DataModel/CModelObjectBuilder.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CObjectDataReceiver.h"
#include "Zorvik/System/CClipboard.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"

#include <cstdint>
#include <memory>
#include <string>

using namespace Zorvik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Platform::Headless::CHeadlessDriver driver;
    auto* gain = new DataModel::Objects::CCaptureParam;
    gain->GetWritableInfo().SetMax(1.0);
    gain->SetValue(0.5);
    const std::unique_ptr<Runtime::CDynamicObject> object(
        DataModel::CModelObjectBuilder().BuildObject(static_cast<DataModel::Objects::ICaptureParam*>(gain), 1, 0));
    DataModel::Objects::CCaptureParam alive;
    alive.GetWritableInfo().SetMax(1.0);
    alive.SetValue(1.0);

    AppEngine::GUIActions::CObjectDataReceiver receiver;
    receiver.GetFormat().SetApplicativeType("eq");
    receiver.SetObject(object.get());
    receiver.SetAliveParam(&alive);
    System::IClipboard& clipboard = *System::GetClipboard();
    clipboard.Clear();
    clipboard.SetData(data, static_cast<int>(size), receiver.GetFormat().GetFormatName().GetString());
    const bool loaded = receiver.LoadData(clipboard);
    const std::string input(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(loaded || gain->GetValue() == 0.5, "a failed paste of " + ZorvikFuzz::Shown(input) + " keeps the value");
    FUZZ_CHECK(alive.GetValue() == 1.0, "alive is back at 1 after " + ZorvikFuzz::Shown(input));
    FUZZ_CHECK(!gain->IsCaptured(), "the gesture ends after " + ZorvikFuzz::Shown(input));
    return 0;
}
