#pragma once

#include <cstddef>

namespace Zorvik::Runtime {
class IDynamicObject;
}

namespace Zorvik::AppEngineAngelScript {

// The kind of a script proxy, stored in every proxy: which interface its model object answers
// and which script type of the namespace "Zv" the scripts see.
enum ProxyKind : int {
    kObjectProxy = 0,
    kParamProxy = 1,
    kConstParamProxy = 2,
    kStringProxy = 3,
    kConstStringProxy = 4,
    kCurveProxy = 5,
    kConstCurveProxy = 6,
    kSurfaceProxy = 7,
    kConstSurfaceProxy = 8,
    kPropertyProxy = 9,
    kConstPropertyProxy = 10,
    kActionProxy = 11,
    kCollectionProxy = 12,
    kEventProxy = 13,
};

// The first interface the object answers, writable before read-only for each value kind;
// kObjectProxy for a null object or one that answers none.
int GetProxyKind(Runtime::IDynamicObject* object);
// "Param", "ConstParam", ... "Event"; "Object" for any other value.
const char* GetProxyTypeName(int kind);
// The size of the kind's proxy class: where the first child handle lies in a block.
std::size_t GetProxySize(int kind);

} // namespace Zorvik::AppEngineAngelScript
