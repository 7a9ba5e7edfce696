/*
 * Turns an errno value into a short Japanese reason. Only EACCES and EPERM depend on access; any
 * unlisted code falls through to a numbered message.
 */
#include "platform/FileErrors.h"

#include <cerrno>

namespace FileErrors {

QString reason(int code, Access access)
{
    switch (code) {
    case ENOSPC:
        return QStringLiteral("ディスクの空きが足りません");
    case EDQUOT:
        return QStringLiteral("使える容量の上限に達しています");
    case EFBIG:
        return QStringLiteral("ファイルが大きすぎます");
    case EACCES:
    case EPERM:
        // Both refusals share one case, and only the verb changes: reading for Read, writing for
        // Write.
        return access == Access::Read ? QStringLiteral("読み込みが許可されていません")
                                      : QStringLiteral("書き込みが許可されていません");
    case EROFS:
        return QStringLiteral("書き込みできない場所です");
    case ENOENT:
        return QStringLiteral("見つかりません");
    case EIO:
        return QStringLiteral("読み書きの途中でエラーが起きました");
    case EISDIR:
        return QStringLiteral("同じ名前のフォルダがあります");
    case ENOTDIR:
        return QStringLiteral("フォルダの代わりにファイルがあります");
    case EEXIST:
        return QStringLiteral("同じ名前のファイルがすでにあります");
    case ENAMETOOLONG:
        return QStringLiteral("名前が長すぎます");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("開いているファイルが多すぎます");
    default:
        // An unlisted code such as ETIMEDOUT is shown as its number, so the message still names
        // the exact error.
        return QStringLiteral("エラー番号 %1").arg(code);
    }
}

} // namespace FileErrors
