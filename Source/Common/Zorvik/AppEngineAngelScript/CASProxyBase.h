#pragma once

namespace Zorvik::AppEngineAngelScript {

class CASProxyTree;

// The script proxy of one model object. A proxy lives in place at the start of a block of its
// tree, followed by the handles of its children; the tree constructs, disconnects and destroys
// it and frees the memory. Model pointers are never owned: a proxy does not keep its object
// alive, its owner disconnects it when the object goes. This base stands for objects of no
// other kind and only carries children.
class CASProxyBase {
public:
    // Appends the proxy to the tree's list.
    explicit CASProxyBase(CASProxyTree* tree);
    CASProxyBase(const CASProxyBase&) = delete;
    CASProxyBase& operator=(const CASProxyBase&) = delete;

    // Forgets the model object; afterwards every script operation raises "Dead object access".
    virtual void Disconnect() {}
    // Destroys in place: the memory belongs to the tree.
    virtual ~CASProxyBase() = default;

    int GetKind() const { return m_kind; }
    CASProxyTree* GetTree() const { return m_tree; }

protected:
    int m_kind;

private:
    CASProxyTree* m_tree;
};

} // namespace Zorvik::AppEngineAngelScript
