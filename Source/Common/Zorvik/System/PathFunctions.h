#pragma once

#include "Zorvik/Containers/IConstValueVector.h"
#include "Zorvik/Core/CCharString.h"

// Path texts. The separator is "/" and a path is absolute when it begins with "/". Paths
// read from stored data may use "\": normalising turns it into "/". Functions that change a
// path do it in place; functions that make a new text return an array-allocated text that
// the caller frees with delete[].
namespace Zorvik::System {

// "/" for "\", "." and empty components dropped, ".." cancelling the component before it;
// an absolute path never goes above its root.
void NormalizePath(Core::CCharString& path);
// As NormalizePath; false, with the path unchanged, when a ".." of an absolute path would go above
// its root: a path a project names is refused rather than taken as another one.
bool NormalizePathWithinRoot(Core::CCharString& path);
// The longest path the file system takes (PATH_MAX): a longer one names no file, and a path a
// project names that is longer is refused before anything resolves it.
inline constexpr int kMaxPathBytes = 4096;
bool IsPathTooLong(const char* path);
bool IsAbsolutePath(const char* path);
// False (path unchanged) for an absolute path; else the path follows the normalised base.
bool MakeAbsolutePath(Core::CCharString& path, const char* base);
// Makes the path relative to the base folder when it lies inside it (letter case ignored).
bool MakeRelativePath(Core::CCharString& path, const char* base);

// From the last full stop on (anywhere in the path); empty when there is none.
char* GetFileExtension(const char* path);
// The last component (the one before a final separator); the whole path without separator.
char* GetFileName(const char* path);
char* GetFileNameWithoutExtension(const char* path);
char* GetPathWithoutExtension(const char* path);
// Up to and including the last separator; empty when there is none.
char* GetFolderPath(const char* path);
void InsertBeforeExtension(Core::CCharString& path, const char* text);
// Returns how many "\" became "/".
int ConvertToForwardSlashes(Core::CCharString& path);
void AppendPathComponent(Core::CCharString& path, const char* component);
void AppendPathSeparator(Core::CCharString& path);
// The root "/" stays.
void RemoveTrailingSeparators(Core::CCharString& path);
// The folder above; ".." is appended where the path cannot be shortened. The parent of "/"
// is "/".
void ToParentFolder(Core::CCharString& path);

// The index of the first root the path is made relative to; -1 when none.
int MakePathRelativeToRoots(const Containers::IConstValueVector<const char*>& roots, Core::CCharString& path);
// Joins a relative path to the preferred root, then to the others in order, until a join
// exists (or the first, when it need not exist); its index, or -1 with the path unchanged.
int MakePathAbsoluteFromRoots(const Containers::IConstValueVector<const char*>& roots, Core::CCharString& path,
                              bool mustExist, int preferred);

} // namespace Zorvik::System
