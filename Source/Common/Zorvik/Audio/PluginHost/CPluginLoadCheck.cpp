/*
 * Decides whether a plug-in module may be loaded into this process by first loading it in a helper
 * process and remembering the verdict. CheckPluginLoad takes the process-wide check, chosen on
 * first use, and passes the request to Check, which answers from the stored verdicts when the
 * file's version is unchanged and otherwise runs the helper and stores the result. Two locks split
 * the shared state: g_checkLock guards the choice of check, m_lock the verdict map. Neither is
 * held while the helper runs, so one slow module does not block other callers.
 */
#include "Zorvik/Audio/PluginHost/CPluginLoadCheck.h"

#include "Zorvik/Audio/PluginHost/PluginCheckProcess.h"
#include "Zorvik/System/CModuleInfo.h"
#include "Zorvik/System/ErrorOutput.h"
#include "Zorvik/System/ModuleAndUserFolders.h"
#include "Zorvik/System/PathFunctions.h"

#include "Platform/System/FileSystem.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

#include <unistd.h>

namespace Zorvik::Audio::PluginHost {

namespace {

constexpr const char kGood[] = "good";
constexpr const char kBad[] = "bad";
constexpr const char kVerdictFileName[] = "PluginLoadChecks.txt";

// Fields of the verdict file are separated by tabs, one verdict a line.
bool IsStorable(const std::string& text)
{
    return text.find_first_of("\t\n\r") == std::string::npos;
}

std::string MakeStorable(std::string text)
{
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

// Keeps empty fields, the last one included, because a good verdict ends in an empty reason: six
// tabs give seven fields.
std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

// Takes the whole text or fails: "12" gives 12, while "12x", " 12" and an empty text are refused.
bool ParseNumber(const std::string& text, std::int64_t& number)
{
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && last == end;
}

constexpr const char kStarted[] = "started\n";

// The helper's answer after its start: "ok", or why it refused the module.
std::string ReadAnswerLine(const std::string& answer)
{
    // sizeof counts the closing null, so 8 characters are skipped: "started", a newline and "ok"
    // leave "ok". The caller must have checked for that start, since substr throws on a text
    // shorter than it.
    const std::string after = answer.substr(sizeof kStarted - 1);
    return after.substr(0, after.find('\n'));
}

} // namespace

CPluginLoadCheck::CPluginLoadCheck(std::string helper, std::string verdictFile, std::chrono::milliseconds timeLimit)
    : m_helper(std::move(helper)), m_verdictFile(std::move(verdictFile)), m_timeLimit(timeLimit)
{
}

std::string CPluginLoadCheck::GetNoAnswerReason(std::chrono::milliseconds timeLimit)
{
    char seconds[32];
    // The digits are written in their shortest form and without a closing null, so the string is
    // cut at end: 10000 ms gives "10", 2500 ms gives "2.5".
    const auto [end, error] = std::to_chars(seconds, seconds + sizeof seconds, static_cast<double>(timeLimit.count()) / 1000.0);
    return "no answer while loading (" + std::string(seconds, error == std::errc() ? end : seconds) + " s)";
}

std::string CPluginLoadCheck::FindHelper(const std::string& moduleFile, std::vector<std::string>& places)
{
    places.clear();
    // A relative place would be taken from whatever the host's current folder is.
    if (!System::IsAbsolutePath(moduleFile.c_str()))
        return {};
    const std::unique_ptr<char[]> folder(System::GetFolderPath(moduleFile.c_str()));
    const std::unique_ptr<char[]> name(System::GetFileNameWithoutExtension(moduleFile.c_str()));
    places = {std::string(folder.get()) + name.get() + " data/" + HelperName, std::string(folder.get()) + HelperName};
    for (const std::string& place : places)
        if (::access(place.c_str(), X_OK) == 0 && !Platform::IsDirectory(place.c_str()))
            return place;
    return {};
}

bool CPluginLoadCheck::Check(const CPluginLoadRequest& request, std::string& reason, bool* helperStarted)
{
    CVerdict verdict;
    // Without a version a stored verdict could not be matched nor a new one kept, so the module
    // passes before the helper or the map is touched.
    if (!Platform::GetFileVersion(request.file.c_str(), verdict.version))
        return true;
    // The version is not part of the key, so a changed module's new verdict replaces the old one
    // instead of piling up beside it.
    const Key key(request.format, request.plugin, request.path);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_read)
            ReadVerdicts();
        const auto found = m_verdicts.find(key);
        if (found != m_verdicts.end() && found->second.version == verdict.version) {
            reason = found->second.reason;
            return found->second.good;
        }
    }
    // Not under the lock: a module may take the whole time limit.
    if (!TryInChild(request, verdict)) {
        if (helperStarted != nullptr)
            *helperStarted = false;
        return true;
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        KeepVerdict(key, verdict);
    }
    reason = verdict.reason;
    return verdict.good;
}

bool CPluginLoadCheck::TryInChild(const CPluginLoadRequest& request, CVerdict& verdict) const
{
    const CPluginCheckOutcome outcome =
        RunPluginCheckProcess(m_helper, {request.format, request.path, request.plugin}, HelperStartLimit, m_timeLimit);
    // A helper that did not get as far as its start (a broken installation) says nothing of the
    // module, and its failure is not kept.
    if (outcome.end == CPluginCheckOutcome::EEnd::NotStarted || outcome.answer.rfind(kStarted, 0) != 0)
        return false;
    if (outcome.end == CPluginCheckOutcome::EEnd::TimedOut) {
        verdict.reason = GetNoAnswerReason(m_timeLimit);
    } else if (outcome.end == CPluginCheckOutcome::EEnd::Signalled) {
        verdict.reason = "crashed while loading (signal " + std::to_string(outcome.code) + ")";
    } else {
        const std::string answer = ReadAnswerLine(outcome.answer);
        // An "ok" counts only with exit code 0 or UnknownStatus; a helper that answers and then
        // ends with another code leaves the module bad.
        verdict.good = answer == "ok" && (outcome.code == 0 || outcome.code == CPluginCheckOutcome::UnknownStatus);
        // With nothing said after the start, the exit code is the reason, e.g. "exit code 3".
        if (!verdict.good)
            verdict.reason = answer.empty() ? "exit code " + std::to_string(outcome.code) : MakeStorable(answer);
    }
    return true;
}

// Lines: verdict, format, plug-in, size, modification time (ns), path, reason.
void CPluginLoadCheck::ReadVerdicts()
{
    // Set before the reading, so a missing file counts as an empty one and Check does not try it
    // again.
    m_read = true;
    std::ifstream file(m_verdictFile);
    std::string line;
    while (std::getline(file, line)) {
        const std::vector<std::string> fields = SplitFields(line);
        CVerdict verdict;
        if (fields.size() != 7 || (fields[0] != kGood && fields[0] != kBad)
            || !ParseNumber(fields[3], verdict.version.size) || !ParseNumber(fields[4], verdict.version.modified))
            continue;
        verdict.good = fields[0] == kGood;
        verdict.reason = fields[6];
        // A later line for the same key wins, and so does the file over the map when KeepVerdict
        // reads again; entries missing from the file stay in the map.
        m_verdicts[Key(fields[1], fields[2], fields[5])] = verdict;
    }
}

void CPluginLoadCheck::KeepVerdict(const Key& key, const CVerdict& verdict)
{
    // A key with a separator in it would break the line format, so its verdict is not kept even in
    // memory and the module is tried again at the next check.
    const auto& [format, plugin, path] = key;
    if (!IsStorable(format) || !IsStorable(plugin) || !IsStorable(path))
        return;
    // Other processes may have added theirs since the file was read.
    ReadVerdicts();
    // Stored after the reading, so that the fresh verdict replaces the one the file still holds
    // for this key.
    m_verdicts[key] = verdict;
    std::ostringstream text;
    for (const auto& [itemKey, item] : m_verdicts) {
        text << (item.good ? kGood : kBad) << '\t' << std::get<0>(itemKey) << '\t' << std::get<1>(itemKey) << '\t'
             << item.version.size << '\t' << item.version.modified << '\t' << std::get<2>(itemKey) << '\t'
             << item.reason << '\n';
    }
    const std::string written = text.str();
    Platform::ReplaceFileBy(m_verdictFile.c_str(), "PluginLoadChecks", [&written](const char* temporary) {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << written;
        // Closed before the test, so that an error in writing out the buffer also counts as a
        // failure.
        file.close();
        return !file.fail();
    });
}

namespace {

std::mutex g_checkLock;
// Kept apart from g_check, because null is a valid choice and must not start the search for the
// helper again.
bool g_checkChosen = false;
std::shared_ptr<CPluginLoadCheck> g_check;
// Where the default check looked for its helper and found none; empty otherwise.
std::string g_helperPlaces;
// Whether an unchecked load was told since the check was chosen.
bool g_uncheckedTold = false;

std::shared_ptr<CPluginLoadCheck> MakeDefaultCheck()
{
    const System::CModuleInfo module(System::CModuleInfo::ThisModule);
    std::vector<std::string> places;
    const std::string helper = CPluginLoadCheck::FindHelper(module.GetFilePath(), places);
    if (helper.empty()) {
        for (const std::string& place : places)
            g_helperPlaces += (g_helperPlaces.empty() ? "" : " or ") + place;
        return nullptr;
    }
    char* text = nullptr;
    System::GetAppDataModuleFolder(nullptr, text);
    const std::unique_ptr<char[]> configFolder(text);
    if (configFolder == nullptr)
        return nullptr;
    return std::make_shared<CPluginLoadCheck>(helper, std::string(configFolder.get()) + "/" + kVerdictFileName);
}

// Under g_checkLock.
std::shared_ptr<CPluginLoadCheck> ChooseCheck()
{
    if (!g_checkChosen) {
        g_check = MakeDefaultCheck();
        g_checkChosen = true;
    }
    return g_check;
}

// Once per choice of check: a module that crashes while loading now takes the host with it.
void TellUncheckedLoad(const std::string& module, const std::string& why)
{
    {
        // The flag is tested and set under one lock, so of several threads a single one writes the
        // line, and it does so outside the lock.
        std::lock_guard<std::mutex> lock(g_checkLock);
        if (g_uncheckedTold)
            return;
        g_uncheckedTold = true;
    }
    const std::string line = "Plug-in load check: " + why + ", so " + module
        + " and the modules after it load unchecked; one that crashes while loading takes the host down with it.";
    System::WriteErrorLine(line.c_str());
}

} // namespace

// A null check counts as chosen too, so the default is not made later. Loads already running keep
// the old check alive through their own shared pointer.
void SetPluginLoadCheck(std::shared_ptr<CPluginLoadCheck> check)
{
    std::lock_guard<std::mutex> lock(g_checkLock);
    g_check = std::move(check);
    g_checkChosen = true;
    g_helperPlaces.clear();
    g_uncheckedTold = false;
}

std::shared_ptr<CPluginLoadCheck> GetPluginLoadCheck()
{
    std::lock_guard<std::mutex> lock(g_checkLock);
    return ChooseCheck();
}

bool CheckPluginLoad(const CPluginLoadRequest& request, std::string& reason)
{
    std::string helperPlaces;
    std::shared_ptr<CPluginLoadCheck> check;
    {
        // Both are copied under one lock, so the places told belong to the check taken. The lock
        // must be released before TellUncheckedLoad, which takes it again.
        std::lock_guard<std::mutex> lock(g_checkLock);
        check = ChooseCheck();
        helperPlaces = g_helperPlaces;
    }
    if (check == nullptr) {
        TellUncheckedLoad(request.path, helperPlaces.empty() ? std::string("no check is in use")
                                                            : "no " + std::string(CPluginLoadCheck::HelperName)
                                                                  + " at " + helperPlaces);
        return true;
    }
    bool helperStarted = true;
    const bool passed = check->Check(request, reason, &helperStarted);
    if (!helperStarted)
        TellUncheckedLoad(request.path, check->GetHelper() + " did not start");
    return passed;
}

} // namespace Zorvik::Audio::PluginHost
