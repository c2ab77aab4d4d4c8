#pragma once

// The GUID texts that name classes and interfaces in stored data, and the display names of
// run-time type records. A class declares `static constexpr char ClassGUID[]`, an interface
// `static constexpr char InterfaceGUID[]` (and `TypeName[]` when it has a type record); types
// that cannot carry members (value types, templates instances named by their owner)
// specialise the traits instead. Every user (registration, factory, serializer) reads the
// same constant, so what is written and what the registry expects cannot differ.

namespace Zorvik::Runtime {

template <class T>
struct TClassGUID {
    static constexpr const char* Value = T::ClassGUID;
};

template <class I>
struct TInterfaceGUID {
    static constexpr const char* Value = I::InterfaceGUID;
};

template <class T>
struct TTypeName {
    static constexpr const char* Value = T::TypeName;
};

// Value types serve as their own interface: class GUID and interface GUID are one text.
template <class T>
struct TValueTypeGUID;

template <>
struct TValueTypeGUID<char> {
    static constexpr const char* Value = "{48317915-FFB3-43b3-BE98-21A9441D79C3}";
};

template <>
struct TValueTypeGUID<float> {
    static constexpr const char* Value = "{D7393EC0-18C1-4733-B0B0-26C5E5CBFBE9}";
};

template <>
struct TValueTypeGUID<double> {
    static constexpr const char* Value = "{78341601-E4A6-4c98-88F4-79B2619C9AE1}";
};

template <> struct TClassGUID<char> : TValueTypeGUID<char> {};
template <> struct TClassGUID<float> : TValueTypeGUID<float> {};
template <> struct TClassGUID<double> : TValueTypeGUID<double> {};
template <> struct TInterfaceGUID<char> : TValueTypeGUID<char> {};
template <> struct TInterfaceGUID<float> : TValueTypeGUID<float> {};
template <> struct TInterfaceGUID<double> : TValueTypeGUID<double> {};

} // namespace Zorvik::Runtime

namespace Zorvik::Core {
class IEventProvider;
class IRefreshTime;
} // namespace Zorvik::Core

namespace Zorvik::Runtime {

template <>
struct TInterfaceGUID<Core::IEventProvider> {
    static constexpr const char* Value = "{BC06277B-720E-490E-A863-C52138618F0B}";
};

template <>
struct TTypeName<Core::IEventProvider> {
    static constexpr const char* Value = "IEventProvider";
};

template <>
struct TInterfaceGUID<Core::IRefreshTime> {
    static constexpr const char* Value = "{27D125AE-F5BF-49a3-BFC1-50C5E94910B9}";
};

} // namespace Zorvik::Runtime

namespace Zorvik::DataModel {
class IConstCollection;
class ICollection;
class IConstObjectsGroup;
class IObjectsGroup;
} // namespace Zorvik::DataModel

namespace Zorvik::Runtime {

// Records of the model's collection and group interfaces: object files and clipboard data
// carry the read-only group's GUID as the data type of a group.
#define ZORVIK_MODEL_TYPE_RECORD(Interface, GUID)                                                         \
    template <>                                                                                           \
    struct TInterfaceGUID<DataModel::Interface> {                                                         \
        static constexpr const char* Value = GUID;                                                        \
    };                                                                                                    \
    template <>                                                                                           \
    struct TTypeName<DataModel::Interface> {                                                              \
        static constexpr const char* Value = #Interface;                                                  \
    };

ZORVIK_MODEL_TYPE_RECORD(IConstCollection, "{678763D0-382C-4946-A1B9-5F13ACD72127}")
ZORVIK_MODEL_TYPE_RECORD(ICollection, "{933F7F5A-E9E7-41f1-BD26-D139A3175F33}")
ZORVIK_MODEL_TYPE_RECORD(IConstObjectsGroup, "{0779F8E6-34E0-4DA5-9307-ECC37BE0FA8A}")
ZORVIK_MODEL_TYPE_RECORD(IObjectsGroup, "{12663D68-42B5-49C5-B0FD-980E2E9CC844}")

#undef ZORVIK_MODEL_TYPE_RECORD

} // namespace Zorvik::Runtime
