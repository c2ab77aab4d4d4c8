/*
 * Names the reading and writing capture interface of each kind and ties a GUID and a readable name
 * to it at compile time. The two alias templates derive both interfaces from the info type alone,
 * with TCaptureKind supplying the value type. The records that follow are specializations of the
 * Runtime traits, so code that looks up the GUID or name of such an interface must include this
 * header first.
 */
#pragma once

#include "Zorvik/DataModel/CaptureKinds.h"
#include "Zorvik/DataModel/TIConstCaptureObject.h"
#include "Zorvik/Runtime/TypeIdentifiers.h"

// The capture interfaces of the five kinds, by the names their run-time type records carry.
namespace Zorvik::DataModel::Objects {

// The value type comes from the trait, so an info type can be used here only if TCaptureKind has a
// Value type for it.
template <class IInfo>
using TICaptureOf = TICaptureObject<typename TCaptureKind<IInfo>::Value, IInfo>;
template <class IInfo>
using TIConstCaptureOf = TIConstCaptureObject<typename TCaptureKind<IInfo>::Value, IInfo>;

using ICaptureParam = TICaptureOf<IConstParamInfo>;
using ICaptureString = TICaptureOf<IConstStringInfo>;
using ICaptureCurve = TICaptureOf<IConstCurveInfo>;
using ICaptureSurface = TICaptureOf<IConstSurfaceInfo>;
using ICaptureCustomProperty = TICaptureOf<IConstCustomPropertyInfo>;
using IConstCaptureParam = TIConstCaptureOf<IConstParamInfo>;
using IConstCaptureString = TIConstCaptureOf<IConstStringInfo>;
using IConstCaptureCurve = TIConstCaptureOf<IConstCurveInfo>;
using IConstCaptureSurface = TIConstCaptureOf<IConstSurfaceInfo>;
using IConstCaptureCustomProperty = TIConstCaptureOf<IConstCustomPropertyInfo>;

} // namespace Zorvik::DataModel::Objects

namespace Zorvik::Runtime {

// The # operator turns the alias as written into the type name: ICaptureParam gives
// "ICaptureParam", not the spelling of the template behind it. Renaming an alias therefore changes
// the run-time name too. The macro has to be expanded inside Zorvik::Runtime, where the traits are
// specialized and DataModel is found through the enclosing namespace.
#define ZORVIK_CAPTURE_TYPE_RECORD(Interface, GUID)                                                       \
    template <>                                                                                           \
    struct TInterfaceGUID<DataModel::Objects::Interface> {                                                \
        static constexpr const char* Value = GUID;                                                        \
    };                                                                                                    \
    template <>                                                                                           \
    struct TTypeName<DataModel::Objects::Interface> {                                                     \
        static constexpr const char* Value = #Interface;                                                  \
    };

// Aliases are not types of their own, so each record specializes the traits for the template
// instance behind the name. Two aliases of one instance would define the same specialization twice
// and fail to compile.
ZORVIK_CAPTURE_TYPE_RECORD(ICaptureParam, "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}")
ZORVIK_CAPTURE_TYPE_RECORD(ICaptureCurve, "{AED469E0-03FF-49c1-B1C6-EE8EFB1A691B}")
ZORVIK_CAPTURE_TYPE_RECORD(ICaptureSurface, "{98B642F9-935C-4f63-94FD-66A23E6E11B2}")
ZORVIK_CAPTURE_TYPE_RECORD(ICaptureString, "{1D41C51D-D802-4836-BFC9-14D33EDE6974}")
ZORVIK_CAPTURE_TYPE_RECORD(ICaptureCustomProperty, "{D6F430BF-27F2-4412-95D9-BFCACAB3FDDD}")
ZORVIK_CAPTURE_TYPE_RECORD(IConstCaptureParam, "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}")
ZORVIK_CAPTURE_TYPE_RECORD(IConstCaptureCurve, "{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}")
ZORVIK_CAPTURE_TYPE_RECORD(IConstCaptureSurface, "{72BCFC64-1048-4321-BA13-3A56808BD2F3}")
ZORVIK_CAPTURE_TYPE_RECORD(IConstCaptureString, "{30196F3F-B5D5-4571-930A-83D3F0E32D16}")
ZORVIK_CAPTURE_TYPE_RECORD(IConstCaptureCustomProperty, "{3DBC9638-F75F-40c4-866D-74377031ECC8}")

#undef ZORVIK_CAPTURE_TYPE_RECORD

} // namespace Zorvik::Runtime
