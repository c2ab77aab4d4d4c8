#include "Zorvik/CoreUtilities/CLogChannel.h"

#include "Zorvik/CoreUtilities/CLogWriter.h"

#include <utility>

namespace Zorvik::CoreUtilities {

CLogChannel::CLogChannel(CSettings settings)
    : m_settings(std::move(settings)), m_ring(m_settings.ringCapacity), m_filePath(m_settings.filePath)
{
}

void CLogChannel::TakeRing()
{
    m_ring.TakeAll([this](int severity, unsigned level, const char* text, std::size_t length) {
        if (text == nullptr)
            m_entries.push_back(CEntry{EKind::kLeftOut, 0, 0, {}, length, true});
        else
            m_entries.push_back(CEntry{EKind::kMessage, severity, level, std::string(text, length), 0, true});
    });
}

void CLogChannel::Add(CEntry entry)
{
    // A closed channel's lock is never taken again: a fork's child may have it held by a thread it
    // does not have.
    if (m_closed.load(std::memory_order_acquire))
        return;
    {
        const std::lock_guard<std::mutex> guard(m_taking);
        if (m_closed.load(std::memory_order_relaxed))
            return;
        TakeRing();
        if (entry.kind == EKind::kClose)
            m_closed.store(true, std::memory_order_release);
        m_entries.push_back(std::move(entry));
        m_posted.store(true, std::memory_order_relaxed);
    }
    CLogWriter::Wake();
}

void CLogChannel::Post(int severity, unsigned level, const char* text)
{
    Add(CEntry{EKind::kMessage, severity, level, text != nullptr ? text : "", 0, false});
}

void CLogChannel::PostEmpty()
{
    Add(CEntry{EKind::kEmpty, 0, 0, {}, 0, false});
}

void CLogChannel::PostSubject(const std::string& subject)
{
    Add(CEntry{EKind::kSubject, 0, 0, subject, 0, false});
}

void CLogChannel::Close()
{
    Add(CEntry{EKind::kClose, 0, 0, {}, 0, false});
}

void CLogChannel::TakeEntries(std::vector<CEntry>& entries)
{
    const std::lock_guard<std::mutex> guard(m_taking);
    TakeRing();
    m_posted.store(false, std::memory_order_relaxed);
    entries.swap(m_entries);
    m_entries.clear();
}

void CLogChannel::HoldForFork()
{
    m_taking.lock();
    m_pathLock.lock();
}

void CLogChannel::LetGoAfterFork(bool child)
{
    if (child)
        m_closed.store(true, std::memory_order_release);
    m_pathLock.unlock();
    m_taking.unlock();
}

bool CLogChannel::TryCopyFilePath(std::string& path) const
{
    const std::unique_lock<std::mutex> guard(m_pathLock, std::try_to_lock);
    if (!guard.owns_lock())
        return false;
    if (path != m_filePath)
        path = m_filePath;
    return true;
}

void CLogChannel::SetFilePath(const std::string& path)
{
    const std::lock_guard<std::mutex> guard(m_pathLock);
    m_filePath = path;
}

} // namespace Zorvik::CoreUtilities
