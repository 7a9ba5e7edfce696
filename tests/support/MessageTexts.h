#pragma once

// The texts of the messages this program shows, as the tests expect them,
// written out here once for every test that compares them. They are copied
// by hand, never taken from the program, so that a changed text fails a test.

#include <QString>

namespace MessageTexts {

// The check of a slip before it is saved. A row fault reads
// "<row>行目の…が抜けています。", then a carriage return and kCheckAgain;
// %1 is the row.
inline const QString kUnbalanced = QStringLiteral("左右金額が正しくありません。");
inline const QString kCheckAgain = QStringLiteral("もう一度確認してください。");
inline const QString kDebitAmountMissing = QStringLiteral("%1行目の借方金額が抜けています。");
inline const QString kDebitTitleMissing = QStringLiteral("%1行目の借方科目が抜けています。");
inline const QString kDescriptionMissing = QStringLiteral("%1行目の適用内容が抜けています。");
inline const QString kCreditTitleMissing = QStringLiteral("%1行目の貸方科目が抜けています。");
inline const QString kCreditAmountMissing = QStringLiteral("%1行目の貸方金額が抜けています。");

// Why a file could not be read or written, as the file messages give it in
// brackets.
inline const QString kNoSpaceOnDisk = QStringLiteral("ディスクの空きが足りません");
inline const QString kQuotaReached = QStringLiteral("使える容量の上限に達しています");
inline const QString kFileTooLarge = QStringLiteral("ファイルが大きすぎます");
inline const QString kReadNotPermitted = QStringLiteral("読み込みが許可されていません");
inline const QString kWriteNotPermitted = QStringLiteral("書き込みが許可されていません");
inline const QString kReadOnlyPlace = QStringLiteral("書き込みできない場所です");
inline const QString kNotFound = QStringLiteral("見つかりません");
inline const QString kInputOutputError = QStringLiteral("読み書きの途中でエラーが起きました");
inline const QString kFolderOfTheSameName = QStringLiteral("同じ名前のフォルダがあります");
inline const QString kFileInPlaceOfFolder = QStringLiteral("フォルダの代わりにファイルがあります");
inline const QString kFileOfTheSameName = QStringLiteral("同じ名前のファイルがすでにあります");
inline const QString kNameTooLong = QStringLiteral("名前が長すぎます");
inline const QString kTooManyOpenFiles = QStringLiteral("開いているファイルが多すぎます");

// A file that could not be read: %1 is its name, %2 the reason.
inline const QString kCannotRead = QStringLiteral("「%1」を読み込めません（%2）。");

// A file or folder as a message names it.
inline QString quoted(const QString &name)
{
    return QStringLiteral("「%1」").arg(name);
}

} // namespace MessageTexts
