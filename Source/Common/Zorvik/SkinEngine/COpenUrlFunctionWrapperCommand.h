#pragma once

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/Core/TIConnect.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"

#include <string>

namespace Zorvik::Core {
class IMessageLog;
}

namespace Zorvik::AppEngine {

// Opens the text of a string object with the desktop's opener. The text may come from a
// preset or a host's chunk, so only web and mail addresses (http, https, mailto) and files
// inside the module's data folder are opened; anything else is logged as a warning and left.
class COpenUrlFunctionWrapperCommand : public virtual Core::ICommand,
                                       public virtual Core::IDisconnect,
                                       public virtual Core::TIConnect<DataModel::Objects::IConstCaptureString> {
public:
    // The log (not owned, may be null) hears about refused texts.
    explicit COpenUrlFunctionWrapperCommand(Core::IMessageLog* log = nullptr) : m_log(log) {}

    // The string whose text is opened; null leaves nothing to open.
    void Connect(DataModel::Objects::IConstCaptureString* source) override { m_source = source; }
    void Disconnect() override { m_source = nullptr; }
    // Opens the current text; nothing without a string. True when the text was handed over.
    bool Execute() override;

    // What the text opens: a web or mail address as it is, a file or folder inside the data
    // folder as its full path (a relative path counts from that folder); empty for anything else.
    static std::string GetOpenTarget(const char* text, const char* dataFolder);

private:
    DataModel::Objects::IConstCaptureString* m_source = nullptr;
    Core::IMessageLog* m_log;
};

} // namespace Zorvik::AppEngine
