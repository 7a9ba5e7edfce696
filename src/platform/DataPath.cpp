/*
 * Turns ":"-separated data paths into disk paths. resolve trims trailing slashes from base, then
 * passes each non-empty name through diskName ("/" becomes ":") and findEntry. findEntry tries the
 * exact name, then its composed (NFC) form, then lists the folder and compares each entry in NFC;
 * when none matches it joins the composed name. Nothing is ever created.
 */
#include "platform/DataPath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace DataPath {

namespace {

QString joined(const QString &folder, const QString &name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

// True when something (a file, a folder, even a dangling link) has this path.
bool entryExists(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows a link to its target, so a dangling link is caught only by isSymLink().
    return info.exists() || info.isSymLink();
}

} // namespace

QString diskName(const QString &name)
{
    QString out = name;
    out.replace(QLatin1Char('/'), QLatin1Char(':'));
    return out;
}

QString findEntry(const QString &folder, const QString &name)
{
    const QString exact = joined(folder, name);
    if (entryExists(exact))
        return exact;

    const QString composed = name.normalized(QString::NormalizationForm_C);
    if (composed != name && entryExists(joined(folder, composed)))
        return joined(folder, composed);

    // Only a name that is not there as written costs a listing of the folder.
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString &entry : entries) {
        if (entry.normalized(QString::NormalizationForm_C) == composed)
            return joined(folder, entry);
    }
    // The fallback is the composed form, so a missing name is later created in NFC.
    return joined(folder, composed);
}

QString resolve(const QString &base, const QString &relative)
{
    QString path = base;
    // Stops at one character so that "/" itself survives; "/data//" becomes "/data".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);

    // Empty parts are skipped: "a::b" and "a:" add no empty name, and an empty relative returns
    // the trimmed base.
    const QStringList names = relative.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &name : names)
        path = findEntry(path, diskName(name));
    return path;
}

} // namespace DataPath
