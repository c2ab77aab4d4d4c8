// Skin text through the parser and its preprocessor, with a few element commands: one that
// reads formulas and paths, one that records its content and writes it back as XML text. The
// root folder holds a file that includes itself and two files that include each other, and the
// parts of the input ("part1", ... : WriteInputParts), which it may include, damaged as the
// input is. Every input ends (the parser's bounds); a second parse of the same text gives the
// same result and messages; the XML text written from a recording is well-formed XML again.
#include "FuzzSupport.h"

#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/CSkinParserToXmlString.h"
#include "Zorvik/SkinEngine/IParsedTemplate.h"
#include "Zorvik/SkinEngine/IParsedTemplateInstance.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"

#include <cstdint>
#include <string>

using namespace Zorvik;
using ZorvikFuzz::Shown;

namespace {

const std::string& SkinFolder()
{
    static const std::string folder = [] {
        const auto& root = ZorvikFuzz::Folder();
        root.WriteFile("self.xml", "<S><INCLUDE file=\"self.xml\"/><E v=\"$_FILE_$\"/></S>");
        root.WriteFile("a.xml", "<A><INCLUDE file=\"b.xml\"/></A>");
        root.WriteFile("b.xml", "<B><INCLUDE_ONCE file=\"a.xml\"/><INCLUDE file=\"a.xml\"/></B>");
        root.WriteFile("knob.png", "");
        return root.GetPath().string();
    }();
    return folder;
}

class CSkinCommands {
public:
    explicit CSkinCommands(AppEngine::CSkinParser& parser) : m_parser(parser)
    {
        using Start = Core::TArgReturnCommand<CSkinCommands, bool, const Containers::IConstNamedAttributes&>;
        using End = Core::TReturnCommand<CSkinCommands, bool>;
        parser.RegisterStartElementCommand("E", new Start(this, &CSkinCommands::ReadValues));
        parser.RegisterStartElementCommand("REC", new Start(this, &CSkinCommands::Record));
        parser.RegisterEndElementCommand("REC", new End(this, &CSkinCommands::WriteRecording));
    }

    std::string written;

private:
    bool ReadValues(const Containers::IConstNamedAttributes& attributes)
    {
        double d = 0.0;
        int i = 0;
        bool ok = m_parser.ReadFormulaDoubleAttribute(attributes, "d", d);
        ok = m_parser.ReadFormulaIntAttribute(attributes, "i", i) && ok;
        Graphics::CRGBColor color;
        AppEngine::ReadColorAttribute(color, attributes, "c", Graphics::CRGBColor());
        delete[] m_parser.ReadPathAttributeFromParts(attributes, {"image", "_hover", "_on"});
        delete[] m_parser.ReadPathAttributeWithSuffixParts(attributes, {"image"}, {"_hover", "_on"});
        char* text = nullptr;
        m_parser.PreprocessText("$index$ $v$", text);
        delete[] text;
        return ok;
    }

    bool Record(const Containers::IConstNamedAttributes&)
    {
        m_parser.StartRecording(nullptr);
        return true;
    }

    bool WriteRecording()
    {
        std::unique_ptr<AppEngine::IParsedTemplate> recorded(m_parser.StopRecording(nullptr));
        if (recorded == nullptr)
            return true;
        CoreUtilities::CMemMessageLog log;
        AppEngine::CSkinParserToXmlString writer(&log);
        std::unique_ptr<AppEngine::IParsedTemplateInstance> instance(recorded->CreateInstance(Containers::CNamedAttributes(), &writer));
        instance->Play();
        written += writer.GetText();
        return true;
    }

    AppEngine::CSkinParser& m_parser;
};

struct CParseOutcome {
    bool result;
    std::string messages;
    std::string written;
};

CParseOutcome ParseSkin(const std::string& text)
{
    CoreUtilities::CMemMessageLog log;
    AppEngine::CSkinParser parser(&log);
    CSkinCommands commands(parser);
    parser.SetRootFilePath(SkinFolder().c_str());
    // The product's bound, lowered to where this target meets it: every element of an input may
    // read two formulas, and a formula costs about 2 ms under the address sanitizer (the formula
    // parser maps and unmaps a large block each time). At 5,000 starts a REPEAT of 65,536 such
    // elements took 19 s; at 250 it ends in about a second, and templates still reach their
    // bound of 128 nested calls.
    parser.SetMaxElementStarts(250);
    CParseOutcome outcome{parser.ParseText(text.c_str()), std::string(), commands.written};
    for (int i = 0; const auto* message = log.GetMessageAt(i); ++i)
        outcome.messages += std::to_string(message->severity) + ":" + message->text.GetString() + "\n";
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SkinFolder();
    const std::string text = ZorvikFuzz::WriteInputParts(std::string(reinterpret_cast<const char*>(data), size)).c_str();
    const CParseOutcome first = ParseSkin(text);
    const CParseOutcome second = ParseSkin(text);
    FUZZ_CHECK(first.result == second.result && first.messages == second.messages && first.written == second.written,
               "a second parse of " + Shown(text) + " agrees:\n" + first.messages + "---\n" + second.messages);
    // Element names with a prefix would need a namespace declaration to read again.
    if (!first.written.empty() && first.written.find(':') == std::string::npos) {
        CoreUtilities::CMemMessageLog log;
        AppEngine::CSkinParser reader(&log);
        const std::string document = "<ROOT>\n" + first.written + "</ROOT>";
        reader.ParseText(document.c_str());
        FUZZ_CHECK(log.GetMessageCount(Core::kMessageError) == 0, "the written XML reads again: " + Shown(document));
    }
    return 0;
}
