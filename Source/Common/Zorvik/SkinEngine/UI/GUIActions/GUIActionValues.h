#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::System {
class CRootPathList;
}

// What the GUI actions share when they read their attributes and read and write model values.
namespace Zorvik::AppEngine::GUIActions {

// The attribute's text; "" when it is missing.
Core::CCharString ReadTextAttribute(const Containers::IConstNamedAttributes& attributes, const char* name);
// The "root_path" attribute, normalised as a whole, split at ";" into the roots.
void ReadRootPathAttribute(const Containers::IConstNamedAttributes& attributes, System::CRootPathList& roots);

// The default extension of a save dialog: the first ";"-separated file type without its "*.";
// empty when there is no type.
Core::CCharString GetDefaultExtension(const Core::CCharString& fileTypes);

// A parameter value read as an index: truncated toward zero; a value without an int (NaN,
// infinities, beyond the int range) is no index, -1.
int ToIndex(double value);
// -1 when no parameter is given.
int ReadIndex(const DataModel::Objects::IConstCaptureParam* param);
// One edit gesture: begin, set, end.
void WriteCaptured(DataModel::Objects::ICaptureParam& param, double value);
void WriteCaptured(DataModel::Objects::ICaptureString& string, const char* value);

} // namespace Zorvik::AppEngine::GUIActions
