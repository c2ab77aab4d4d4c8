#pragma once

#include "RenderDemo/RenderSupport.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace ZorvikRender {

// The plug-in's log that a product module keeps in the user's folders,
// "<Documents>/<package manufacturer>/<package name>/Logs/plugin.log", is kept across sessions
// and shared by every process. Marked where each such log ends before a run, it gives back after
// the run the records this process appended, and nothing else: earlier runs and other processes
// (a host playing meanwhile) stay out.
class CPluginLogWatch {
public:
    // Marks every plug-in log under the documents folder.
    explicit CPluginLogWatch(const std::string& documentsFolder);
    // The records this process appended since, in their order. A log that rolled over meanwhile
    // is read on from its mark in its ".old" file.
    std::vector<CPluginLogRecord> ReadNewRecords() const;

private:
    struct CMark {
        std::string path;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
    };
    // The plug-in logs there are now, two folders below the documents folder.
    std::vector<std::string> FindLogs() const;

    std::string m_documents;
    std::vector<CMark> m_marks;
};

} // namespace ZorvikRender
