#pragma once

#include <string>

namespace ZorvikTest {
class CVstTestHost;
}

namespace ZorvikEditorPicture {

// The state --state names, handed to the instance as a host restoring a session hands it the
// chunk effGetChunk gave. A preset file the editor saved is such a state without the session's
// parts (the program's name, the current preset's path): it is handed over naming its own path
// as the current preset, so that the editor shows the preset's name, as loading the preset there
// would.
class CStateFile {
public:
    // Reads the file; false after telling on standard error why there is no state to take in it.
    // Only a regular file is read, and it is opened without waiting: a FIFO is refused at once.
    bool Read(const char* path);
    bool HasState() const { return !m_chunk.empty(); }
    // Hands the state to the instance; false after telling on standard error that the plug-in
    // did not take it, and why when the file shows it.
    bool GiveTo(ZorvikTest::CVstTestHost& host);

private:
    void TellRefused() const;

    std::string m_path;
    std::string m_text;
    // What the instance is given: the text, naming its path when it is a preset.
    std::string m_chunk;
    // The preset's name, when the file is a preset rather than a session's state.
    std::string m_presetName;
};

} // namespace ZorvikEditorPicture
