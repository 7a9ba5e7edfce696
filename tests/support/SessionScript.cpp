/*
 * Turns a test's script of words into calls on a SlipSession, one step at a time, the way the
 * window calls it for a key or a command. writeSettings puts two accounts and one description into
 * the application folder. OpenSession writes them and only then has its session load them.
 * keyedRow builds the steps for one row and runAll feeds them through run. saveAsAnotherCopy runs
 * steps on a second session over the same folder, standing for another writer. Only "save" steps
 * yield an outcome, and runAll drops it.
 */
#include "SessionScript.h"

#include "SlipFixture.h"

#include "storage/SettingsFiles.h"

#include <QBuffer>

namespace SessionScript {

void writeSettings(const TempAppFolder &folder)
{
    QBuffer accounts;
    accounts.open(QIODevice::WriteOnly);
    // The numbers 101 and 401 stored here are the ones keyedRow types into the account columns.
    SettingsFiles::writeAccountTable(accounts, {{SlipFixture::kCash, 0, QStringLiteral("101"), {}},
                                                {SlipFixture::kSales, 0, QStringLiteral("401"), {}}});
    folder.writeFile(QStringLiteral("設定:勘定科目"), accounts.data());
    QBuffer descriptions;
    descriptions.open(QIODevice::WriteOnly);
    SettingsFiles::writeDescriptionList(descriptions, {{QStringLiteral("売上入金"), -1, QStringLiteral("1")}});
    folder.writeFile(QStringLiteral("設定:適用内容"), descriptions.data());
}

std::optional<SlipSession::SaveOutcome> run(SlipSession &session, const QString &step)
{
    // Words are split on single blanks, so an argument may hold no blank. "type" and "paste"
    // instead take the rest of the step after the verb and its blank (mid(5) and mid(6)), which
    // keeps blanks in their text.
    const QStringList words = step.split(QLatin1Char(' '));
    const QString &verb = words.first();
    if (verb == u"cell")
        session.setCurrentCell(words.at(1).toInt(), words.at(2).toInt());
    else if (verb == u"type")
        session.setTyping(session.typing() + step.mid(5));
    else if (verb == u"return")
        session.confirmTyping();
    else if (verb == u"escape")
        session.emptyCurrentCell();
    else if (verb == u"space")
        session.fillDifference();
    else if (verb == u"account")
        session.pickAccount(words.at(1), words.at(2));
    else if (verb == u"description")
        session.pickDescription(words.at(1));
    else if (verb == u"undo")
        session.undo();
    else if (verb == u"redo")
        session.redo();
    else if (verb == u"insert")
        session.insertRow();
    else if (verb == u"delete")
        session.deleteRow();
    else if (verb == u"copy")
        session.copyRowAbove();
    else if (verb == u"extend")
        session.extendRowSelection(words.at(1).toInt());
    else if (verb == u"cut")
        session.cutRows();
    else if (verb == u"paste")
        session.pasteRows(step.mid(6)
                              .replace(QStringLiteral("\\t"), QStringLiteral("\t"))
                              .replace(QStringLiteral("\\r"), QStringLiteral("\r"))
                              .replace(QStringLiteral("\\n"), QStringLiteral("\n")));
    else if (verb == u"save")
        return session.checkAndSave();
    else
        qFatal("unknown step %s", qPrintable(step));
    return std::nullopt;
}

QStringList keyedRow(int row, const QString &amount)
{
    const QString r = QString::number(row);
    // Columns 1, 2, 3, 5 and 6 are keyed in turn, each stored with Return; column 4 is never
    // touched.
    return {"cell " + r + " 1", "type " + amount, "return", "cell " + r + " 2", "type 101", "return",
            "cell " + r + " 3", "type 1", "return", "cell " + r + " 5", "type 401", "return",
            "cell " + r + " 6", "type " + amount, "return"};
}

OpenSession::OpenSession()
{
    // The settings must be on disk before loadSettings reads them.
    writeSettings(folder);
    session.loadSettings(135, 45);
}

SlipSession::SaveOutcome saveAsAnotherCopy(const QString &appFolder, const QDate &date, const QStringList &steps)
{
    // This session is separate from the test's own, so it loads the same settings and opens date
    // by itself before the steps run.
    SlipSession other(appFolder);
    other.loadSettings(135, 45);
    other.openDate(date);
    runAll(other, steps);
    return other.checkAndSave();
}

void runAll(SlipSession &session, const QStringList &steps)
{
    for (const QString &step : steps)
        run(session, step);
}

} // namespace SessionScript
