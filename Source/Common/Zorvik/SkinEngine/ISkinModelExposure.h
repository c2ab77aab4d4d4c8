#pragma once

#include "Zorvik/Core/ICommand.h"

namespace Zorvik::AppEngine {

// The names a skin refers to: exact names and '*' patterns. Exposure builds an object (or a
// sub-object) only for a name the set accepts.
class ISkinModelExposure {
public:
    // Receives each name of EnumerateNames.
    using IVisitor = Core::TIArgCommand<const char*>;

    // Adds the name and its prefixes: a.b.c adds a, a.b and a.b.c; coll[3].value adds coll
    // and coll[3] too. A text holding '*' is a pattern.
    virtual void AddName(const char* name) = 0;
    // The exact name is held, or a pattern matches the whole name ('*' any run, letter case kept).
    virtual bool HasName(const char* name) const = 0;
    // Every name, then every pattern. Those that begin with prefix + "." are handed without it,
    // or with the replacement + "." in its place when a replacement is given.
    virtual void EnumerateNames(IVisitor& visitor, const char* prefix, const char* replacement) const = 0;
    virtual ~ISkinModelExposure() = default;
};

} // namespace Zorvik::AppEngine
