#pragma once

#include <QString>

// The reasons of failed file calls, in Japanese words the user can act on.
// Every message that tells the user a file could not be read or written
// takes its reason from here, in brackets after the file's name.
namespace FileErrors {

// Whether the failed call was reading or writing; a refused permission is
// told apart by it.
enum class Access { Read, Write };

// The reason for errno value code: "ディスクの空きが足りません" for ENOSPC,
// "読み込みが許可されていません" or "書き込みが許可されていません" for EACCES and
// EPERM, ...; "エラー番号 N" for a code without words of its own.
QString reason(int code, Access access);

} // namespace FileErrors
