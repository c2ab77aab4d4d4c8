/*
 * Enters each new proxy in its tree's list, through which the tree later disconnects and destroys
 * it.
 */
#include "Zorvik/AppEngineAngelScript/CASProxyBase.h"

#include "Zorvik/AppEngineAngelScript/CASProxyTree.h"
#include "Zorvik/AppEngineAngelScript/ProxyKinds.h"

namespace Zorvik::AppEngineAngelScript {

CASProxyBase::CASProxyBase(CASProxyTree* tree) : m_kind(kObjectProxy), m_tree(tree)
{
    if (tree != nullptr)
        tree->AddProxy(this);
}

} // namespace Zorvik::AppEngineAngelScript
