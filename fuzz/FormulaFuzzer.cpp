// Formula texts, as skins and presets give them. The parser's tree is the same on a second
// parse; what the builders build evaluates the same as its clone and as the object read back
// from its stored form, and that object writes the same text again.
#include "FuzzSupport.h"

#include "Zorvik/Math/CConstantBinaryFunction.h"
#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/Math/CFormulaParser.h"
#include "Zorvik/Math/FormulaBuilders.h"
#include "Zorvik/Serialization/CTypeSerializer.h"
#include "Zorvik/Serialization/CXmlDataObject.h"
#include "Zorvik/Serialization/TRuntimeDeSerializer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace Zorvik::Math;
using namespace Zorvik::Serialization;
using ZorvikFuzz::SameNumber;
using ZorvikFuzz::Shown;

namespace {

// Both zeros are here because SameNumber tells them apart, and the large values drive formulas
// towards overflow.
const double kFormulaPoints[] = {-1e6, -1.5, -0.0, 0.0, 0.25, 1.0, 3.0, 1e9};

// Writes the tree in prefix form, so that two trees can be compared as strings. A node of kind 1
// with text "a" and one null child gives "(1 a ~)"; the mark keeps a missing child from looking
// like no child.
std::string TreeText(const CFormulaNode& node)
{
    if (node.IsNull())
        return "~";
    std::string text = "(" + std::to_string(static_cast<int>(node.GetKind()));
    if (const char* t = node.GetText())
        text += " " + std::string(t);
    for (int i = 0; i < node.GetChildCount(); ++i)
        text += " " + TreeText(node.GetChild(i));
    return text + ")";
}

// Stores the object under the name "object", which ReadBackFormula asks for again. It does not own
// the object, which must outlive the write.
class CFormulaTagged : public virtual ISerialize {
public:
    explicit CFormulaTagged(const ITypeSerializable* object) : m_object(object) {}
    bool SerializeTo(IWriteDataStream& stream) const override { return stream.WriteObject("object", CTypeSerializer(m_object)); }

private:
    const ITypeSerializable* m_object;
};

// Mode 0 here must match the mode of the document ReadBackFormula loads into.
std::string StoredFormula(const ITypeSerializable& object)
{
    CXmlDataObject document("Root", 0);
    FUZZ_CHECK(CFormulaTagged(&object).SerializeTo(document), "a built formula is written");
    char* text = nullptr;
    FUZZ_CHECK(document.SaveToText(&text), "a built formula saves");
    return ZorvikFuzz::TakeText(text);
}

// The object read back from the stored form; it must write the same text again.
template <class I> std::unique_ptr<I> ReadBackFormula(const I& object, const std::string& formula)
{
    const std::string stored = StoredFormula(object);
    CXmlDataObject document("Root", 0);
    FUZZ_CHECK(document.LoadFromText(stored.c_str(), stored.size()), "the stored formula loads: " + Shown(stored));
    // Starts null, so a reader that answers true without making an object is caught by the check
    // below.
    I* read = nullptr;
    TRuntimeDeSerializer<I> reader(&read);
    const bool ok = document.ReadObject("object", reader);
    std::unique_ptr<I> owned(read);
    FUZZ_CHECK(ok && owned != nullptr, "\"" + Shown(formula) + "\" reads back from " + Shown(stored));
    // Equal texts cover parts of the object that the sample points might not reveal.
    FUZZ_CHECK(StoredFormula(*owned) == stored, "\"" + Shown(formula) + "\" read back writes the same text: " + Shown(stored));
    return owned;
}

// The original sets the expected value at each point, and the clone and the stored copy must match
// it. A formula with no value at a point passes if all three give NaN there.
void CheckFunction(const IFunction& function, const std::string& formula)
{
    std::unique_ptr<IFunction> clone(function.Clone());
    std::unique_ptr<IFunction> read = ReadBackFormula(function, formula);
    for (double x : kFormulaPoints) {
        const double value = function.Evaluate(x);
        FUZZ_CHECK(SameNumber(value, clone->Evaluate(x)), "clone of \"" + Shown(formula) + "\" at " + std::to_string(x));
        FUZZ_CHECK(SameNumber(value, read->Evaluate(x)), "\"" + Shown(formula) + "\" read back, at " + std::to_string(x));
    }
}

// Takes ownership of the iterator and copies the names out, so the iterator is gone before the
// caller starts setting parameters. T appears in no argument, so each call has to name it.
template <class T> std::vector<std::string> FormulaNames(Zorvik::Containers::IConstValueIterator<const char*>* iterator)
{
    std::unique_ptr<Zorvik::Containers::IConstValueIterator<const char*>> owned(iterator);
    std::vector<std::string> names;
    for (owned->MoveToBegin(); !owned->IsAtEnd(); owned->MoveNext())
        names.push_back(owned->GetValue());
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Cut at the first zero byte, since the parser and builders take C strings: the bytes of
    // "x+1", a zero and "y" are tested as "x+1".
    const std::string formula = std::string(reinterpret_cast<const char*>(data), size).c_str();
    const char* text = formula.c_str();

    CFormulaParser parser;
    const bool parsed = parser.Parse(text);
    // Kept as text because the second parse uses the same parser. That parse must give the same
    // answer with nothing carried over from the first.
    const std::string tree = parsed ? TreeText(parser.GetTree()) : std::string();
    FUZZ_CHECK(parser.Parse(text) == parsed, "a second parse of \"" + Shown(formula) + "\" agrees");
    if (parsed)
        FUZZ_CHECK(TreeText(parser.GetTree()) == tree, "a second parse of \"" + Shown(formula) + "\" builds the same tree");

    // The check goes one way: whatever builds must also parse, but a text that parses need not be
    // a constant.
    if (std::unique_ptr<IConstant> constant{BuildConstantFormula(text)}) {
        FUZZ_CHECK(parsed, "\"" + Shown(formula) + "\" built without parsing");
        std::unique_ptr<IConstant> clone(constant->Clone());
        std::unique_ptr<IConstant> read = ReadBackFormula(*constant, formula);
        FUZZ_CHECK(SameNumber(constant->GetValue(), clone->GetValue()), "clone of \"" + Shown(formula) + "\"");
        FUZZ_CHECK(SameNumber(constant->GetValue(), read->GetValue()), "\"" + Shown(formula) + "\" read back");
    }
    if (std::unique_ptr<IFunction> function{BuildFunctionFormula(text, "x")})
        CheckFunction(*function, formula);

    if (std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> binary{BuildParametrizedBinaryFunctionFormula(text, "x", "y")}) {
        // Every name the object lists must be accepted by its matching setter. All three kinds of
        // parameter are filled before GetFunction, so the stored form and the evaluations below
        // see them set.
        for (const std::string& name : FormulaNames<double>(binary->BuildParameterNamesIterator()))
            FUZZ_CHECK(binary->SetParameter(name.c_str(), 0.5), "parameter " + name + " of \"" + Shown(formula) + "\"");
        // Declared in this block, as three is, so that both are still alive when the function is
        // evaluated below.
        const CConstantFunction two(2.0);
        for (const std::string& name : FormulaNames<IFunction>(binary->BuildFunctionParameterNamesIterator()))
            FUZZ_CHECK(binary->SetFunctionParameter(name.c_str(), &two), "function " + name + " of \"" + Shown(formula) + "\"");
        const CConstantBinaryFunction three(3.0);
        for (const std::string& name : FormulaNames<IBinaryFunction>(binary->BuildBinaryFunctionParameterNamesIterator()))
            FUZZ_CHECK(binary->SetBinaryFunctionParameter(name.c_str(), &three), "binary function " + name + " of \"" + Shown(formula) + "\"");
        const IBinaryFunction& built = *binary->GetFunction();
        std::unique_ptr<IBinaryFunction> read = ReadBackFormula(built, formula);
        for (double x : kFormulaPoints)
            FUZZ_CHECK(SameNumber(built.Evaluate(x, 0.5 - x), read->Evaluate(x, 0.5 - x)),
                       "\"" + Shown(formula) + "\" read back, at " + std::to_string(x));
    }
    return 0;
}
