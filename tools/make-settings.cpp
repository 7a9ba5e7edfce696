// Writes the bundled settings folder from its readable sources:
//   make-settings <data dir> <output dir>
// reads <data dir>/accounts.txt and <data dir>/descriptions.txt and writes the
// account table "勘定科目" and the description list "適用内容" into <output dir>.
// A record that would not fit its field stops the build with the line named.

#include "storage/SettingsFiles.h"
#include "storage/SettingsSource.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <cstdio>

namespace {

void fail(const QString &message)
{
    std::fprintf(stderr, "make-settings: %s\n", message.toUtf8().constData());
}

bool readText(const QString &path, QString *text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    *text = QString::fromUtf8(file.readAll());
    return true;
}

template <typename Write>
bool writeFile(const QString &path, Write write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit()) {
        fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        fail(QStringLiteral("usage: make-settings <data dir> <output dir>"));
        return 2;
    }
    const QString dataDir = QString::fromLocal8Bit(argv[1]);
    const QString outDir = QString::fromLocal8Bit(argv[2]);

    const QString accountsPath = dataDir + QStringLiteral("/accounts.txt");
    const QString descriptionsPath = dataDir + QStringLiteral("/descriptions.txt");
    QString accountsText, descriptionsText, error;
    if (!readText(accountsPath, &accountsText) || !readText(descriptionsPath, &descriptionsText))
        return 1;

    QList<SettingsFiles::AccountRecord> accounts;
    if (!SettingsSource::parseAccounts(accountsText, &accounts, &error)) {
        fail(accountsPath + QStringLiteral(" ") + error);
        return 1;
    }
    QList<SettingsFiles::DescriptionRecord> descriptions;
    if (!SettingsSource::parseDescriptions(descriptionsText, &descriptions, &error)) {
        fail(descriptionsPath + QStringLiteral(" ") + error);
        return 1;
    }

    if (!QDir().mkpath(outDir)) {
        fail(QStringLiteral("cannot make %1").arg(outDir));
        return 1;
    }
    const bool written =
        writeFile(outDir + QStringLiteral("/勘定科目"),
                  [&](QIODevice &out) { return SettingsFiles::writeAccountTable(out, accounts); })
        && writeFile(outDir + QStringLiteral("/適用内容"),
                     [&](QIODevice &out) { return SettingsFiles::writeDescriptionList(out, descriptions); });
    return written ? 0 : 1;
}
