#pragma once

#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/SkinEngine/CSkinParser.h"

namespace Zorvik::AppEngine {

// What content parsed later by another parser must see of this one, as a record: the root
// file path and the current file, the definitions, the templates and the variables, each part
// when its flag is set. Read into a parser, definitions and templates it holds already stay.
// A template read back has lost which of its elements marked the call's inner content: that
// element plays as an ordinary element and the call's children follow the template's content.
class CSkinParser::CPublicState : public virtual Serialization::ISerializable {
public:
    enum EPart : int {
        RootAndCurrentFile = 1,
        Variables = 2,
        Templates = 4,
        Definitions = 8,
        AllParts = 15,
    };

    CPublicState(CSkinParser& parser, int flags) : m_parser(parser), m_flags(flags) {}

    // "rootFilePath", "currentFile", "defines", "templates", "variables", in that order.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // The parts in the same order; true when each was read, else the stream's incremental flag.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    bool Has(EPart part) const { return (m_flags & part) != 0; }

    CSkinParser& m_parser;
    int m_flags;
};

} // namespace Zorvik::AppEngine
