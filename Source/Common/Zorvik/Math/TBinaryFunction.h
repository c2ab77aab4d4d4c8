/*
 * Wraps plain two-argument library functions in small polymorphic objects. The function pointer is
 * a template argument and selects two things at once: the code that Evaluate runs and, through the
 * GUID specializations, the identity that storage sees. The objects hold no data, so one shared
 * instance per function is enough for evaluation, and a clone is simply another new object.
 */
#pragma once

#include "Zorvik/Math/FunctionsLibrary.h"
#include "Zorvik/Math/IBinaryFunction.h"

namespace Zorvik::Math {

// The class GUID of each two-argument library function's object; stored surfaces carry it.
template <double (*F)(double, double)>
inline constexpr const char* BinaryFunctionClassGUID = nullptr;
// A GUID already in stored data must keep its function: changing it leaves old data without a
// class, and giving it to another function makes old data load as the wrong surface.
template <>
inline constexpr const char* BinaryFunctionClassGUID<&FunctionsLibrary::And> = "{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}";
template <>
inline constexpr const char* BinaryFunctionClassGUID<&FunctionsLibrary::Average> = "{9038848C-7E52-4f6e-AE4A-ED90434DA85A}";
template <>
inline constexpr const char* BinaryFunctionClassGUID<&FunctionsLibrary::Difference> = "{B32E9916-D75D-4a9f-B240-C07B49A87E16}";
template <>
inline constexpr const char* BinaryFunctionClassGUID<&FunctionsLibrary::Distance> = "{9704DD1D-629D-45ea-AB62-D54657D47EC9}";
template <>
inline constexpr const char* BinaryFunctionClassGUID<&FunctionsLibrary::Division> = "{B5669294-5F80-4c67-B405-5D4B61363532}";
// Two NaN operands, or just one, count as equal and give 1, unlike the == operator of C++;
// NotEqual is 1 minus this and gives 0 for them.
template <>
inline constexpr const char* BinaryFunctionClassGUID<&FunctionsLibrary::Equality> = "{63B8D979-D152-438a-87B6-B48231AA2B6E}";
template <>
inline constexpr const char* BinaryFunctionClassGUID<&FunctionsLibrary::GreaterThan> = "{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}";
template <>
inline constexpr const char* BinaryFunctionClassGUID<&FunctionsLibrary::GreaterThanEqual> = "{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}";
template <>
inline constexpr const char* BinaryFunctionClassGUID<&FunctionsLibrary::LowerThan> = "{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}";
template <>
inline constexpr const char* BinaryFunctionClassGUID<&FunctionsLibrary::LowerThanEqual> = "{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}";
// A NaN makes the comparison false, so the second operand is returned: Max(NaN, 1) is 1, but
// Max(1, NaN) is NaN. Min behaves the same way.
template <>
inline constexpr const char* BinaryFunctionClassGUID<&FunctionsLibrary::Max> = "{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}";
template <>
inline constexpr const char* BinaryFunctionClassGUID<&FunctionsLibrary::Min> = "{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}";
// The length of the vector (x, y), so (3, 4) gives 5; the remainder is Modulo, which keeps the
// sign of x, so (-7, 3) gives -1.
template <>
inline constexpr const char* BinaryFunctionClassGUID<&FunctionsLibrary::Module> = "{5300A115-1DD0-4694-B21A-6D6E1232AF8A}";
template <>
inline constexpr const char* BinaryFunctionClassGUID<&FunctionsLibrary::Modulo> = "{531FD5C1-F795-41af-8E20-BB3B4C1DAEA4}";
template <>
inline constexpr const char* BinaryFunctionClassGUID<&FunctionsLibrary::NotEqual> = "{BA4B3571-18B4-41af-90BE-C43889CFB186}";
template <>
inline constexpr const char* BinaryFunctionClassGUID<&FunctionsLibrary::Or> = "{31547569-62DE-4f2d-817B-E272ACD7E188}";
template <>
inline constexpr const char* BinaryFunctionClassGUID<&FunctionsLibrary::Power> = "{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}";
template <>
inline constexpr const char* BinaryFunctionClassGUID<&FunctionsLibrary::Product> = "{6CD1764A-CCA1-4872-B522-E5D286388A08}";
template <>
inline constexpr const char* BinaryFunctionClassGUID<&FunctionsLibrary::Sum> = "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}";
template <>
inline constexpr const char* BinaryFunctionClassGUID<&FunctionsLibrary::X> = "{665E9CCB-3130-40d1-A010-CF45501EF826}";
template <>
inline constexpr const char* BinaryFunctionClassGUID<&FunctionsLibrary::Y> = "{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}";

// A plain two-argument library function as a stateless IBinaryFunction object. Stored as its
// class GUID alone.
template <double (*F)(double, double)>
class TBinaryFunction : public IBinaryFunction {
public:
    static constexpr const char* ClassGUID = BinaryFunctionClassGUID<F>;
    // The primary template holds null, so a function without a specialization stops the build.
    static_assert(ClassGUID != nullptr, "every class has its GUID");

    // The process-wide shared instance: evaluate it freely, never delete it, clone it to own one.
    static IBinaryFunction* GetInstance()
    {
        // Created at the first call; C++ runs this initialisation once even when several threads
        // arrive together.
        static TBinaryFunction instance;
        return &instance;
    }

    double Evaluate(double x, double y) const override { return F(x, y); }
    IBinaryFunction* Clone() const override { return new TBinaryFunction; }
    const char* GetTypeGUID() const override { return ClassGUID; }
    bool SerializeTo(Serialization::IWriteDataStream&) const override { return true; }
    // Succeeds without touching the stream, since choosing the class has already restored
    // everything.
    bool DeSerializeFrom(const Serialization::IReadDataStream&) override { return true; }
};

} // namespace Zorvik::Math
