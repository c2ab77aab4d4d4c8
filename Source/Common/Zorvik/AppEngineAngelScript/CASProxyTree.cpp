/*
 * Holds proxies and their memory under one count and takes them down in order: disconnect,
 * destroy, free.
 */
#include "Zorvik/AppEngineAngelScript/CASProxyTree.h"

#include "Zorvik/AppEngineAngelScript/CASProxyBase.h"

#include <cstdlib>

namespace Zorvik::AppEngineAngelScript {

CASProxyTree::CASProxyTree(int blockReserve)
{
    ResetBlocks(blockReserve);
}

void CASProxyTree::Release()
{
    if (--m_refCount == 0)
        delete this;
}

CASProxyTree::~CASProxyTree()
{
    DisconnectAll();
    for (CASProxyBase*& proxy : m_proxies)
    {
        // Only the destructor runs here, since the proxy lies inside a block that ResetBlocks
        // frees afterwards.
        proxy->~CASProxyBase();
        proxy = nullptr;
    }
    m_proxies.clear();
    ResetBlocks(0);
}

void CASProxyTree::DisconnectAll()
{
    // By index: a proxy's Disconnect may release an element tree, never this one's list.
    for (std::size_t i = 0; i < m_proxies.size(); ++i)
        m_proxies[i]->Disconnect();
}

void* CASProxyTree::AllocateBlock(std::size_t size)
{
    // A size of zero still asks for one byte, so null can only mean that the allocation failed.
    return std::calloc(1, size > 0 ? size : 1);
}

void CASProxyTree::AddBlock(void* block)
{
    if (block != nullptr)
        m_blocks.push_back(block);
}

void CASProxyTree::ResetBlocks(int blockReserve)
{
    for (void* block : m_blocks)
        std::free(block);
    // The freed pointers must go, or the next reset would free them again.
    m_blocks.clear();
    if (blockReserve > 0)
        m_blocks.reserve(static_cast<std::size_t>(blockReserve));
}

} // namespace Zorvik::AppEngineAngelScript
