#pragma once

#include <QString>

// This program names its files by ":"-joined data paths under the application
// folder (AppFolders::applicationFolder()). On disk ":" separates
// folders and a "/" inside a name is stored as ":", the way a Mac file named
// 振伝2001/09 appears on a POSIX file system.
namespace DataPath {

// The disk name of one data-path name: every "/" becomes ":".
QString diskName(const QString &name);

// The disk path of base (an existing folder's disk path, with or without a
// trailing "/") followed by the ":"-separated names of relative. Each name is
// looked up among the existing entries first, so that an entry whose name is
// in decomposed Unicode (copied from a Mac) is found by its composed form; a
// name with no such entry is used as given (composed). Never creates anything.
QString resolve(const QString &base, const QString &relative);

// The existing entry of folder whose name equals name in composed form, or
// folder + "/" + name when there is none.
QString findEntry(const QString &folder, const QString &name);

} // namespace DataPath
