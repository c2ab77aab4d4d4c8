#pragma once

#include "RenderDemo/RenderSupport.h"

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace ZorvikRender {

// What the run appended to the plug-in's logs, as far as the logs kept it.
struct CPluginLogRun {
    std::vector<CPluginLogRecord> records;
    // Files of a log that the run filled and that rolled away before they could be read, their
    // records of the run with them: 0 none; -1 some may have, how many is not known.
    int lostFiles = 0;
};

// The plug-in's log that a product module keeps in the user's folders,
// "<Documents>/<package manufacturer>/<package name>/Logs/plugin.log", is kept across sessions
// and shared by every process. Marked where each such log ends before a run, it gives back after
// the run the records this process appended, and nothing else: earlier runs and other processes
// (a host playing meanwhile) stay out. A log rolls over near its limit: "plugin.log" is renamed
// "plugin.log.old", replacing the older one. The file marked is held open, so that its records
// are read whatever name it has or whether it has one; a file begun and rolled away twice within
// the run is gone, and the rolls counted in its folder say how many went.
class CPluginLogWatch {
public:
    // Marks every plug-in log under the documents folder.
    explicit CPluginLogWatch(const std::string& documentsFolder);
    ~CPluginLogWatch();
    CPluginLogWatch(const CPluginLogWatch&) = delete;
    CPluginLogWatch& operator=(const CPluginLogWatch&) = delete;

    // The records this process appended since, in their order.
    CPluginLogRun ReadNewRecords() const;

private:
    struct CMark {
        std::string path;
        int file = -1; // the log as it was at the mark, held open
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        // The ".old" file at the mark, when there was one.
        dev_t oldDevice = 0;
        ino_t oldInode = 0;
        int folderWatch = -1;
        // "plugin.log" renamed in its folder since the mark, as far as noticed.
        mutable int rolls = 0;
    };
    // The plug-in logs there are now, two folders below the documents folder.
    std::vector<std::string> FindLogs() const;
    // Takes the notices waiting into the marks' roll counts.
    void CountRolls() const;

    std::string m_documents;
    std::vector<CMark> m_marks;
    // Notices of the renames in the marked logs' folders (inotify); false once some were lost.
    int m_notices = -1;
    mutable bool m_noticesWhole = true;
};

} // namespace ZorvikRender
