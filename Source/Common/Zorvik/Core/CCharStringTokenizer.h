#pragma once

#include "Zorvik/Core/CCharString.h"

namespace Zorvik::Core {

// Walks the items of a string delimited by one separator character, in both directions.
// The tokenizer is itself the current item. Adjacent separators, and a separator at either
// end, give empty items. A walk starts with First or Last; changing direction continues from
// the current item. The source is not owned and must outlive the tokenizer.
class CCharStringTokenizer : public CCharString {
public:
    CCharStringTokenizer(const CCharString& source, char separator);

    void First();
    void Next();
    void Last();
    void Previous();
    void MoveToEnd();
    bool IsAtEnd() const { return m_atEnd; }

private:
    void StepForward();
    void StepBackward();
    void SetToken(int first, int last);

    const CCharString* m_source;
    char m_separator;
    int m_position = 0;
    int m_direction = 0;
    bool m_atEnd = false;
};

} // namespace Zorvik::Core
