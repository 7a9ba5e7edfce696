#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Records every message box text, question and beep instead of showing
// them, for the lifetime of the object. Questions are answered from answers,
// first to last, and no once they run out; questions with answers of their
// own from choices (indexes), the preferred answer once they run out.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();

    QStringList messages;
    QStringList questions;
    QList<bool> answers;
    QList<int> choices;
    int beeps = 0;
};

// A temporary application folder and preferences folder, installed as the
// program's folders for the lifetime of the object.
class TempAppFolder
{
public:
    TempAppFolder();
    ~TempAppFolder();

    // Disk path of the application folder, without a trailing "/".
    QString path() const;
    // Disk path of a ":"-joined data path under the application folder.
    QString diskPath(const QString &dataPath) const;
    // Writes bytes to the file at the ":"-joined data path, making its folders.
    void writeFile(const QString &dataPath, const QByteArray &bytes) const;
    // The bytes of the file at the data path; empty when missing.
    QByteArray readFile(const QString &dataPath) const;
    bool exists(const QString &dataPath) const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};
