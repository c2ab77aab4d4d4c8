#pragma once

#include "ElementFixtures.h"
#include "SkinParserTestSupport.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/SkinEngine/CSkinModelFactory.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"

#include <string>
#include <vector>

namespace Zorvik::Tests {

using Texts = std::vector<std::string>;

// Everything that happens in a build, in one order: log messages as "log:<text>", the fakes'
// calls as they describe them.
struct CEventLog : Core::IMessageLog {
    void LogMessage(int severity, const char* text, unsigned) override
    {
        events.push_back((severity == Core::kMessageInformation ? "log:" : "error:") + std::string(text));
    }
    Texts events;
};

// A queued build step that records its run and its deletion, and answers as told.
class CRecordedStep : public Core::TIReturnCommand<bool> {
public:
    CRecordedStep(Texts& events, std::string name, bool result = true)
        : m_events(events), m_name(std::move(name)), m_result(result)
    {
    }
    ~CRecordedStep() override { m_events.push_back("delete " + m_name); }
    bool Execute() override
    {
        m_events.push_back("run " + m_name);
        return m_result;
    }

private:
    Texts& m_events;
    std::string m_name;
    bool m_result;
};

// A parser and a root model filled by a factory, all logging to one memory log.
class CSkinModelFactoryFixture : public CSkinParserFixture {
public:
    bool IsUsed(const char* name) { return model.GetUsedNames()->HasName(name); }

    AppEngine::CSkinModel model{nullptr, nullptr, nullptr, &log};
    AppEngine::CSkinModelFactory factory{&log, &parser, &model, nullptr};
};

} // namespace Zorvik::Tests
