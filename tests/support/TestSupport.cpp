#include "TestSupport.h"

#include "platform/AppFolders.h"
#include "platform/DataPath.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

MessageRecorder::MessageRecorder()
{
    Messages::setRecorder([this](const QString &text) { messages.append(text); },
                          [this] { ++beeps; });
    Messages::setQuestioner([this](const QString &text) {
        questions.append(text);
        return answers.isEmpty() ? false : answers.takeFirst();
    });
    // The option list and the last argument are ignored; only the text and the preferred index
    // matter.
    Messages::setChooser([this](const QString &text, const QStringList &, int preferred, int) {
        questions.append(text);
        return choices.isEmpty() ? preferred : choices.takeFirst();
    });
}

MessageRecorder::~MessageRecorder()
{
    Messages::setRecorder({}, {});
    Messages::setQuestioner({});
    Messages::setChooser({});
}

TempAppFolder::TempAppFolder() : m_dir(std::make_unique<QTemporaryDir>())
{
    // Both subfolders exist before the program's folders are pointed at them.
    QDir(m_dir->path()).mkpath(QStringLiteral("prefs"));
    QDir(m_dir->path()).mkpath(QStringLiteral("app"));
    AppFolders::setApplicationFolder(path());
    AppFolders::setPreferencesFolder(m_dir->path() + QStringLiteral("/prefs"));
}

TempAppFolder::~TempAppFolder() = default;

QString TempAppFolder::path() const { return m_dir->path() + QStringLiteral("/app"); }

QString TempAppFolder::diskPath(const QString &dataPath) const
{
    return DataPath::resolve(path(), dataPath);
}

void TempAppFolder::writeFile(const QString &dataPath, const QByteArray &bytes) const
{
    const QString file = diskPath(dataPath);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    // A file that cannot be opened is skipped without an error, and the test then fails on the
    // missing content.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray TempAppFolder::readFile(const QString &dataPath) const
{
    QFile f(diskPath(dataPath));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool TempAppFolder::exists(const QString &dataPath) const
{
    return QFileInfo::exists(diskPath(dataPath));
}
