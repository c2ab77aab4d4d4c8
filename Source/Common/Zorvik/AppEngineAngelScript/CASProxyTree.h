#pragma once

#include <cstddef>
#include <vector>

namespace Zorvik::AppEngineAngelScript {

class CASProxyBase;

// The owner of the proxies and memory blocks of one tree of model objects: the whole skin
// model, or one element of a collection. All its proxies share its one reference count, so a
// script handle to any of them keeps the whole tree alive; the last Release disconnects every
// proxy before the first is destroyed (a collection's Disconnect releases its element trees,
// which may go with it), then frees the blocks and the tree. Used on the scripts' thread only.
class CASProxyTree {
public:
    // The reserve is a capacity hint for the blocks. The creator holds the first reference.
    explicit CASProxyTree(int blockReserve);
    CASProxyTree(const CASProxyTree&) = delete;
    CASProxyTree& operator=(const CASProxyTree&) = delete;

    void AddRef() { ++m_refCount; }
    void Release();
    int GetRefCount() const { return m_refCount; }

    // Every proxy, in creation order; the tree, its proxies and blocks stay.
    void DisconnectAll();

    // A zero-filled block of the size, aligned for any proxy, to hand to AddBlock.
    static void* AllocateBlock(std::size_t size);
    // Takes a block from AllocateBlock over; it is freed with the tree or by ResetBlocks.
    void AddBlock(void* block);
    // Frees every block and reserves room for that many; the proxy list stays.
    void ResetBlocks(int blockReserve);

    void SetRoot(CASProxyBase* root) { m_root = root; }
    CASProxyBase* GetRoot() const { return m_root; }
    void SetValid() { m_valid = true; }
    bool IsValid() const { return m_valid; }

private:
    friend class CASProxyBase;
    ~CASProxyTree();

    void AddProxy(CASProxyBase* proxy) { m_proxies.push_back(proxy); }

    std::vector<CASProxyBase*> m_proxies;
    int m_refCount = 1;
    std::vector<void*> m_blocks;
    CASProxyBase* m_root = nullptr;
    bool m_valid = false;
};

} // namespace Zorvik::AppEngineAngelScript
