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

    // Whether a name that begins with prefix + "." can be held: false only when no pattern is
    // held and no name was added under the prefix. Exposure asks it once per object, to reject
    // every sub-object name of an object the skin names only whole without testing each.
    bool MayHoldNamesUnder(const char* prefix) const;

    // Forgets every name and pattern.
    void Clear();

private:
    void AddOne(const Core::CCharString& text);

    boost::unordered_set<Core::CCharString, CoreUtilities::CCharStringHash, CoreUtilities::CCharStringEquals> m_names;
    std::set<Core::CCharString> m_patterns;
    // Every exact name that some added name continued with a '.'.
    boost::unordered_set<Core::CCharString, CoreUtilities::CCharStringHash, CoreUtilities::CCharStringEquals> m_parents;
};

} // namespace Zorvik::AppEngine
