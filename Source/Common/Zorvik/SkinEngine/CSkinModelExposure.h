#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/CoreUtilities/CCharStringHash.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"

#include <boost/unordered_set.hpp>

#include <set>

namespace Zorvik::AppEngine {

// Exact names in a hash set (one lookup per question), patterns in byte order, scanned only
// when the exact lookup fails.
class CSkinModelExposure : public ISkinModelExposure {
public:
    CSkinModelExposure();

    void AddName(const char* name) override;
    bool HasName(const char* name) const override;
    void EnumerateNames(IVisitor& visitor, const char* prefix, const char* replacement) const override;

    // Forgets every name and pattern.
    void Clear();

private:
    void AddOne(const Core::CCharString& text);

    boost::unordered_set<Core::CCharString, CoreUtilities::CCharStringHash, CoreUtilities::CCharStringEquals> m_names;
    std::set<Core::CCharString> m_patterns;
};

} // namespace Zorvik::AppEngine
