#pragma once

// Converters over the entries of maps and other pair containers.
namespace Zorvik::Containers {

// The key of a map entry.
struct CFirstAdapt {
    template <class TPair>
    static auto& Convert(TPair& entry) { return entry.first; }
};

// The mapped value of a map entry.
struct CSecondAdapt {
    template <class TPair>
    static auto& Convert(TPair& entry) { return entry.second; }
};

// A copy of the first member of a pair.
template <class V>
struct TStdPairFirstValueAccess {
    template <class TPair>
    static V Convert(const TPair& entry) { return entry.first; }
};

} // namespace Zorvik::Containers
