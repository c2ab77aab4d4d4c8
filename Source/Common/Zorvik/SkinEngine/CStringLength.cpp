/*
 * Measures the object's current text at each call, keeping no length of its own.
 */
#include "Zorvik/SkinEngine/CStringLength.h"

#include "Zorvik/CoreUtilities/TextFunctions.h"

namespace Zorvik::AppEngine {

int CStringLength::GetLength() const
{
    return m_text != nullptr ? CoreUtilities::StrLength(m_text->GetValue()) : 0;
}

} // namespace Zorvik::AppEngine
