#pragma once

#include <functional>
#include <memory>
#include <string>

namespace X11Tests {
class CX11TestHost;
}
namespace ZorvikTest {
class CVstTestHost;
}

namespace ZorvikEditorPicture {

// A loaded module's editor is drawn by the module's own copy of the platform layer, so it is
// seen as a Linux host sees it: opened into a plain X window of this program's own, idled until
// what it shows holds still, and read back from the display server.
class CX11EditorPicture {
public:
    // Connects to the display named by DISPLAY and shows the window there.
    CX11EditorPicture();
    ~CX11EditorPicture();
    CX11EditorPicture(const CX11EditorPicture&) = delete;
    CX11EditorPicture& operator=(const CX11EditorPicture&) = delete;

    bool HasDisplay() const;
    // Opens the instance's editor in the window, runs whileOpen (the render, so that the editor
    // shows its meters as during playback), writes what it shows into a PNG file where the path
    // points (Platform::WriteNamedFile) and closes the editor; false with the reason in error.
    bool Save(ZorvikTest::CVstTestHost& host, const std::function<void()>& whileOpen, const char* path,
              std::string& error);

private:
    std::unique_ptr<X11Tests::CX11TestHost> m_window;
};

} // namespace ZorvikEditorPicture
