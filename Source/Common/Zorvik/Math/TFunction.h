/*
 * Gives one-argument library functions the IFunction interface, so that they can be evaluated,
 * cloned and stored like other curves. The template argument fixes the function at compile time,
 * and the same argument looks up the class GUID, so the object itself needs no members. Code that
 * only evaluates can use the shared instance, while code that takes ownership needs a clone.
 */
#pragma once

#include "Zorvik/Math/FunctionsLibrary.h"
#include "Zorvik/Math/IFunction.h"

namespace Zorvik::Math {

// The class GUID of each library function's object; stored curves carry it.
template <double (*F)(double)>
inline constexpr const char* FunctionClassGUID = nullptr;
// These specializations must stay ahead of any use of the matching TFunction, since the class
// reads its GUID from here. Two functions must not share a GUID, or stored curves could not tell
// them apart.
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::Abs> = "{7D162F87-5903-4052-9DE6-1A40211A5812}";
// Works by truncating toward zero and correcting: 1.5 becomes 1 and then 2, while -1.5 becomes -1
// and stays. Floor corrects on the negative side instead, taking -1.5 to -2.
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::Ceil> = "{BC7532AE-67AC-4498-9173-B49FBADBBCD8}";
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::Cos> = "{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}";
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::Cosh> = "{83C7C189-D7BB-4b92-899F-892D82545E44}";
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::Exp> = "{40211AEA-B310-4254-BE94-B7E5B99CE707}";
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::Floor> = "{D40F8690-718C-4618-8C0F-0557C0DE4093}";
// Decibels to an amplitude factor, ten to the power x / 20: 20 gives 10 and 0 gives 1. TodB is the
// inverse, and takes 0 to minus infinity.
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::FromdB> = "{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}";
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::Identity> = "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}";
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::Log> = "{7367BBAB-A156-48b9-A512-4F1912C56839}";
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::Negate> = "{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}";
// The NormExp curves keep 0 and 1 in place and bend more with each higher number: at 0.5, NormExp
// gives about 0.414, NormExp1 0.232, NormExp2 0.090 and NormExp3 0.031. The NormLog curves with
// the same endings undo them.
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::NormExp1> = "{8D0E0F88-5C79-4f48-AD24-1C6BE1A8904B}";
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::NormExp2> = "{47C095AC-4502-4b60-97D3-B3D3F3A7A87A}";
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::NormExp3> = "{F9CA1474-22AE-400b-AFC8-D9A077738A81}";
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::NormExp> = "{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}";
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::NormLog1> = "{10DF14BD-357A-4458-905B-369AD2FD8B21}";
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::NormLog2> = "{716AB1B3-FEA8-4dec-B3EA-99B1CCDF852D}";
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::NormLog3> = "{7F4CF089-3DF2-40e4-83F3-736603B40160}";
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::NormLog> = "{94E073D9-BACD-49be-B08C-A70980F5E84E}";
// Squares the distance from 0.5 and keeps its side, so 0, 0.5 and 1 stay fixed and 0.75 becomes
// 0.5 + 2 * 0.0625 = 0.625. NormSymSquareRoot takes 0.625 back to 0.75.
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::NormSymSquare> = "{A5C847A7-CAE4-4950-AE75-F03245ACDAD9}";
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::NormSymSquareRoot> = "{4C6119FA-911C-4C11-80D8-9BA9BBE844DA}";
// Gives 1 for zero and also for NaN, and 0 for anything else.
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::Not> = "{F6D3F1CB-9FC7-414e-A0EF-A5D60928AC52}";
// Halves move away from zero: 2.5 gives 3 and -2.5 gives -3.
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::Round> = "{D5FB4F0A-614D-422e-877F-87FB9894ADCB}";
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::SignedSquare> = "{9753A270-3E4D-48B8-AA98-37483A960268}";
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::SignedSquareRoot> = "{44A1E876-9610-4AF3-8684-D90A779E2E7B}";
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::Sin> = "{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}";
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::Sinh> = "{07429AE8-D018-4df8-B2F3-C9534773818F}";
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::Square> = "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}";
// Negative input and NaN are replaced by 0 before the root; SignedSquareRoot keeps the sign
// instead, so -4 gives -2.
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::SquareRoot> = "{9BA5267D-D300-4315-8C25-BDF46423F139}";
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::Tan> = "{4E0F4888-B561-4e5a-9563-315B667D1E18}";
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::Tanh> = "{37350F24-0D6A-43ac-BAF2-EC78838DA237}";
template <>
inline constexpr const char* FunctionClassGUID<&FunctionsLibrary::TodB> = "{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}";

// A plain library function as a stateless IFunction object. Stored as its class GUID alone.
template <double (*F)(double)>
class TFunction : public virtual IFunction {
public:
    static constexpr const char* ClassGUID = FunctionClassGUID<F>;
    // Fails for a function that still has the null GUID of the primary template, before an object
    // without identity can be stored.
    static_assert(ClassGUID != nullptr, "every class has its GUID");

    // The process-wide shared instance: evaluate it freely, never delete it, clone it to own one.
    static IFunction* GetInstance()
    {
        // A local static lives until the program ends, which is why callers must not delete the
        // pointer.
        static TFunction instance;
        return &instance;
    }

    double Evaluate(double x) const override { return F(x); }
    // A new object rather than the shared instance, because the caller will delete it.
    IFunction* Clone() const override { return new TFunction; }
    const char* GetTypeGUID() const override { return ClassGUID; }
    // Nothing to write: the GUID from GetTypeGUID already says which function this is.
    bool SerializeTo(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(const Serialization::IReadDataStream&) override { return true; }
};

} // namespace Zorvik::Math
