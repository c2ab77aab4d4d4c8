// Writes the seed corpus from what the system itself writes: documents of the XML data object
// in each mode, plug-in states and presets, settings files and packaged projects. Run by
// "make fuzz-seeds" into fuzz/corpus; hand-written seeds (formulas, scripts) live beside them.
#include "FuzzGlobalPref.h"
#include "FuzzPlugin.h"
#include "BmpFile.h"
#include "CurFile.h"
#include "Graphics/PngFixtures.h"
#include "VSTPlugin/VstTestHost.h"

#include "PluginsFilters/CQvyPlayerProject.h"
#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

using namespace Zorvik::Serialization;

namespace {

// Set once by main from its argument, before the first seed is written. WriteSeed builds its paths
// on it, so no seed may be written earlier.
std::filesystem::path g_seedRoot;

// A seed goes to <root>/<target>/seed-<name>, so "edited" for "GlobalPref" becomes
// GlobalPref/seed-edited. Names must differ within one target, since a later seed of the same name
// replaces the earlier one.
void WriteSeed(const char* target, const std::string& name, const std::string& contents)
{
    const std::filesystem::path folder = g_seedRoot / target;
    std::filesystem::create_directories(folder);
    // Binary mode matters because seeds hold CR, LF and zero bytes that must arrive unchanged. The
    // stream is a temporary, so the file is closed when the statement ends.
    std::ofstream(folder / ("seed-" + name), std::ios::binary | std::ios::trunc) << contents;
}

// Lets a lambda stand in for a nested object. Set fn before the object is written, since calling
// an empty std::function throws.
struct CSeedFnWriter : public virtual ISerialize {
    std::function<bool(IWriteDataStream&)> fn;
    bool SerializeTo(IWriteDataStream& stream) const override { return fn(stream); }
};

// Values of every kind, the awkward ones included, and a nested object.
bool WriteSeedValues(IWriteDataStream& s)
{
    // Zero and CR are in the block because XML text cannot carry them as they are: zero is not
    // allowed and a literal CR is read back as LF.
    const unsigned char block[] = {0, 1, '\r', '\n', 0xff};
    CSeedFnWriter nested;
    nested.fn = [](IWriteDataStream& o) { return o.WriteString("s", " ") && o.WriteInt32("i", -7) && o.WriteDouble("d", 0.1); };
    // The chain stops at the first value a stream refuses, and the values after it are then absent
    // from the seed. The float 1.5e-40 is subnormal, and the two integers are the lowest 64-bit
    // and the highest 32-bit value.
    return s.WriteString("text", "a\rb<&>\"'") && s.WriteString("space", " ") && s.WriteString("empty", "") &&
           s.WriteString("utf8", "\xc3\xa9t\xc3\xa9") && s.WriteDouble("double", 0.1) &&
           s.WriteDouble("nan", std::numeric_limits<double>::quiet_NaN()) &&
           s.WriteDouble("inf", -std::numeric_limits<double>::infinity()) && s.WriteFloat("float", 1.5e-40f) &&
           s.WriteInt64("int64", std::numeric_limits<std::int64_t>::min()) && s.WriteInt32("int32", 2147483647) &&
           s.WriteBool("bool", true) && s.WriteData("data", block, sizeof block) && s.WriteData("nodata", nullptr, 0) &&
           s.WriteObject("object", nested);
}

std::string SavedSeedText(const CXmlDataObject& document)
{
    char* text = nullptr;
    document.SaveToText(&text);
    return ZorvikFuzz::TakeText(text);
}

void WriteXmlSeeds()
{
    for (int mode : {0, 1, 2}) {
        CXmlDataObject document("State", mode);
        WriteSeedValues(document);
        WriteSeed("XmlDataObject", "values-mode" + std::to_string(mode), SavedSeedText(document));
        // The same values take a detour through the memory object, which then replays them into an
        // XML document. This seed shows what the memory object passes on, the one above what the
        // XML object gets directly.
        CMemDataObject memory;
        WriteSeedValues(memory);
        CXmlDataObject stored("State", mode);
        memory.SerializeTo(stored);
        WriteSeed("XmlDataObject", "memory-mode" + std::to_string(mode), SavedSeedText(stored));
    }
}

// One plug-in is edited step by step, so each state seed includes the changes before it. The order
// of edits, saves and reads decides what each seed holds.
void WritePluginSeeds()
{
    ZorvikFuzz::CFuzzPlugin plugin;
    WriteSeed("PluginState", "defaults", plugin.StateText());
    // The edits reach different parts of the state: two parameters, a string input with a line
    // break, a curve input and the filter's own state. 0.25 and 0.625 are exact in binary, so they
    // add no rounding of their own.
    plugin.instance.Param(0).SetValue(1.0);
    plugin.instance.Param(1).SetValue(0.25);
    plugin.Internals().GetInputStringFactories().GetFactory(0).SetValue("edited\r\ntext");
    plugin.Internals().GetInputCurveFactories().GetFactory(0).SetValue(Zorvik::Math::CConstantFunction(0.625));
    plugin.instance.filter->state.learned = 42;
    WriteSeed("PluginState", "edited", plugin.StateText());
    // In the user presets folder, so that the state names it relative to that folder.
    const std::string preset = ZorvikFuzz::Folder().PathOf("user") + "/Edited.preset";
    plugin.Internals().SavePreset(preset.c_str(), nullptr);
    WriteSeed("PluginState", "with-preset", plugin.StateText());

    WriteSeed("PresetFile", "edited", Zorvik::Tests::ReadFile(preset));
    ZorvikFuzz::CFuzzPlugin fresh;
    // The fresh plug-in saves over the same path, so the edited preset has to be read into its
    // seed before this call.
    fresh.Internals().SavePreset(preset.c_str(), nullptr);
    WriteSeed("PresetFile", "defaults", Zorvik::Tests::ReadFile(preset));
}

void WriteGlobalPrefSeeds()
{
    const std::string path = ZorvikFuzz::Folder().PathOf("global.pref");
    ZorvikFuzz::CPrefSettings settings;
    // Save takes no path. Its result is read from global.pref in the work folder, and the defaults
    // must be read before the second Save replaces them.
    settings.settings.Save();
    WriteSeed("GlobalPref", "defaults", Zorvik::Tests::ReadFile(path));
    settings.settings.SetSkinFile(ZorvikFuzz::Folder().PathOf("data/Skins/dark.xml").c_str());
    settings.settings.SetOutputRefreshRate(25.0);
    settings.settings.SetProgramChangeChannel(3);
    Zorvik::CoreUtilities::TDynamicCollection<Zorvik::Audio::Plugin::CInputMIDICCSetting, Zorvik::Audio::Plugin::IMIDICCSetting> inputs(5);
    // The five entries are filled from the current settings first, so that only the entry at index
    // 1 differs when the collection is handed back.
    settings.settings.GetInputCCSettings(inputs);
    inputs.GetVector()[1].SetChannel(16);
    inputs.GetVector()[1].SetNumber(74);
    inputs.GetVector()[1].SetCurve(2);
    inputs.GetVector()[1].SetMin(-0.5);
    settings.settings.SetInputCCSettings(inputs);
    settings.settings.Save();
    const std::string edited = Zorvik::Tests::ReadFile(path);
    WriteSeed("GlobalPref", "edited", edited);
    std::string old = edited;
    // The searched text is 11 characters long, as is its replacement, so only the digit changes.
    // The seed carries the content of a version 4 file under the number 2. If the text does not
    // occur, this seed is left out.
    const std::size_t version = old.find("version=\"4\"");
    if (version != std::string::npos) {
        old.replace(version, 11, "version=\"2\"");
        WriteSeed("GlobalPref", "version2", old);
    }
}

// A project as its author's tools package it, and as the system writes it back.
void WritePluginDatSeeds()
{
    // The text opens with the three bytes of a UTF-8 byte order mark. The guid has 32 hex digits,
    // the first half with capital letters and the second with small ones.
    const std::string packaged =
        "\xef\xbb\xbf<Root default_output_data_rate=\"25\" use_custom_parameters=\"1\">"
        "<package manufacturer=\"Tarnwick\" name=\"Quill\" component_name=\"QuillFx\"/>"
        "<plugin name=\"Quill FX\" short_name=\"QFX\" manufacturer=\"Tarnwick\" version=\"1.2\" "
        "copyright=\"(c) Tarnwick\" description=\"A scripted effect\" category=\"MIDI Effect\"/>"
        "<identifiers identifier=\"Qvy1\" guid=\"0123456789ABCDEF0123456789abcdef\" manufacturer_appleID=\"Tarn\" "
        "manufacturer_avidID=\"TwAu\" manufacturer_reverse_id=\"com.tarnwick\"/></Root>";
    WriteSeed("PluginDat", "packaged", packaged);
    PluginsFilters::CQvyPlayerProject project;
    // The packaged seed is already written at this point, so a project that fails to load costs
    // only the "written" seed.
    if (!project.LoadPlayerProjectFile(ZorvikFuzz::Folder().WriteFile("plugin.dat", packaged).c_str())) {
        std::fprintf(stderr, "the packaged project seed does not load\n");
        return;
    }
    project.config.enableMeters = false;
    CXmlDataObject document("Root", 0);
    project.SerializeTo(document);
    WriteSeed("PluginDat", "written", SavedSeedText(document));
}

// Chunks the test module's effect gives, as a host stores them, for both kinds of chunk.
// The chunks of a fresh instance of the module, and of one whose parameter and program name
// were edited, for the target of that name.
void WriteVSTChunkSeeds(const char* target, const char* module, int parameter)
{
    namespace Vst2 = Platform::Vst2;
    ZorvikTest::CVstTestHost host;
    // Instantiate runs only after a successful Load. On failure this target gets no seeds, and
    // main goes on with the next one.
    if (!host.Load(module) || !host.Instantiate()) {
        std::fprintf(stderr, "cannot load %s\n", module);
        return;
    }
    host.Dispatch(Vst2::effOpen);
    // The index argument of effGetChunk selects the chunk: 0 asks for the whole bank, 1 for the
    // current program. The effect owns the memory it points to, so the bytes are copied at once,
    // by length, because a chunk may contain zeros. A null pointer or a size of 0 or less gives an
    // empty seed.
    auto chunk = [&](int isPreset) {
        void* data = nullptr;
        const Vst2::VstIntPtr size = host.Dispatch(Vst2::effGetChunk, isPreset, 0, &data);
        return data != nullptr && size > 0 ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)) : std::string();
    };
    WriteSeed(target, "defaults", chunk(0));
    // The parameter index comes from the caller, 0 for the test module and 1 for the product
    // module. The value is on the 0 to 1 scale of VST 2 parameters.
    host.GetEffect()->setParameter(host.GetEffect(), parameter, 0.25f);
    // A writable array, because the dispatcher takes a pointer to non-const data and a string
    // literal would not convert.
    char name[] = "Edited";
    host.Dispatch(Vst2::effSetProgramName, 0, 0, name);
    WriteSeed(target, "edited-bank", chunk(0));
    WriteSeed(target, "edited-program", chunk(1));
}

// Inputs of the round-trip target, written in the order its FuzzedDataProvider reads them:
// texts from the front, numbers from the back (first read, last byte; most significant first).
class CRoundTripSeed {
public:
    // The count must equal the number of ops the caller then adds, and it has to fit in one byte.
    CRoundTripSeed& Count(int count) { return Byte(static_cast<unsigned char>(count)); }
    CRoundTripSeed& String(const std::string& name, const std::string& text) { return Op(0, name).Byte(0).Text(text); }
    CRoundTripSeed& Double(const std::string& name, double value)
    {
        // The bit pattern is copied, not converted, so NaN, -0.0 and subnormals keep their exact
        // bits. For -0.0 the bytes are 0x80 and then seven zeros.
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return Op(1, name).Bits(bits, 8);
    }
    CRoundTripSeed& Float(const std::string& name, float value)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return Op(2, name).Bits(bits, 4);
    }
    CRoundTripSeed& Int64(const std::string& name, std::int64_t value)
    {
        // FuzzedDataProvider adds the number it reads to the lowest value of the type. Flipping
        // the top bit gives that distance: the minimum becomes 0, zero becomes 2^63 and the
        // maximum becomes all ones.
        return Op(3, name).Bits(static_cast<std::uint64_t>(value) ^ (1ull << 63), 8);
    }
    CRoundTripSeed& Int32(const std::string& name, int value) { return Op(4, name).Bits(static_cast<std::uint32_t>(value) ^ (1u << 31), 4); }
    CRoundTripSeed& Data(const std::string& name, const std::string& bytes) { return Op(6, name).Text(bytes); }
    // An object: a count of ops follows, or at the fourth level the depth of a chain.
    CRoundTripSeed& Object(const std::string& name) { return Op(7, name); }
    // Stored as one less than the depth, so 96 is written as 95. Depths from 1 to 256 fit in the
    // byte.
    CRoundTripSeed& Chain(int depth) { return Byte(static_cast<unsigned char>(depth - 1)); }
    // Reversing m_back puts the first number pushed at the very end of the input. After Count(8)
    // the last byte is 8, whatever follows.
    std::string Bytes() const { return m_front + std::string(m_back.rbegin(), m_back.rend()); }

private:
    CRoundTripSeed& Byte(unsigned char b)
    {
        m_back.push_back(static_cast<char>(b));
        return *this;
    }
    CRoundTripSeed& Bits(std::uint64_t bits, int bytes)
    {
        // For the four bytes of 0x12345678 this pushes 12, 34, 56, 78, and the input ends up with
        // 78, 56, 34, 12. Reading from the end then meets 12 first.
        for (int i = bytes - 1; i >= 0; --i)
            Byte(static_cast<unsigned char>(bits >> (8 * i)));
        return *this;
    }
    // The kind, then the name spelled out.
    CRoundTripSeed& Op(int kind, const std::string& name) { return Byte(static_cast<unsigned char>(kind)).Byte(0).Text(name); }
    // Backslashes doubled, ended by a backslash and another character.
    CRoundTripSeed& Text(const std::string& text)
    {
        // The text a\b becomes a\\b\e. Without the doubling, a backslash inside the text would end
        // it early, and without the ending the reader would run on into the next text.
        for (char c : text)
            m_front += c == '\\' ? std::string("\\\\") : std::string(1, c);
        m_front += "\\e";
        return *this;
    }
    std::string m_front;
    std::string m_back;
};

void WriteRoundTripSeeds()
{
    const double inf = std::numeric_limits<double>::infinity();
    // Texts that XML tends to change or refuse: a bare CR, blanks alone, a vertical tab, nothing
    // at all, and characters that look like a reference or the end of a CDATA section. The count
    // and the loop below both rely on there being eight.
    const char* const awkward[] = {"a\rb", " ", "\v", "", "line\r\nend", " \t\n\r ", "&#13;", "]]>"};
    CRoundTripSeed texts;
    texts.Count(8);
    for (int i = 0; i < 8; ++i)
        texts.String("v" + std::to_string(i), awkward[i]);
    WriteSeed("DataObjectRoundTrip", "texts", texts.Bytes());

    CRoundTripSeed numbers;
    // Twelve ops follow: six doubles, two floats, two 64-bit and two 32-bit integers.
    // 9007199254740991 is 2^53 - 1, which a double still holds exactly.
    numbers.Count(12);
    numbers.Double("nan", std::numeric_limits<double>::quiet_NaN()).Double("inf", inf).Double("minf", -inf);
    numbers.Double("zero", -0.0).Double("tiny", std::numeric_limits<double>::denorm_min()).Double("big", 9007199254740991.0);
    numbers.Float("fnan", std::nanf("")).Float("fsub", -1.5e-40f);
    numbers.Int64("max64", std::numeric_limits<std::int64_t>::max()).Int64("min64", std::numeric_limits<std::int64_t>::min());
    numbers.Int32("max32", std::numeric_limits<int>::max()).Int32("min32", std::numeric_limits<int>::min());
    WriteSeed("DataObjectRoundTrip", "numbers", numbers.Bytes());

    CRoundTripSeed names;
    // Eight names from the loop and the block after it make nine.
    names.Count(9);
    for (const char* name : {"a\rb", " ", "\v", "x\r\ny", "<&>", "1a", "", "\xc3\xa9t\xc3\xa9"})
        names.String(name, name);
    // The length is given because the block has a zero as its third byte, where a plain literal
    // would end. The name is a lone 0xAE byte, which is not valid UTF-8.
    names.Data("\xae", std::string("\r\n\0\r", 4));
    WriteSeed("DataObjectRoundTrip", "names", names.Bytes());

    // Chains just within, at and past the depth a document loads again.
    for (int depth : {96, 97, 98, 99, 130}) {
        CRoundTripSeed deep;
        // Each count of 1 covers just the object after it. The fifth object is followed by the
        // chain depth where the others have a count.
        deep.Count(1).Object("o").Count(1).Object("o").Count(1).Object("o").Count(1).Object("o").Count(1);
        deep.Object("o").Chain(depth);
        WriteSeed("DataObjectRoundTrip", "chain" + std::to_string(depth), deep.Bytes());
    }
}

// Picture and cursor files, each behind the byte that picks its reader.
void WriteImageSeeds()
{
    using Zorvik::Graphics::Tests::PngFixture;
    const std::string png = ZorvikFuzz::Folder().PathOf("seed.png");
    const PngFixture pngs[] = {
        {2, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {{255, 0, 0, 128, 0, 0, 255, 255}, {1, 2, 3, 0, 9, 9, 9, 9}}, {}, {}},
        {3, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {{0, 1, 2}}, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, {0, 128}},
        {2, 2, PNG_COLOR_TYPE_GRAY, 1, true, {{0x40}, {0x80}}, {}, {}},
        {1, 1, PNG_COLOR_TYPE_RGB, 16, false, {{0xFF, 0xFF, 0x80, 0x01, 0x00, 0xFF}}, {}, {}},
    };
    int index = 0;
    // The index advances only for a fixture that was written, so the names stay consecutive. One
    // file serves all fixtures and is read before the next overwrites it. The leading zero byte is
    // built by count, since "\0" as a literal would be an empty string.
    for (const PngFixture& fixture : pngs)
        if (Zorvik::Graphics::Tests::WritePngFixture(png, fixture))
            WriteSeed("ImageFile", "png" + std::to_string(index++), std::string(1, '\0') + Zorvik::Tests::ReadFile(png));
    WriteSeed("ImageFile", "svg",
              std::string(1, '\1') + "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"6\" viewBox=\"0 0 4 3\">"
                                     "<rect x=\"1\" y=\"1\" width=\"2\" height=\"1\" fill=\"#f00\" fill-opacity=\"0.5\"/>"
                                     "<circle cx=\"2\" cy=\"1.5\" r=\"1\" stroke=\"blue\"/></svg>");
    // BMP rows are padded to four bytes: two pixels take 6 bytes plus 2 of padding, so two rows
    // make 16. The 8-bit picture below has one row, with indices 0 and 1 and two bytes of padding.
    WriteSeed("ImageFile", "bmp24", std::string(1, '\2') + Zorvik::Tests::MakeBmpFile(2, 2, 24, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}));
    WriteSeed("ImageFile", "bmp8", std::string(1, '\2') + Zorvik::Tests::MakeBmpFile(2, 1, 8, {0, 1, 0, 0}, {0xFF0000, 0x00FF00}, true));
    WriteSeed("ImageFile", "cur32",
              std::string(1, '\3') + Zorvik::Tests::MakeCurFile(2, 2, 32, {1, 2, 3, 255, 4, 5, 6, 0, 7, 8, 9, 128, 0, 0, 0, 255},
                                                                {0, 0, 0, 0, 0, 0, 0, 0}, {}, 1, 0));
    // At one bit per pixel a row of two still takes four bytes, leftmost pixel in the top bit.
    // 0x80 sets the first pixel of a row and 0x40 the second.
    WriteSeed("ImageFile", "cur1",
              std::string(1, '\3') + Zorvik::Tests::MakeCurFile(2, 2, 1, {0x80, 0, 0, 0, 0x40, 0, 0, 0}, {0x40, 0, 0, 0, 0, 0, 0, 0},
                                                                {0x000000, 0xFFFFFF}, 0, 1));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    g_seedRoot = argv[1];
    WriteXmlSeeds();
    WriteRoundTripSeeds();
    WritePluginSeeds();
    WriteGlobalPrefSeeds();
    WritePluginDatSeeds();
    WriteVSTChunkSeeds("VSTChunk", ZORVIK_VST_TEST_MODULE, 0);
    WriteVSTChunkSeeds("ProductChunk", ZORVIK_PRODUCT_MODULE, 1);
    WriteImageSeeds();
    return 0;
}
