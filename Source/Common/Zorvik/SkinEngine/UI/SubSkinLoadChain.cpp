#include "Zorvik/SkinEngine/UI/SubSkinLoadChain.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Zorvik::AppEngine {

namespace {

struct CChain {
    std::vector<std::string> files;
    int depth = 0;
};

// Loads run on the thread of their skin; skins of other threads have chains of their own.
CChain& GetChain()
{
    thread_local CChain chain;
    return chain;
}

bool IsEmpty(const char* text) { return text == nullptr || text[0] == '\0'; }

bool Holds(const CChain& chain, const char* file)
{
    return std::find(chain.files.begin(), chain.files.end(), file) != chain.files.end();
}

} // namespace

CSubSkinLoadScope::CSubSkinLoadScope(const char* enclosingFile, const char* file)
{
    CChain& chain = GetChain();
    if (!IsEmpty(file) && (Holds(chain, file) || (!IsEmpty(enclosingFile) && std::string(enclosingFile) == file))) {
        m_refusal = kRecursive;
        return;
    }
    if (chain.depth >= kMaxDepth) {
        m_refusal = kTooDeep;
        return;
    }
    ++chain.depth;
    // The outermost skin is no sub-skin: its file joins the chain with its first sub-skin.
    for (const char* entry : {enclosingFile, file}) {
        if (!IsEmpty(entry) && !Holds(chain, entry)) {
            chain.files.emplace_back(entry);
            ++m_pushed;
        }
    }
}

CSubSkinLoadScope::~CSubSkinLoadScope()
{
    if (m_refusal != kEntered)
        return;
    CChain& chain = GetChain();
    --chain.depth;
    chain.files.resize(chain.files.size() - m_pushed);
}

} // namespace Zorvik::AppEngine
