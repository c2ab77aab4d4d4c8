#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/RefCountItem.h"
#include "Zorvik/Core/TValueStorage.h"

#include <type_traits>
#include <utility>

namespace Zorvik::Audio::Plugin {

// How a value of type V travels as a shared item between threads: texts as a private
// CCharString, objects (V a constant reference) as an owned clone, each held by an item whose
// count changes atomically. Item is what the item hands out; Copy is a new value owned by
// whoever receives it (a character array, or a clone).
template <class V>
struct TMTRefCountItemKind {
    using Object = std::remove_cvref_t<V>;
    using Item = const Object*;
    using Copy = Object*;
    using SharedItem = Core::IRefCountItem<Item>;

    static SharedItem* MakeAdopted(Copy value) { return new Core::MTRefCountItem<Item>(value); }
    static Copy Clone(Item item) { return item->Clone(); }
    static V ValueOf(Item item) { return *item; }
    static void Delete(Copy value) { delete value; }
};

template <>
struct TMTRefCountItemKind<const char*> {
    using Item = const char*;
    using Copy = char*;
    using SharedItem = Core::IRefCountItem<Item>;

    static SharedItem* MakeCopied(const char* value)
    {
        return new Core::MTRefCountItem<Item, Core::CCharString>(value);
    }
    static SharedItem* MakeAdopted(char* value)
    {
        return new Core::MTRefCountItem<Item, Core::CCharString>(std::in_place, value, true);
    }
    static Copy Clone(Item item) { return Core::TValueStorage<const char*>::Duplicate(item); }
    static const char* ValueOf(Item item) { return item; }
    static void Delete(Copy value) { delete[] value; }
};

} // namespace Zorvik::Audio::Plugin
