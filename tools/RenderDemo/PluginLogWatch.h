#pragma once

#include "RenderDemo/RenderSupport.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace ZorvikRender {

// What the run appended to the plug-in's logs, as far as the logs kept it.
struct CPluginLogRun {
    std::vector<CPluginLogRecord> records;
    // Files of a log that the run filled and that rolled away before they could be read, its
    // records in them: 0 none; -1 some may have, how many is not known.
    int lostFiles = 0;
};

// The plug-in's log that a product module keeps in the user's folders,
// "<Documents>/<package manufacturer>/<package name>/Logs/plugin.log", is kept across sessions
// and shared by every process. Marked where each such log ends before a run, it gives back after
// the run the records this process appended, and nothing else: earlier runs and other processes
// (a host playing meanwhile) stay out. A log rolls over near its limit: "plugin.log" is renamed
// "plugin.log.old", replacing the older one. The files marked are held open, so that their
// records are read whatever name they have then, or whether they have one; a file begun and
// rolled away twice within the run is gone, and the renames seen in the log's folder since the
// mark say how many went.
class CPluginLogWatch {
public:
    // Marks every plug-in log's folder under the documents folder.
    explicit CPluginLogWatch(const std::string& documentsFolder);
    ~CPluginLogWatch();
    CPluginLogWatch(const CPluginLogWatch&) = delete;
    CPluginLogWatch& operator=(const CPluginLogWatch&) = delete;

    // Marks the logs' folders made since, all of whose files are the run's: a plug-in makes its
    // folder when it loads, before its first records, so that the rolls after are seen too.
    void MarkNewFolders();
    // The records this process appended since, in their order.
    CPluginLogRun ReadNewRecords() const;

private:
    struct CMark {
        std::string path;  // the log's
        int file = -1;     // the log as it was at the mark, held open; -1 when there was none
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;    // where the run's records begin in it
        // The ".old" file at the mark, held open: a file the log begins later could otherwise
        // take its freed identity and be taken for it.
        int older = -1;
        bool olderIsRun = false; // of a folder made during the run: its records may be the run's
        dev_t oldDevice = 0;
        ino_t oldInode = 0;
        int watch = -1;    // the folder's in m_notices
        mutable int rolls = 0;
    };
    // The plug-in logs' folders there are now, two folders below the documents folder.
    std::vector<std::string> FindLogFolders() const;
    // Marks the folder; made during the run, all its files are the run's.
    void Mark(const std::string& folder, bool madeDuringRun);
    // Takes the notices waiting into the marks' roll counts.
    void CountRolls() const;
    // The run's records in one log's files, and how many of its files went.
    void ReadLog(const CMark& mark, CPluginLogRun& run) const;

    std::string m_documents;
    std::vector<CMark> m_marks;
    // Renames in the marked folders (inotify); false once some were lost.
    int m_notices = -1;
    mutable bool m_noticesWhole = true;
};

} // namespace ZorvikRender
