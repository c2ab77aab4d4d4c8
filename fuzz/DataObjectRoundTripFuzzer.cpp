// Stored values come back exactly as written: values drawn from the input are written into the
// XML data object (each mode) and the memory data object, stored as text (the memory object
// through its serialized form in each XML mode), loaded and read back. A write that answers
// true must read back the same value; a failed write changes nothing.
#include "FuzzSupport.h"

#include "Zorvik/CoreUtilities/CCodePageConverter.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Zorvik::Serialization;
using ZorvikFuzz::SameNumber;
using ZorvikFuzz::Shown;
using ZorvikFuzz::TakeText;

namespace {

// RoundTripOp casts a number from 0 to 7 to this type, so the values must stay without gaps, and
// their order decides which input bytes give which kind.
enum class ERoundTripKind { String, Double, Float, Int64, Int32, Bool, Data, Object };

// One write: a scalar, or an object holding writes of its own.
struct CRoundTripOp {
    ERoundTripKind kind;
    std::string name;
    std::string text; // string (up to its first zero) and block values
    double d = 0;
    float f = 0;
    std::int64_t i64 = 0;
    int i32 = 0;
    bool b = false;
    // Filled for Object alone. The tree is built completely before the first write, so each store
    // is given the same writes.
    std::vector<CRoundTripOp> children;
};

// What a stream must hold after the writes: the last successful write of each name. Names
// whose object write failed may hold anything and are not checked.
struct CRoundTripModel {
    std::map<std::string, CRoundTripOp> values;
    std::map<std::string, CRoundTripModel> objects;
    // A name that enters this set stays in it: later writes under it still reach the stream, but
    // are not recorded in the model.
    std::set<std::string> unknown;
};

// These two adapters let a lambda serve as the body of an object, so that nested content can be
// written and checked without a class for each shape.
struct CRoundTripFnWriter : public virtual ISerialize {
    std::function<bool(IWriteDataStream&)> fn;
    bool SerializeTo(IWriteDataStream& stream) const override { return fn(stream); }
};
struct CRoundTripFnReader : public virtual IDeSerialize {
    std::function<bool(const IReadDataStream&)> fn;
    bool DeSerializeFrom(const IReadDataStream& stream) override { return fn(stream); }
};

// Names that strain the stored form: blanks, line breaks, markup characters, a leading digit and
// the empty name. Repeats among so few names are likely, which exercises overwriting.
const char* const kRoundTripNames[] = {"a", "b", "value", "a\rb", " ", "\v", "x\r\ny", "<&>", "1a", "ids", "data", "type", "isNull", ""};
const char* const kRoundTripTexts[] = {"", " ", "\v", " \t\n\r ", "a\rb", "line\r\nend", "\r", "  padded  ", "a<b>&\"c'",
                                       "&#13;", "\xc3\xa9t\xc3\xa9", "]]>", "<![CDATA[x]]>", "&amp;"};

std::string RoundTripName(FuzzedDataProvider& input)
{
    if (input.ConsumeBool())
        return input.PickValueInArray(kRoundTripNames);
    // Going through c_str() cuts the name at its first zero byte. The streams take names as C
    // strings, so a longer key in the model would never match what was written.
    return input.ConsumeRandomLengthString(12).c_str();
}

std::vector<CRoundTripOp> RoundTripOps(FuzzedDataProvider& input, int depth);

CRoundTripOp RoundTripOp(FuzzedDataProvider& input, int depth)
{
    // Both 0 and 8 give String, which makes it twice as likely as any other kind. Braced
    // initializers run from left to right, so the kind is consumed before the name.
    CRoundTripOp op{static_cast<ERoundTripKind>(input.ConsumeIntegralInRange<int>(0, 8) % 8), RoundTripName(input)};
    switch (op.kind) {
    case ERoundTripKind::String:
        op.text = input.ConsumeBool() ? std::string(input.PickValueInArray(kRoundTripTexts)) : input.ConsumeRandomLengthString(40);
        op.text = op.text.c_str();
        break;
    case ERoundTripKind::Double: {
        const std::uint64_t bits = input.ConsumeIntegral<std::uint64_t>();
        // The bits are copied rather than converted, so NaN, infinities, denormals and negative
        // zero all come up.
        std::memcpy(&op.d, &bits, sizeof bits);
        break;
    }
    case ERoundTripKind::Float: {
        const std::uint32_t bits = input.ConsumeIntegral<std::uint32_t>();
        std::memcpy(&op.f, &bits, sizeof bits);
        break;
    }
    case ERoundTripKind::Int64: op.i64 = input.ConsumeIntegral<std::int64_t>(); break;
    case ERoundTripKind::Int32: op.i32 = input.ConsumeIntegral<int>(); break;
    case ERoundTripKind::Bool: op.b = input.ConsumeBool(); break;
    // Unlike a string, a block is written with its length and keeps its zero bytes.
    case ERoundTripKind::Data: op.text = input.ConsumeRandomLengthString(40); break;
    case ERoundTripKind::Object:
        // Depths 0 to 4 branch freely; an object met at depth 4 becomes a chain instead, so that
        // deep nesting costs few input bytes.
        if (depth < 4) {
            op.children = RoundTripOps(input, depth + 1);
        } else {
            // A chain of single objects, as deep as the stored form allows and deeper.
            const int chain = input.ConsumeIntegralInRange<int>(1, 130);
            // Each object in the chain gets exactly one child, so no vector grows again and the
            // pointer stays valid while it moves down.
            CRoundTripOp* last = &op;
            for (int i = 0; i < chain; ++i) {
                last->children.push_back(CRoundTripOp{ERoundTripKind::Object, "o"});
                last = &last->children.back();
            }
            // The innermost link becomes a number holding the chain's length. With chain 3, op
            // holds "o", which holds "o", which holds the Int32 "o" equal to 3: three nested
            // objects in all.
            last->kind = ERoundTripKind::Int32;
            last->i32 = chain;
        }
        break;
    }
    return op;
}

std::vector<CRoundTripOp> RoundTripOps(FuzzedDataProvider& input, int depth)
{
    std::vector<CRoundTripOp> ops;
    const int count = input.ConsumeIntegralInRange<int>(0, depth == 0 ? 24 : 4);
    // An exhausted provider goes on answering with default values, so the loop stops there instead
    // of adding empty writes up to count.
    for (int i = 0; i < count && input.remaining_bytes() > 0; ++i)
        ops.push_back(RoundTripOp(input, depth));
    return ops;
}

bool WriteRoundTripOp(IWriteDataStream& s, const CRoundTripOp& op, CRoundTripModel* model);

// Writes the ops and records in the model what must read back; a name keeps the kind of its
// first write (another kind would replace it, which is not what is checked here).
bool WriteRoundTripOps(IWriteDataStream& s, const std::vector<CRoundTripOp>& ops, CRoundTripModel& model, bool memory)
{
    for (const CRoundTripOp& op : ops) {
        const bool isObject = op.kind == ERoundTripKind::Object;
        const auto value = model.values.find(op.name);
        // An op that would change the kind of a recorded name is passed over before it reaches the
        // stream. After Int32 "a", a String "a" is skipped, while a second Int32 "a" is written
        // and replaces the first in the model.
        if ((isObject && value != model.values.end()) || (!isObject && model.objects.count(op.name) != 0) ||
            (value != model.values.end() && value->second.kind != op.kind))
            continue;
        // The memory data object stores nothing under an empty name and answers true.
        const bool recorded = !(memory && op.name.empty()) && model.unknown.count(op.name) == 0;
        // Starts empty for every op, so a second object under the same name is expected to replace
        // the first one, not to merge with it.
        CRoundTripModel nested;
        // After a failed scalar write the model is left as it was, so the earlier value of that
        // name must still read back. A failed object may have been partly written, so its name
        // moves from objects to unknown.
        if (!WriteRoundTripOp(s, op, &nested)) {
            if (isObject) {
                model.objects.erase(op.name);
                model.unknown.insert(op.name);
            }
            continue;
        }
        if (!recorded)
            continue;
        if (isObject)
            model.objects[op.name] = std::move(nested);
        else
            model.values[op.name] = op;
    }
    // Failures are kept in the model rather than in the result, which is true in every case.
    return true;
}

// Tells the nested writes which store they are in, since WriteRoundTripOp has no parameter for it.
// RoundTripXml and RoundTripMemory set it before their first write, and it must agree with the
// memory argument they pass.
bool g_roundTripMemory = false;

// Only an object fills nested; for a scalar it stays empty and the caller records the op itself.
bool WriteRoundTripOp(IWriteDataStream& s, const CRoundTripOp& op, CRoundTripModel* nested)
{
    const char* n = op.name.c_str();
    switch (op.kind) {
    case ERoundTripKind::String: return s.WriteString(n, op.text.c_str());
    case ERoundTripKind::Double: return s.WriteDouble(n, op.d);
    case ERoundTripKind::Float: return s.WriteFloat(n, op.f);
    case ERoundTripKind::Int64: return s.WriteInt64(n, op.i64);
    case ERoundTripKind::Int32: return s.WriteInt32(n, op.i32);
    case ERoundTripKind::Bool: return s.WriteBool(n, op.b);
    case ERoundTripKind::Data: return s.WriteData(n, op.text.empty() ? nullptr : op.text.data(), op.text.size());
    case ERoundTripKind::Object: {
        bool inner = true;
        CRoundTripFnWriter writer;
        writer.fn = [&](IWriteDataStream& o) {
            for (const CRoundTripOp& child : op.children) {
                // A failed write inside an object fails the object: its content is unknown.
                std::vector<CRoundTripOp> one{child};
                // Children are written one at a time and the count of unknown names is compared
                // after each. Growth means that an object below failed; this object then answers
                // false too, and so on up to the top. A failed scalar child does not count,
                // because it changes nothing.
                CRoundTripModel before = *nested;
                WriteRoundTripOps(o, one, *nested, g_roundTripMemory);
                if (nested->unknown.size() != before.unknown.size())
                    inner = false;
            }
            // True even after a failed child, so that the stream finishes this object and the
            // remaining children are still tried; inner carries the failure out.
            return true;
        };
        // WriteObject has to stand first: it runs the lambda that sets inner.
        return s.WriteObject(n, writer) && inner;
    }
    }
    return false;
}

// XML texts are UTF-8: invalid sequences of a string are replaced on the way in.
std::string RoundTripUtf8(const std::string& text)
{
    Zorvik::CoreUtilities::CCodePageConverter converter;
    return converter.ConvertAnsiToUtf8(text.c_str());
}

// Checks every name in the model, then descends into the objects with the same function. Names the
// stream holds beyond the model go unnoticed here. With utf8 set, strings are compared after the
// conversion XML applies; without it, byte for byte.
void CheckRoundTrip(const IReadDataStream& s, const CRoundTripModel& model, const std::string& where, bool utf8)
{
    for (const auto& [name, op] : model.values) {
        const char* n = name.c_str();
        const std::string at = where + " value \"" + Shown(name) + "\": ";
        switch (op.kind) {
        case ERoundTripKind::String: {
            char* text = nullptr;
            FUZZ_CHECK(s.ReadString(n, &text), at + "string not read");
            const std::string back = TakeText(text);
            const std::string expected = utf8 ? RoundTripUtf8(op.text) : op.text;
            FUZZ_CHECK(back == expected, at + "wrote \"" + Shown(op.text) + "\", read \"" + Shown(back) + "\"");
            break;
        }
        case ERoundTripKind::Double: {
            double back = 0;
            FUZZ_CHECK(s.ReadDouble(n, &back), at + "double not read");
            // SameNumber rather than ==, so that NaN matches NaN and a lost minus sign on zero is
            // caught.
            FUZZ_CHECK(SameNumber(back, op.d), at + "double " + std::to_string(op.d) + " read " + std::to_string(back));
            break;
        }
        case ERoundTripKind::Float: {
            float back = 0;
            FUZZ_CHECK(s.ReadFloat(n, &back), at + "float not read");
            FUZZ_CHECK(SameNumber(back, op.f), at + "float " + std::to_string(op.f) + " read " + std::to_string(back));
            break;
        }
        case ERoundTripKind::Int64: {
            std::int64_t back = 0;
            FUZZ_CHECK(s.ReadInt64(n, &back) && back == op.i64, at + "int64 " + std::to_string(op.i64));
            break;
        }
        case ERoundTripKind::Int32: {
            int back = 0;
            FUZZ_CHECK(s.ReadInt32(n, &back) && back == op.i32, at + "int32 " + std::to_string(op.i32));
            break;
        }
        case ERoundTripKind::Bool: {
            // Starts as the opposite of what is expected, so a read that answers true without
            // setting it fails the check.
            bool back = !op.b;
            FUZZ_CHECK(s.ReadBool(n, &back) && back == op.b, at + "bool");
            break;
        }
        case ERoundTripKind::Data: {
            void* data = nullptr;
            // No block here is longer than 40 bytes, so a size left unset cannot pass for a right
            // one.
            std::size_t size = 12345;
            FUZZ_CHECK(s.ReadData(n, &data, &size), at + "block not read");
            std::unique_ptr<char[]> owned(static_cast<char*>(data));
            // A null pointer counts as an empty block, which is how an empty one was written.
            const std::string back = data != nullptr ? std::string(static_cast<char*>(data), size) : std::string();
            std::size_t needed = 12345;
            FUZZ_CHECK(back == op.text && size == op.text.size(), at + "block of " + std::to_string(op.text.size()) + " read as " + std::to_string(size));
            // With no buffer given, the call must still answer true and tell the size needed.
            FUZZ_CHECK(s.ReadDataTo(n, nullptr, &needed) && needed == op.text.size(), at + "block size asked " + std::to_string(needed));
            break;
        }
        // Cannot occur in values: objects are recorded in model.objects and checked in the loop
        // below.
        case ERoundTripKind::Object: break;
        }
    }
    for (const auto& object : model.objects) {
        const std::string& name = object.first;
        CRoundTripFnReader reader;
        // The path grows with each level, as in "memory/a/b", so a failure report tells where in
        // the tree it happened.
        reader.fn = [&](const IReadDataStream& o) {
            CheckRoundTrip(o, object.second, where + "/" + Shown(name), utf8);
            return true;
        };
        FUZZ_CHECK(s.ReadObject(name.c_str(), reader), where + " object \"" + Shown(name) + "\" not read");
    }
}

std::string RoundTripText(const CXmlDataObject& document)
{
    char* text = nullptr;
    FUZZ_CHECK(document.SaveToText(&text), "a document saves");
    return TakeText(text);
}

const int kRoundTripModes[] = {CXmlBaseDataObject::Attributes, CXmlBaseDataObject::Elements, CXmlBaseDataObject::TypedElements};

// The model is checked on the document just written and again on one loaded from its text, which
// separates a fault in writing or reading values from one in saving or loading.
void RoundTripXml(const std::vector<CRoundTripOp>& ops, int mode)
{
    g_roundTripMemory = false;
    CXmlDataObject written("State", mode);
    CRoundTripModel model;
    WriteRoundTripOps(written, ops, model, false);
    const std::string where = "XML mode " + std::to_string(mode);
    CheckRoundTrip(written, model, where, true);
    const std::string text = RoundTripText(written);
    CXmlDataObject read("Root", mode);
    FUZZ_CHECK(read.LoadFromText(text.c_str(), text.size()), where + ": what was written loads:\n" + Shown(text));
    CheckRoundTrip(read, model, where + " loaded", true);
    // Once loaded, the text is stable (the first write may still differ in form: an empty
    // value's element is written open and closed, and loads as an empty element).
    const std::string again = RoundTripText(read);
    CXmlDataObject reread("Root", mode);
    FUZZ_CHECK(reread.LoadFromText(again.c_str(), again.size()), where + ": what was saved again loads:\n" + Shown(again));
    // Compares the second and third texts, not the first: both come from documents that were
    // loaded and that started with the same root name.
    FUZZ_CHECK(RoundTripText(reread) == again, where + ": saved again, the same text:\n" + Shown(again));
}

void RoundTripMemory(const std::vector<CRoundTripOp>& ops)
{
    g_roundTripMemory = true;
    CMemDataObject written;
    CRoundTripModel model;
    WriteRoundTripOps(written, ops, model, true);
    CheckRoundTrip(written, model, "memory", false);
    // The copy must answer for the whole model, nested objects included.
    CheckRoundTrip(CMemDataObject(written), model, "memory copy", false);
    for (int mode : kRoundTripModes) {
        const std::string where = "memory through XML mode " + std::to_string(mode);
        CXmlDataObject stored("State", mode);
        // An XML mode may refuse what the memory object holds; such a mode is passed over, and
        // only what was stored has to come back.
        if (!written.SerializeTo(stored))
            continue;
        const std::string text = RoundTripText(stored);
        CXmlDataObject loaded("Root", mode);
        FUZZ_CHECK(loaded.LoadFromText(text.c_str(), text.size()), where + ": what was written loads:\n" + Shown(text));
        CMemDataObject read;
        FUZZ_CHECK(read.DeSerializeFrom(loaded), where + ": read back");
        // The text has been through XML by now, so strings are expected in their converted form,
        // unlike in the two checks above.
        CheckRoundTrip(read, model, where + " (stored as " + Shown(text) + ")", true);
        // CheckRoundTrip looks only for names in the model; the count also notices values that
        // were added on the way.
        FUZZ_CHECK(read.GetCount() == written.GetCount(),
                   where + ": " + std::to_string(written.GetCount()) + " values came back as " + std::to_string(read.GetCount()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // One list of writes serves all three XML modes and the memory object, so one input compares
    // them on equal terms.
    const std::vector<CRoundTripOp> ops = RoundTripOps(input, 0);
    for (int mode : kRoundTripModes)
        RoundTripXml(ops, mode);
    RoundTripMemory(ops);
    return 0;
}
