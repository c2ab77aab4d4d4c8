#pragma once

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::Core {
class IMessageLog;
}

namespace Zorvik::DataModel {
class IObjectInfo;
namespace Objects {
class CParamTextEnumValueBuilderString;
class CParamValueToText;
class IParamInfo;
} // namespace Objects
} // namespace Zorvik::DataModel

// How the MODEL elements read the description of their objects. The prefix ("x_", "y_", "z_"
// for the axes of curves and surfaces; null or empty otherwise) goes before the attribute names,
// except those that the axes share ("case_sensitive" and the formatter's). Messages go to the log,
// which may be null.
namespace Zorvik::AppEngine {

class ISkinModel;
class ISkinModelExposure;

// Name, comment and the persistence metadata: "locked" ("always": a read-only item, which stays;
// "true": locked; anything else: unlocked), "lock_context", "persistence_context" and one file
// loader per entry of "load_file_types" (its class under the type's "_file_loader" attribute).
// False only when a file loader entry is wrong; the other entries are read all the same.
bool ParseObjectInfoAttributes(DataModel::IObjectInfo& info, const Containers::IConstNamedAttributes& attributes,
                               const char* prefix, Core::IMessageLog* log);

// Number format ("value_format", a precision such as ".2"; anything that is no format of one
// real number is refused with a warning that begins with the element's name), text template,
// unit prefixes, trailing zeros, significant digits and the space after the value. Always true.
bool ParseValueToTextAttributes(DataModel::Objects::CParamValueToText& formatter,
                                const Containers::IConstNamedAttributes& attributes, const char* elementName,
                                Core::IMessageLog* log);

// What a parameter description's attributes make besides the description itself.
struct CParamDescriptionParts {
    // The ';'-separated names of the values over the description, owning the formatter; the
    // caller publishes it or hands it to its model.
    DataModel::Objects::CParamTextEnumValueBuilderString* enumValues = nullptr;
    // The numeric formatter, which the description shows its values with while there are no names.
    DataModel::Objects::CParamValueToText* formatter = nullptr;
    // False when the object info was wrong.
    bool result = true;
};

// Type (a boolean without range is 0 to 1), maximum, minimum, default and unit in that order,
// the object info, the formatter and the enumeration: the names of "enum_values", when "type" is
// "enumeration", set the maximum to the minimum plus their count less one (a given maximum
// that disagrees is warned about). The stored type of an enumeration is integer.
CParamDescriptionParts ParseParamDescription(DataModel::Objects::IParamInfo& description,
                                             const Containers::IConstNamedAttributes& attributes, const char* prefix,
                                             const char* elementName, Core::IMessageLog* log);

// Hands what the description made to the model, which owns it all: the value names are published
// as the string id + "." + prefix + "enum_values" when the skin uses it (else only kept), and the
// value format as id + "." + prefix + "value_format" when used, its writes rebuilding the value
// names. True unless the model refused a published object.
bool PublishParamDescription(CParamDescriptionParts& parts, const Containers::IConstNamedAttributes& attributes,
                             const char* prefix, ISkinModel& model, ISkinModelExposure& used);

} // namespace Zorvik::AppEngine
