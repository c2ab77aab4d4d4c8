#pragma once

#include "Platform/System/UserFolders.h"
#include "TempFolder.h"
#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/SkinEngine/CSkinParser.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zorvik::Tests {

// "name a=1 b=2": the attributes sorted by name.
inline std::string DescribeElement(const char* name, const Containers::IConstNamedAttributes& attributes)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(attributes.BuildNamesIterator());
    std::unique_ptr<Containers::IConstValueIterator<const char*>> values(attributes.BuildValuesIterator());
    for (names->MoveToBegin(), values->MoveToBegin(); !names->IsAtEnd(); names->MoveNext(), values->MoveNext())
        pairs.emplace_back(names->GetValue(), values->GetValue());
    std::sort(pairs.begin(), pairs.end());
    std::string text = name;
    for (const auto& pair : pairs)
        text += " " + pair.first + "=" + pair.second;
    return text;
}

// Element commands that write what reaches them: "+name a=1" for a start, "-name" for an end.
class CElementRecorder {
public:
    std::vector<std::string> events;

    // Commands for the name whose starts answer the given result.
    void Register(AppEngine::CSkinParser& parser, const char* name, bool startResult = true)
    {
        parser.RegisterStartElementCommand(name, new CStart(*this, name, startResult));
        parser.RegisterEndElementCommand(name, new CEnd(*this, name));
    }

private:
    class CStart : public AppEngine::CSkinParser::IStartElementCommand {
    public:
        CStart(CElementRecorder& recorder, std::string name, bool result) : m_recorder(recorder), m_name(std::move(name)), m_result(result) {}
        bool Execute(const Containers::IConstNamedAttributes& attributes) override
        {
            m_recorder.events.push_back(std::string("+").append(DescribeElement(m_name.c_str(), attributes)));
            return m_result;
        }

    private:
        CElementRecorder& m_recorder;
        std::string m_name;
        bool m_result;
    };
    class CEnd : public AppEngine::CSkinParser::IEndElementCommand {
    public:
        CEnd(CElementRecorder& recorder, std::string name) : m_recorder(recorder), m_name(std::move(name)) {}
        bool Execute() override
        {
            m_recorder.events.push_back(std::string("-").append(m_name));
            return true;
        }

    private:
        CElementRecorder& m_recorder;
        std::string m_name;
    };
};

// The messages of a log as "severity:text".
inline std::vector<std::string> MessagesOf(const CoreUtilities::CMemMessageLog& log)
{
    std::vector<std::string> messages;
    for (int i = 0; const auto* message = log.GetMessageAt(i); ++i)
        messages.push_back(std::to_string(message->severity) + ":" + message->text.GetString());
    return messages;
}

// Messages of the severity only.
inline std::vector<std::string> MessagesOf(const CoreUtilities::CMemMessageLog& log, int severity)
{
    std::vector<std::string> messages;
    for (int i = 0; const auto* message = log.GetMessageAt(i); ++i) {
        if (message->severity == severity)
            messages.push_back(message->text.GetString());
    }
    return messages;
}

// A parser over a memory log, with the user folders (the built-in variables create them)
// redirected into a folder of the test's own, where skin files are written too.
class CSkinParserFixture {
public:
    CSkinParserFixture() { Platform::RedirectUserFolders(folder.PathOf("home").c_str()); }
    ~CSkinParserFixture() { Platform::RedirectUserFolders(nullptr); }

    TempFolder folder;
    CoreUtilities::CMemMessageLog log;
    AppEngine::CSkinParser parser{&log};
    CElementRecorder recorder;

    std::string Write(const std::string& name, const std::string& contents)
    {
        std::filesystem::create_directories(std::filesystem::path(folder.PathOf(name)).parent_path());
        return folder.WriteFile(name, contents);
    }
};

} // namespace Zorvik::Tests
