/*
 * Keeps the dotted names and wildcard patterns it is given and tells whether a name is among them.
 * AddName breaks a name into its enclosing prefixes and passes each to AddOne, which files it as
 * an exact name or as a pattern. It also notes which exact prefixes were continued with a '.', and
 * MayHoldNamesUnder answers from that record and from the presence of patterns. EnumerateNames
 * hands everything to a visitor, with a leading prefix cut off or exchanged on request.
 */
#include "Zorvik/SkinEngine/CSkinModelExposure.h"

#include "Zorvik/CoreUtilities/HashCString.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"

#include <cstring>

namespace Zorvik::AppEngine {

using Core::CCharString;

CSkinModelExposure::CSkinModelExposure() : m_names(16), m_parents(16)
{
    m_names.max_load_factor(1.0f);
    m_parents.max_load_factor(1.0f);
}

void CSkinModelExposure::AddOne(const CCharString& text)
{
    // An empty prefix arises from a name such as ".a" or "[0]" and is dropped here.
    if (text.GetLength() == 0)
        return;
    if (CoreUtilities::HasWildcard(text.GetString()))
        m_patterns.insert(text);
    else
        m_names.insert(text);
}

void CSkinModelExposure::AddName(const char* name)
{
    if (name == nullptr)
        return;
    // Every prefix that ends before a '.': a.b.c gives a, a.b and a.b.c.
    CCharString running;
    for (const char* piece = name;;) {
        const char* dot = std::strchr(piece, '.');
        running.Append(piece, dot != nullptr ? static_cast<int>(dot - piece) : CoreUtilities::StrLength(piece));
        AddOne(running);
        if (dot == nullptr)
            break;
        // A wildcard prefix needs no entry: AddOne has just put it in m_patterns, and one held
        // pattern makes MayHoldNamesUnder answer true.
        if (!CoreUtilities::HasWildcard(running.GetString()))
            m_parents.insert(running);
        running.Append(".");
        piece = dot + 1;
    }
    // Every prefix that ends before a '[': coll[3].value gives coll.
    for (const char* bracket = std::strchr(name, '['); bracket != nullptr; bracket = std::strchr(bracket + 1, '[')) {
        // Each prefix is cut from the whole name, so a[1].b[2] gives a and then a[1].b.
        CCharString prefix;
        prefix.Append(name, static_cast<int>(bracket - name));
        AddOne(prefix);
    }
}

namespace {

// Looked up by the text itself: no copy is made for the question.
template <class Set> bool HoldsText(const Set& set, const char* text)
{
    // Must give the same value as the set's own hash for equal text, or the search looks in the
    // wrong bucket and misses held names.
    const auto hash = [](const char* key) { return static_cast<std::size_t>(CoreUtilities::HashText(key)); };
    const auto equals = [](const char* key, const CCharString& held) { return std::strcmp(key, held.GetString()) == 0; };
    return set.find(text, hash, equals) != set.end();
}

} // namespace

bool CSkinModelExposure::HasName(const char* name) const
{
    if (name == nullptr)
        return false;
    if (HoldsText(m_names, name))
        return true;
    for (const CCharString& pattern : m_patterns) {
        if (CoreUtilities::MatchWildcard(name, pattern.GetString(), true))
            return true;
    }
    return false;
}

bool CSkinModelExposure::MayHoldNamesUnder(const char* prefix) const
{
    // One pattern is enough for true whatever the prefix, because it is not tested against the
    // prefix here.
    return !m_patterns.empty() || (prefix != nullptr && HoldsText(m_parents, prefix));
}

void CSkinModelExposure::EnumerateNames(IVisitor& visitor, const char* prefix, const char* replacement) const
{
    CCharString start(prefix);
    // The '.' keeps prefix "ab" from matching "abc.x"; the name "ab" itself does not match either
    // and is passed on unchanged.
    if (start.GetLength() > 0)
        start.Append(".");
    const int length = start.GetLength();
    auto visit = [&](const CCharString& text) {
        if (length == 0 || std::strncmp(text.GetString(), start.GetString(), static_cast<std::size_t>(length)) != 0) {
            visitor.Execute(text.GetString());
        } else if (replacement == nullptr) {
            visitor.Execute(text.GetStringFrom(length));
        } else {
            // With prefix "a" and replacement "x", "a.b" becomes "x.b"; without a replacement it
            // becomes "b". The new text lives only until Execute returns.
            CCharString replaced(replacement);
            replaced.Append(".");
            replaced.Append(text.GetStringFrom(length));
            visitor.Execute(replaced.GetString());
        }
    };
    // The exact names come in no particular order. A visitor must not add names to this object,
    // since an insertion can rehash the set being walked.
    for (const CCharString& name : m_names)
        visit(name);
    for (const CCharString& pattern : m_patterns)
        visit(pattern);
}

void CSkinModelExposure::Clear()
{
    m_names.clear();
    m_patterns.clear();
    m_parents.clear();
}

} // namespace Zorvik::AppEngine
