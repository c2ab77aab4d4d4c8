// The global settings file "global.pref". Loading never writes the file; a file that does not
// load leaves the defaults; the settings read, saved and loaded again by another instance,
// write the same text again.
#include "FuzzGlobalPref.h"

#include <cstdint>
#include <string>

using ZorvikFuzz::CPrefSettings;
using ZorvikFuzz::Shown;

namespace {

bool LoadsAsPref(const std::uint8_t* data, std::size_t size)
{
    Zorvik::Serialization::CXmlDataObject document("GlobalSettings", 0);
    return document.LoadFromText(reinterpret_cast<const char*>(data), size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    static const std::string defaults = [] {
        CPrefSettings fresh;
        fresh.settings.Load();
        return fresh.Text();
    }();
    const std::string file = std::string(reinterpret_cast<const char*>(data), size);
    const std::string path = ZorvikFuzz::WriteInput("global.pref", data, size);

    CPrefSettings loaded;
    loaded.settings.Load();
    FUZZ_CHECK(Zorvik::Tests::ReadFile(path) == file, "loading leaves the file as it was");
    const std::string text = loaded.Text();
    if (!LoadsAsPref(data, size))
        FUZZ_CHECK(text == defaults, "a file that does not load leaves the defaults:\n" + Shown(text));

    FUZZ_CHECK(loaded.settings.Save(), "the settings save");
    CPrefSettings again;
    again.settings.Load();
    FUZZ_CHECK(again.Text() == text, "saved and loaded again, the same settings:\n" + Shown(text) + "\n" + Shown(again.Text()));
    return 0;
}
