#pragma once

#include "Zorvik/Audio/VST3Host/VST3Module.h"

#include <string>

namespace Zorvik::Audio::VST3Host {

// The texts of a plug-in's fixed-size records, which it need not end with a zero: read to the
// first zero or to the array's end.
template <std::size_t Size>
std::string FromFixedText(const char (&text)[Size])
{
    std::size_t length = 0;
    while (length < Size && text[length] != '\0')
        ++length;
    return std::string(text, length);
}

// Counts above this are read as this: a module's count is not trusted with a loop of any size.
constexpr int MaxModuleClasses = 1024;
int CountModuleClasses(Steinberg::IPluginFactory& factory);

// The audio classes ("Audio Module Class") of a module's factory, one after another. The
// module is loaded at MoveToBegin and unloaded at MoveToEnd or destruction.
class CVST3ShellIterator {
public:
    explicit CVST3ShellIterator(const char* path) : m_path(path != nullptr ? path : "") {}
    ~CVST3ShellIterator() { MoveToEnd(); }
    CVST3ShellIterator(const CVST3ShellIterator&) = delete;
    CVST3ShellIterator& operator=(const CVST3ShellIterator&) = delete;

    bool IsAtEnd() const { return m_index == -1; }
    void MoveToEnd();
    void MoveToBegin();
    void MoveNext();

    const Steinberg::PClassInfo& GetClassInfo() const { return m_info; }
    std::string GetClassName() const { return FromFixedText(m_info.name); }
    // Why MoveToBegin found no module; empty when it found one.
    const std::string& GetError() const { return m_error; }

private:
    Steinberg::PClassInfo m_info {};
    int m_index = -1;
    CVST3Module m_module;
    std::string m_path;
    std::string m_error;
};

} // namespace Zorvik::Audio::VST3Host
