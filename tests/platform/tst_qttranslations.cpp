// Qt's own dialogs speak the user's language where Qt has a translation.

#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

class TestQtTranslations : public QObject
{
    Q_OBJECT

private slots:
    void qtTextsFollowTheDesktopsLanguage_data();
    void qtTextsFollowTheDesktopsLanguage();
};

void TestQtTranslations::qtTextsFollowTheDesktopsLanguage_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("japanese");
    // Texts of the dialogs this program opens: the print dialog's title and
    // button, a message box's buttons.
    QTest::newRow("print dialog") << "QPrintDialog" << "Print" << "印刷";
    QTest::newRow("message box cancel") << "QPlatformTheme" << "Cancel" << "キャンセル";
}

void TestQtTranslations::qtTextsFollowTheDesktopsLanguage()
{
    QFETCH(QString, context);
    QFETCH(QString, english);
    QFETCH(QString, japanese);

    // An English desktop: Qt's texts stay as they are.
    QTranslator *englishTranslator = QtTranslations::install(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(QCoreApplication::translate(qPrintable(context), qPrintable(english)), english);
    if (englishTranslator) {
        QCoreApplication::removeTranslator(englishTranslator);
        delete englishTranslator;
    }

    QTranslator *japaneseTranslator = QtTranslations::install(QLocale(QLocale::Japanese, QLocale::Japan));
    QVERIFY2(japaneseTranslator, "Qt's Japanese translation is not installed (scripts/install-deps installs qt6-translations-l10n)");
    QCOMPARE(QCoreApplication::translate(qPrintable(context), qPrintable(english)), japanese);
    QCoreApplication::removeTranslator(japaneseTranslator);
    delete japaneseTranslator;
    QCOMPARE(QCoreApplication::translate(qPrintable(context), qPrintable(english)), english);
}

QTEST_GUILESS_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
