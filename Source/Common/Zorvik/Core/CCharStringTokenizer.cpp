/*
 * Splits the source into items on demand, copying each one into the tokenizer's own text.
 * m_position holds the boundary last reached: the separator after the item when walking forward,
 * the one before it when walking backward, with -1 and the source length as outer boundaries.
 * First and Last set it up, and the two step methods move it.
 */
#include "Zorvik/Core/CCharStringTokenizer.h"

namespace Zorvik::Core {

CCharStringTokenizer::CCharStringTokenizer(const CCharString& source, char separator)
    : m_source(&source), m_separator(separator)
{
}

void CCharStringTokenizer::First()
{
    if (m_source->GetLength() == 0) {
        MoveToEnd();
        return;
    }
    m_direction = 1;
    m_position = 0;
    m_atEnd = false;
    Clear(false);
    // A leading separator: the first item is the empty text before it.
    if (m_source->GetString()[0] == m_separator)
        return;
    // The virtual separator before the text: for "a,b" the first step finds 1 and takes 0..0, the
    // next takes 2..2.
    m_position = -1;
    StepForward();
}

void CCharStringTokenizer::Next()
{
    if (m_direction < 0) {
        // Re-read the current item from its left separator before moving on.
        m_direction = 1;
        StepForward();
    }
    StepForward();
}

void CCharStringTokenizer::Last()
{
    const int length = m_source->GetLength();
    if (length == 0) {
        MoveToEnd();
        return;
    }
    m_direction = -1;
    m_position = length;
    m_atEnd = false;
    Clear(false);
    StepBackward();
}

void CCharStringTokenizer::Previous()
{
    // m_position lies right of the current item, so the first step only crosses that item again
    // and the second reaches its predecessor.
    if (m_direction > 0) {
        m_direction = -1;
        StepBackward();
    }
    StepBackward();
}

void CCharStringTokenizer::MoveToEnd()
{
    m_direction = 0;
    Clear(false);
    m_atEnd = true;
    m_position = m_source->GetLength() + 1;
}

void CCharStringTokenizer::StepForward()
{
    const int length = m_source->GetLength();
    const int from = m_position;
    if (from >= length) {
        MoveToEnd();
        return;
    }
    int to = m_source->Find(m_separator, from + 1);
    if (to < 0 || to > length)
        to = length;
    m_position = to;
    SetToken(from + 1, to - 1);
}

void CCharStringTokenizer::StepBackward()
{
    const int length = m_source->GetLength();
    // The source may have shrunk since the last move: never look past its end.
    const int from = m_position > length ? length : m_position;
    if (from < 0) {
        MoveToEnd();
        return;
    }
    // ReverseFind takes a negative start as the whole text, so 0 is handled apart.
    const int to = from == 0 ? -1 : m_source->ReverseFind(m_separator, from - 1);
    m_position = to;
    SetToken(to + 1, from - 1);
}

void CCharStringTokenizer::SetToken(int first, int last)
{
    // An empty item at the front arrives as 0..-1, which AssignSubString would read as the whole
    // source.
    if (last < first)
        Clear(false);
    else
        AssignSubString(*m_source, first, last, false);
}

} // namespace Zorvik::Core
