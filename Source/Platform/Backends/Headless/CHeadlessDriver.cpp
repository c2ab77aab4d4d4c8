#include "Platform/Backends/Headless/CHeadlessDriver.h"

#include "Platform/DragDrop/Clipboard.h"
#include "Platform/Shell/MessageBox.h"
#include "Platform/Shell/Shell.h"
#include "Platform/System/UserFolders.h"
#include "Platform/Win32/Messages.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace Platform::Headless {

namespace {

const char* const openerScript = R"(#!/bin/sh
folder=$(dirname "$0")
printf '%s\n' "$1" >> "$folder/opened"
[ -e "$folder/opener-fails" ] && exit 1
exit 0
)";

} // namespace

CHeadlessDriver::CHeadlessDriver(EClock clock) : m_clock(1000)
{
    if (clock == EClock::Virtual)
        SetClock(&m_clock);
    std::string pattern = GetTempFolder() + "/zorvik-test-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) {
        m_root = pattern;
        m_home = m_root + "/Home";
        ::mkdir(m_home.c_str(), 0700);
        RedirectUserFolders(m_home.c_str());
        InstallOpener();
    }
    SetMessageBoxProvider(&m_messageBoxes);
    SetClipboardProvider(&m_clipboard);
}

CHeadlessDriver::~CHeadlessDriver()
{
    SetClipboardProvider(nullptr);
    SetMessageBoxProvider(nullptr);
    SetDesktopOpener(nullptr);
    RedirectUserFolders(nullptr);
    if (!m_root.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    SetClock(nullptr);
}

void CHeadlessDriver::InstallOpener()
{
    std::string path = m_root + "/opener";
    std::ofstream(path) << openerScript;
    ::chmod(path.c_str(), 0700);
    SetDesktopOpener(path.c_str());
}

void CHeadlessDriver::AdvanceClock(std::uint64_t milliseconds)
{
    m_clock.Advance(milliseconds);
}

bool CHeadlessDriver::PumpUntilIdle(int maximumRounds)
{
    for (int round = 0; round < maximumRounds; ++round)
        if (ProcessPendingMessages() == 0)
            return true;
    return false;
}

const std::string& CHeadlessDriver::GetHomeFolder() const
{
    return m_home;
}

std::vector<std::string> CHeadlessDriver::GetOpenedTargets() const
{
    std::vector<std::string> targets;
    std::ifstream file(m_root + "/opened");
    for (std::string line; std::getline(file, line);)
        targets.push_back(line);
    return targets;
}

void CHeadlessDriver::SetOpenerFails(bool fails)
{
    std::string flag = m_root + "/opener-fails";
    if (fails)
        std::ofstream{flag};
    else
        std::remove(flag.c_str());
}

CHeadlessMessageBoxes& CHeadlessDriver::GetMessageBoxes()
{
    return m_messageBoxes;
}

CMemoryClipboard& CHeadlessDriver::GetClipboard()
{
    return m_clipboard;
}

} // namespace Platform::Headless
