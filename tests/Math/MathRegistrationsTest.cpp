/*
 * Checks the object registry against a table of math classes, in which a row holds a class GUID,
 * an interface GUID and, for classes with state, a function that builds a filled object. One test
 * creates each object, sends it through type-tagged XML and compares sampled values before and
 * after. Another expects null for a wrong interface or changed letter case, and the last compares
 * the table with the registry's own list. Create and ReadBack choose the C++ interface from the
 * row's GUID and return ITypeSerializable, so one loop can handle functions, binary functions and
 * constants alike.
 */
#include "Zorvik/Math/CBinaryFunctionComposition.h"
#include "Zorvik/Math/CBinaryFunctionProxy.h"
#include "Zorvik/Math/CBinaryFunctionsCombination.h"
#include "Zorvik/Math/CConstant.h"
#include "Zorvik/Math/CConstantBinaryFunction.h"
#include "Zorvik/Math/CConstantComposition.h"
#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/Math/CConstantsCombination.h"
#include "Zorvik/Math/CFunctionProxy.h"
#include "Zorvik/Math/CFunctionsCombination.h"
#include "Zorvik/Math/CFunctionsComposition.h"
#include "Zorvik/Math/CSweptCurvesFunction.h"
#include "Zorvik/Math/CSweptValues.h"
#include "Zorvik/Math/TBinaryFunction.h"
#include "Zorvik/Math/TFunction.h"
#include "Zorvik/Math/TFunctionsOperation.h"
#include "Zorvik/Runtime/CObjectsFactory.h"

#include "Math/DoubleMatch.h"
#include "Math/LibraryClone.h"
#include "Math/MathStreams.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Zorvik::Math {
namespace {

using Testing::CTaggedObject;
using Testing::FromXml;
using Testing::Library;
using Testing::ReadTagged;
using Testing::SameDouble;
using Testing::ToXml;
namespace L = FunctionsLibrary;

// Letter case is part of these keys, mixed as it is: they are compared as text below, and the
// registry is expected to refuse another spelling.
constexpr const char* kFunction = "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}";
constexpr const char* kBinary = "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}";
constexpr const char* kConstant = "{EAD44198-7EE3-4880-BC12-476597EF40AA}";

// A stored object with state, so that a round trip has something to lose; classes without
// state use the object the registry creates.
using CMake = std::function<Serialization::ITypeSerializable*()>;

struct CRegistration {
    const char* classGUID;
    const char* interfaceGUID;
    // May be empty, so test it before calling. Whoever calls it owns the object it returns.
    CMake make;
};

// The two-argument counterpart of Library: a fresh clone for the caller to own, so deleting it
// leaves the shared instance alone.
template <double (*F)(double, double)>
IBinaryFunction* Binary()
{
    return TBinaryFunction<F>::GetInstance()->Clone();
}

// Builds an owning aggregate with three positions and leaves position 1 empty, so the round trip
// has to keep a gap as well as the members. For the sum at x = 4 the members give 16 and 2.5,
// together 18.5.
template <class T>
Serialization::ITypeSerializable* Aggregate()
{
    auto* aggregate = new T(3, 1);
    aggregate->SetFunction(0, Library<&L::Square>());
    aggregate->SetFunction(2, new CConstantFunction(2.5));
    return aggregate;
}

// Adds five points, (0.5, 1), (1, 4), (1.5, 9), (2, 16) and (2.5, 25), to a series with its
// capacity set to 4, so what gets stored is a series that was given more points than that. The
// sample arguments fall before, on, between and after these positions.
Serialization::ITypeSerializable* SweptValues()
{
    auto* series = new CSweptValues;
    series->SetCapacity(4);
    series->SetDefaultValue(-7);
    for (int i = 1; i <= 5; ++i)
        series->AddPoint(i * 0.5, i * i);
    return series;
}

// The constant curve is a temporary that ends with its statement, so the series needs a copy of
// its own to be evaluated later. The remaining curves and the default are shared instances and
// must not be deleted through the series.
Serialization::ITypeSerializable* SweptCurves()
{
    auto* series = new CSweptCurvesFunction;
    series->SetCapacity(4);
    series->SetDefaultValue(*TFunction<&L::Negate>::GetInstance());
    series->AddPoint(1, CConstantFunction(3));
    series->AddPoint(2, *TFunction<&L::Square>::GetInstance());
    series->AddPoint(3.5, *TFunction<&L::Identity>::GetInstance());
    return series;
}

// Builds the table anew on each call, but the make functions run only when a test calls them. A
// newly registered class with one of the three interfaces needs a row here, or
// EveryRegisteredMathClassIsInTheTable fails. Copy the GUID with its exact letter case.
std::vector<CRegistration> Registrations()
{
    return {
        {"{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}", kFunction, [] { return new CConstantFunction(2.5); }},
        {"{D21815E0-885C-4996-B493-90E08E953055}", kBinary, [] { return new CConstantBinaryFunction(-1); }},
        {"{B8280134-87FF-44ae-809E-1B645160B214}", kFunction, &Aggregate<TFunctionsOperation<&L::Sum>>},
        {"{3D5E106B-C306-476c-8817-24E755168A5C}", kFunction, &Aggregate<TFunctionsOperation<&L::Product>>},
        {"{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}", kFunction, &Aggregate<TFunctionsOperation<&L::Difference>>},
        {"{41B8F3B2-540C-4c85-B874-FFA435C71129}", kFunction, &Aggregate<TFunctionsOperation<&L::Division>>},
        {"{7D162F87-5903-4052-9DE6-1A40211A5812}", kFunction, nullptr},
        {"{BC7532AE-67AC-4498-9173-B49FBADBBCD8}", kFunction, nullptr},
        {"{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}", kFunction, nullptr},
        {"{83C7C189-D7BB-4b92-899F-892D82545E44}", kFunction, nullptr},
        {"{40211AEA-B310-4254-BE94-B7E5B99CE707}", kFunction, nullptr},
        {"{D40F8690-718C-4618-8C0F-0557C0DE4093}", kFunction, nullptr},
        {"{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}", kFunction, nullptr},
        {"{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}", kFunction, nullptr},
        {"{7367BBAB-A156-48b9-A512-4F1912C56839}", kFunction, nullptr},
        {"{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}", kFunction, nullptr},
        {"{8D0E0F88-5C79-4f48-AD24-1C6BE1A8904B}", kFunction, nullptr},
        {"{47C095AC-4502-4b60-97D3-B3D3F3A7A87A}", kFunction, nullptr},
        {"{F9CA1474-22AE-400b-AFC8-D9A077738A81}", kFunction, nullptr},
        {"{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}", kFunction, nullptr},
        {"{10DF14BD-357A-4458-905B-369AD2FD8B21}", kFunction, nullptr},
        {"{716AB1B3-FEA8-4dec-B3EA-99B1CCDF852D}", kFunction, nullptr},
        {"{7F4CF089-3DF2-40e4-83F3-736603B40160}", kFunction, nullptr},
        {"{94E073D9-BACD-49be-B08C-A70980F5E84E}", kFunction, nullptr},
        {"{A5C847A7-CAE4-4950-AE75-F03245ACDAD9}", kFunction, nullptr},
        {"{4C6119FA-911C-4C11-80D8-9BA9BBE844DA}", kFunction, nullptr},
        {"{F6D3F1CB-9FC7-414e-A0EF-A5D60928AC52}", kFunction, nullptr},
        {"{D5FB4F0A-614D-422e-877F-87FB9894ADCB}", kFunction, nullptr},
        {"{9753A270-3E4D-48B8-AA98-37483A960268}", kFunction, nullptr},
        {"{44A1E876-9610-4AF3-8684-D90A779E2E7B}", kFunction, nullptr},
        {"{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}", kFunction, nullptr},
        {"{07429AE8-D018-4df8-B2F3-C9534773818F}", kFunction, nullptr},
        {"{F31A0DDB-1670-420a-AA0B-4AED41271DBC}", kFunction, nullptr},
        {"{9BA5267D-D300-4315-8C25-BDF46423F139}", kFunction, nullptr},
        {"{4E0F4888-B561-4e5a-9563-315B667D1E18}", kFunction, nullptr},
        {"{37350F24-0D6A-43ac-BAF2-EC78838DA237}", kFunction, nullptr},
        {"{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}", kFunction, nullptr},
        {"{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}", kConstant, [] { return new CConstant(3); }},
        {"{852FDB81-5DDA-4440-9598-AF98A8CFBC3D}", kFunction, &SweptValues},
        {"{D4E5AB2C-72BD-446e-BC18-BA7745DCA94A}", kBinary, &SweptCurves},
        {"{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}", kBinary, nullptr},
        {"{9038848C-7E52-4f6e-AE4A-ED90434DA85A}", kBinary, nullptr},
        {"{B32E9916-D75D-4a9f-B240-C07B49A87E16}", kBinary, nullptr},
        {"{9704DD1D-629D-45ea-AB62-D54657D47EC9}", kBinary, nullptr},
        {"{B5669294-5F80-4c67-B405-5D4B61363532}", kBinary, nullptr},
        {"{63B8D979-D152-438a-87B6-B48231AA2B6E}", kBinary, nullptr},
        {"{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}", kBinary, nullptr},
        {"{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}", kBinary, nullptr},
        {"{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}", kBinary, nullptr},
        {"{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}", kBinary, nullptr},
        {"{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}", kBinary, nullptr},
        {"{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}", kBinary, nullptr},
        {"{5300A115-1DD0-4694-B21A-6D6E1232AF8A}", kBinary, nullptr},
        {"{531FD5C1-F795-41af-8E20-BB3B4C1DAEA4}", kBinary, nullptr},
        {"{BA4B3571-18B4-41af-90BE-C43889CFB186}", kBinary, nullptr},
        {"{31547569-62DE-4f2d-817B-E272ACD7E188}", kBinary, nullptr},
        {"{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}", kBinary, nullptr},
        {"{6CD1764A-CCA1-4872-B522-E5D286388A08}", kBinary, nullptr},
        {"{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}", kBinary, nullptr},
        {"{665E9CCB-3130-40d1-A010-CF45501EF826}", kBinary, nullptr},
        {"{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}", kBinary, nullptr},
        {"{5145420A-1DCF-449e-8AC4-0006CF96D0F2}", kConstant,
         [] { return new CConstantsCombination(new CConstant(8), new CConstant(2), Binary<&L::Power>(), 1); }},
        {"{83F37E7C-0ABF-4083-9F35-DD6310CC0951}", kConstant,
         [] { return new CConstantComposition(Library<&L::Negate>(), new CConstant(4), 1); }},
        {"{FA439331-DF20-4e00-8922-1FEEE83F9B39}", kFunction,
         [] {
             // Difference depends on the order of its operands, so a copy with the two functions
             // swapped would be noticed: at x = 4 they give 16 and -4, and the result is 20 one
             // way round and -20 the other.
             return new CFunctionsCombination(Library<&L::Square>(), Library<&L::Negate>(), Binary<&L::Difference>(), 1);
         }},
        {"{C6B18AB7-10C4-46c3-975E-91255060ECA9}", kFunction, &Aggregate<CFunctionsComposition>},
        {"{709DCE8B-8C2B-44c4-AF00-EF02D7F53121}", kFunction,
         [] { return new CFunctionProxy(Library<&L::Exp>(), 1); }},
        {"{A8FBFEF4-0FFE-41a6-83AC-D8B94B84AABF}", kBinary,
         [] { return new CBinaryFunctionsCombination(Binary<&L::X>(), Binary<&L::Y>(), Binary<&L::Modulo>(), 1); }},
        {"{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}", kBinary,
         [] { return new CBinaryFunctionComposition(Library<&L::Square>(), Binary<&L::Difference>(), 1); }},
        {"{3F409A8F-20F5-4531-80DA-99441215C125}", kBinary,
         [] { return new CBinaryFunctionProxy(Binary<&L::Max>(), 1); }},
    };
}

// Both signs, zero and fractions are needed: with whole numbers alone, a rounding function would
// look the same as the identity.
const double samples[] = {-2.5, -1, -0.5, 0, 0.3, 1, 1.75, 4};

// The values an object gives at the sample points.
std::vector<double> Sample(const Serialization::ITypeSerializable& object)
{
    // Each interface the object implements adds its results: 8 values for a function, 8 * 8 = 64
    // for a binary function, 1 for a constant. An object with none of them gives an empty list.
    std::vector<double> values;
    if (const auto* function = dynamic_cast<const IFunction*>(&object))
        for (double x : samples)
            values.push_back(function->Evaluate(x));
    if (const auto* binary = dynamic_cast<const IBinaryFunction*>(&object))
        for (double x : samples)
            for (double y : samples)
                values.push_back(binary->Evaluate(x, y));
    if (const auto* constant = dynamic_cast<const IConstant*>(&object))
        values.push_back(constant->GetValue());
    return values;
}

// The registry's object as ITypeSerializable, whatever its interface.
std::unique_ptr<Serialization::ITypeSerializable> Create(const char* classGUID, const char* interfaceGUID)
{
    // The factory returns an untyped pointer that stands for the requested interface. It has to be
    // cast back to that same interface before it is converted to the ITypeSerializable base,
    // because a direct cast from void* to the base would skip the address adjustment that
    // inheritance may need.
    void* object = Runtime::CreateObject(classGUID, interfaceGUID);
    if (object == nullptr)
        return nullptr;
    if (std::string_view(interfaceGUID) == kFunction)
        return std::unique_ptr<Serialization::ITypeSerializable>(static_cast<IFunction*>(object));
    if (std::string_view(interfaceGUID) == kBinary)
        return std::unique_ptr<Serialization::ITypeSerializable>(static_cast<IBinaryFunction*>(object));
    // Any GUID other than the two above is taken as the constant interface, so a further interface
    // needs its own branch both here and in ReadBack.
    return std::unique_ptr<Serialization::ITypeSerializable>(static_cast<IConstant*>(object));
}

// Parses the text and re-creates the tagged object through the interface that the GUID names; null
// when the read fails. The document is destroyed on return, so the result cannot depend on it.
std::unique_ptr<Serialization::ITypeSerializable> ReadBack(const std::string& xml, const char* interfaceGUID)
{
    const auto document = FromXml(xml);
    if (std::string_view(interfaceGUID) == kFunction)
        return ReadTagged<IFunction>(*document);
    if (std::string_view(interfaceGUID) == kBinary)
        return ReadTagged<IBinaryFunction>(*document);
    return ReadTagged<IConstant>(*document);
}

TEST(MathRegistrationsTest, EveryClassIsCreatedByGUIDAndSurvivesXml)
{
    for (const auto& r : Registrations()) {
        SCOPED_TRACE(r.classGUID);
        auto created = Create(r.classGUID, r.interfaceGUID);
        // A fatal failure ends the whole test, so the rows after this one are not checked. The
        // trace above names the row that stopped it.
        ASSERT_NE(created, nullptr);
        EXPECT_STREQ(created->GetTypeGUID(), r.classGUID);

        std::unique_ptr<Serialization::ITypeSerializable> stored(r.make ? r.make() : nullptr);
        // Refers to one of the two owners above, which both stay in scope until the samples have
        // been compared.
        const Serialization::ITypeSerializable& original = stored ? *stored : *created;
        const auto read = ReadBack(ToXml(CTaggedObject(&original)), r.interfaceGUID);
        ASSERT_NE(read, nullptr);
        // If reading returned the original itself, for instance a shared instance, the comparisons
        // below would pass without proving anything.
        EXPECT_NE(read.get(), &original);
        EXPECT_STREQ(read->GetTypeGUID(), r.classGUID);
        const auto expected = Sample(original);
        const auto actual = Sample(*read);
        // Fatal because the loop below indexes both lists by the expected size.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(SameDouble(actual[i], expected[i])) << "sample " << i;
    }
}

TEST(MathRegistrationsTest, OnlyTheExactPairCreates)
{
    for (const auto& r : Registrations()) {
        SCOPED_TRACE(r.classGUID);
        // Each row is tried with the two interfaces it is not registered for. The result is
        // expected to be null, so there is nothing to delete.
        for (const char* other : {kFunction, kBinary, kConstant}) {
            if (std::string_view(other) != r.interfaceGUID) {
                EXPECT_EQ(Runtime::CreateObject(r.classGUID, other), nullptr);
            }
        }
        // Swaps the case of every letter and leaves digits, hyphens and braces alone, so a group
        // such as 44f2 becomes 44F2. A GUID without letters would come out unchanged and still
        // create its object.
        std::string otherCase = r.classGUID;
        for (char& c : otherCase)
            if (std::isalpha(static_cast<unsigned char>(c)))
                c = std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c);
        EXPECT_EQ(Runtime::CreateObject(otherCase.c_str(), r.interfaceGUID), nullptr);
    }
    // An interface GUID in the place of a class GUID, also with a changed letter, creates nothing.
    EXPECT_EQ(Runtime::CreateObject("{EC7456EE-AA8C-421C-B49E-3E5CA6519665}", kFunction), nullptr);
    // The class GUID is a valid one from the table; only 421C in place of 421c in the interface
    // GUID makes the pair unknown.
    EXPECT_EQ(Runtime::CreateObject("{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}", "{EC7456EE-AA8C-421C-B49E-3E5CA6519665}"),
              nullptr)
        << "the IFunction GUID with an upper-case letter in its third group";
}

TEST(MathRegistrationsTest, EveryRegisteredMathClassIsInTheTable)
{
    // Both sides become sets of "class-interface" keys, so the order of rows and of registration
    // does not matter, and the comparison fails for a missing row as well as for a row that is no
    // longer registered.
    std::set<std::string> listed;
    for (const auto& r : Registrations())
        listed.insert(std::string(r.classGUID) + "-" + r.interfaceGUID);
    std::set<std::string> registered;
    Runtime::CObjectsFactory::GetInstance().VisitRegistrations([&](const char* classGUID, const char* interfaceGUID) {
        // Copied to a string so that == compares the text; on two const char pointers it would
        // compare addresses.
        const std::string itf = interfaceGUID;
        // Classes registered for other interfaces do not belong in this table and are passed over.
        if (itf == kFunction || itf == kBinary || itf == kConstant)
            registered.insert(std::string(classGUID) + "-" + itf);
    });
    EXPECT_EQ(registered, listed);
}

} // namespace
} // namespace Zorvik::Math
