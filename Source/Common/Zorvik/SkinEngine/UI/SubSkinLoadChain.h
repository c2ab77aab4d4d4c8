#pragma once

#include <cstddef>

namespace Zorvik::AppEngine {

// The skin files whose sub-skins are being pre-parsed or loaded on this thread, outermost first.
// A sub-skin may name its own file or an enclosing one, directly or through other files, and
// would load itself without end: a scope refuses a file that is already on the chain, and any
// sub-skin nested deeper than kMaxDepth. Files are compared as given: pass normalised absolute
// paths.
class CSubSkinLoadScope {
public:
    static constexpr int kMaxDepth = 16;
    enum ERefusal { kEntered, kRecursive, kTooDeep };

    // Enters with the file of the skin that holds the sub-skin and the sub-skin's file; either
    // may be empty (skin text has no file). Nothing is entered when refused.
    CSubSkinLoadScope(const char* enclosingFile, const char* file);
    CSubSkinLoadScope(const CSubSkinLoadScope&) = delete;
    CSubSkinLoadScope& operator=(const CSubSkinLoadScope&) = delete;
    ~CSubSkinLoadScope();

    ERefusal GetRefusal() const { return m_refusal; }
    bool IsEntered() const { return m_refusal == kEntered; }

private:
    ERefusal m_refusal = kEntered;
    std::size_t m_pushed = 0;
};

} // namespace Zorvik::AppEngine
