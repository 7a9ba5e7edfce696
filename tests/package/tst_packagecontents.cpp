// The Debian package's files and metadata, as Debian's tools see them: every
// file in its place with its mode and owner and nothing else, the control
// fields (the libraries' dependencies from dpkg-shlibdeps), the desktop entry
// and the AppStream file passing their validators, the manual pages, the
// copyright file, lintian without errors, and the program answering --version
// and --help on a machine without a display.
//
// The package comes from the test package.build (CPack on this build).

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

struct Outcome
{
    // True only when the process ended within the wait, exited normally rather than by crash, and
    // returned code 0.
    bool ok = false;
    QString output;
    QString errors;
};

// Starts the program with the given arguments and environment, and waits up to 300000 ms (five
// minutes) for it to end. If the program cannot start or runs past the limit, waitForFinished
// returns false and ok is false. Both streams are read only after the wait, and each is decoded as
// UTF-8.
Outcome run(const QString &program, const QStringList &args,
            const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    const bool finished = process.waitForFinished(300000);
    return {finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// The files a user's machine gets, with their modes.
const QList<std::pair<QString, QString>> kFiles{
    {QStringLiteral("/usr/bin/ledgerpine"), QStringLiteral("-rwxr-xr-x")},
    {QStringLiteral("/usr/share/applications/ledgerpine.desktop"), QStringLiteral("-rw-r--r--")},
    {QStringLiteral("/usr/share/metainfo/" LEDGERPINE_APPSTREAM_ID ".metainfo.xml"), QStringLiteral("-rw-r--r--")},
    {QStringLiteral("/usr/share/icons/hicolor/scalable/apps/ledgerpine.svg"), QStringLiteral("-rw-r--r--")},
    {QStringLiteral("/usr/share/icons/hicolor/16x16/apps/ledgerpine.png"), QStringLiteral("-rw-r--r--")},
    {QStringLiteral("/usr/share/icons/hicolor/24x24/apps/ledgerpine.png"), QStringLiteral("-rw-r--r--")},
    {QStringLiteral("/usr/share/icons/hicolor/32x32/apps/ledgerpine.png"), QStringLiteral("-rw-r--r--")},
    {QStringLiteral("/usr/share/icons/hicolor/48x48/apps/ledgerpine.png"), QStringLiteral("-rw-r--r--")},
    {QStringLiteral("/usr/share/icons/hicolor/64x64/apps/ledgerpine.png"), QStringLiteral("-rw-r--r--")},
    {QStringLiteral("/usr/share/icons/hicolor/128x128/apps/ledgerpine.png"), QStringLiteral("-rw-r--r--")},
    {QStringLiteral("/usr/share/icons/hicolor/256x256/apps/ledgerpine.png"), QStringLiteral("-rw-r--r--")},
    {QStringLiteral("/usr/share/man/man1/ledgerpine.1.gz"), QStringLiteral("-rw-r--r--")},
    {QStringLiteral("/usr/share/man/ja/man1/ledgerpine.1.gz"), QStringLiteral("-rw-r--r--")},
    {QStringLiteral("/usr/share/doc/ledgerpine/copyright"), QStringLiteral("-rw-r--r--")},
    {QStringLiteral("/usr/share/doc/ledgerpine/changelog.gz"), QStringLiteral("-rw-r--r--")},
    {QStringLiteral("/usr/share/ledgerpine/設定/勘定科目"), QStringLiteral("-rw-r--r--")},
    {QStringLiteral("/usr/share/ledgerpine/設定/適用内容"), QStringLiteral("-rw-r--r--")},
};

// One line of dpkg-deb -c: mode, owner, path (without its leading ".").
struct Entry
{
    // The permission string as dpkg-deb prints it, for example "-rw-r--r--", or one starting with
    // "d" for a directory.
    QString mode;
    // The owner and group joined by a slash, for example "root/root".
    QString owner;
    QString path;
};

} // namespace

// QtTest runs the slots in declaration order. initTestCase fills m_package, m_entries and
// m_unpacked, and every later slot reads them.
class TestPackageContents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fileIsInItsPlace_data();
    void fileIsInItsPlace();
    void holdsNothingElse();
    void controlFieldsNameTheLibrariesAndFonts();
    void desktopEntryPassesTheValidator();
    void appStreamFilePassesTheValidator();
    void manualPageRendersCleanly_data();
    void manualPageRendersCleanly();
    void copyrightIsMachineReadable();
    void lintianFindsNoError();
    void programAnswersWithoutADisplay_data();
    void programAnswersWithoutADisplay();

private:
    // Joins the temporary directory with a path from the package. "/usr/bin/ledgerpine" becomes
    // "<tmp>/usr/bin/ledgerpine", so the path must start with "/".
    QString unpacked(const QString &path) const { return m_unpacked.path() + path; }

    QString m_package;
    // Every line of the listing, directories included, in the order dpkg-deb printed them.
    QList<Entry> m_entries;
    // The package is extracted here. QTemporaryDir deletes the directory when the test object is
    // destroyed.
    QTemporaryDir m_unpacked;
};

// A QSKIP or a failed check here stops the whole test case, so no slot runs against a missing
// package.
void TestPackageContents::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")).isEmpty())
        QSKIP("dpkg-deb is not installed: no package to look at (scripts/install-deps installs it)");
    // LEDGERPINE_PACKAGE_DIR is pasted next to literals, so it must be a string literal. Zero
    // matching files fails the check. So do two, for example a leftover package from an earlier
    // version.
    const QStringList found =
        QDir(QStringLiteral(LEDGERPINE_PACKAGE_DIR)).entryList({QStringLiteral("ledgerpine_*.deb")}, QDir::Files);
    QVERIFY2(found.size() == 1, "package.build left no single ledgerpine_*.deb in " LEDGERPINE_PACKAGE_DIR);
    m_package = QStringLiteral(LEDGERPINE_PACKAGE_DIR "/") + found.first();

    const Outcome listing = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), m_package});
    QVERIFY2(listing.ok, qPrintable(listing.errors));
    // Matches mode, owner, size in digits, then two fields without spaces (date and time), then
    // the path after its ".". For example "./usr/bin/ledgerpine" is stored as
    // "/usr/bin/ledgerpine", and the top "./" entry is stored as "/".
    static const QRegularExpression line(QStringLiteral("^(\\S+)\\s+(\\S+)\\s+\\d+\\s+\\S+\\s+\\S+\\s+\\.(/.*)$"));
    // SkipEmptyParts drops the empty piece after the final newline.
    for (const QString &text : listing.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = line.match(text);
        // Any line the pattern does not match fails the test, so a change in the listing format
        // shows up here rather than as missing files.
        QVERIFY2(match.hasMatch(), qPrintable(text));
        m_entries.append({match.captured(1), match.captured(2), match.captured(3)});
    }
    QVERIFY(m_unpacked.isValid());
    // The validators below read the extracted files, not the package itself.
    const Outcome extracted = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_package, m_unpacked.path()});
    QVERIFY2(extracted.ok, qPrintable(extracted.errors));
}

void TestPackageContents::fileIsInItsPlace_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("mode");
    // One row per file, named by its path.
    for (const auto &[path, mode] : kFiles)
        QTest::newRow(qPrintable(path)) << path << mode;
}

void TestPackageContents::fileIsInItsPlace()
{
    QFETCH(QString, path);
    QFETCH(QString, mode);
    // Only the first entry with this path is checked. Duplicates are left to holdsNothingElse,
    // which checks paths only.
    const auto entry = std::find_if(m_entries.cbegin(), m_entries.cend(), [&](const Entry &e) { return e.path == path; });
    QVERIFY2(entry != m_entries.cend(), qPrintable(path + QStringLiteral(" is not in the package")));
    QCOMPARE(entry->mode, mode);
    QCOMPARE(entry->owner, QStringLiteral("root/root"));
}

// Lists every directory whose mode or owner differs from drwxr-xr-x root/root, and every other
// entry whose path is not in kFiles. Any directory path is allowed, so the check covers ownership
// and not placement.
void TestPackageContents::holdsNothingElse()
{
    QStringList extra;
    for (const Entry &entry : m_entries) {
        if (entry.mode.startsWith(QLatin1Char('d'))) {
            if (entry.mode != QStringLiteral("drwxr-xr-x") || entry.owner != QStringLiteral("root/root"))
                extra << entry.mode + QLatin1Char(' ') + entry.owner + QLatin1Char(' ') + entry.path;
            continue;
        }
        // Entries are compared by path only, so a symlink or a file with the wrong mode passes
        // here if its path is listed. Modes are checked in fileIsInItsPlace.
        if (std::none_of(kFiles.cbegin(), kFiles.cend(), [&](const auto &file) { return file.first == entry.path; }))
            extra << entry.path;
    }
    QVERIFY2(extra.isEmpty(), qPrintable(QStringLiteral("unexpected in the package:\n") + extra.join(QLatin1Char('\n'))));
}

void TestPackageContents::controlFieldsNameTheLibrariesAndFonts()
{
    // dpkg-deb -f prints the named field's value. Only standard output is used, trimmed of its
    // newline.
    const auto field = [this](const QString &name) {
        return run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), m_package, name}).output.trimmed();
    };
    QCOMPARE(field(QStringLiteral("Package")), QStringLiteral("ledgerpine"));
    QCOMPARE(field(QStringLiteral("Version")), QStringLiteral(LEDGERPINE_VERSION));
    // The package must be built for the host's own dpkg architecture, for example amd64 on amd64.
    QCOMPARE(field(QStringLiteral("Architecture")),
             run(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")}).output.trimmed());
    QVERIFY(!field(QStringLiteral("Maintainer")).isEmpty());
    QVERIFY(field(QStringLiteral("Description")).contains(QStringLiteral("transfer")));

    // Splitting on ", " keeps each relation whole. "libc6 (>= 2.34), fonts-ipafont-gothic" gives
    // two items, and an alternative such as "a | b" stays one item.
    const QStringList depends = field(QStringLiteral("Depends")).split(QStringLiteral(", "));
    // dpkg-shlibdeps gives the linked libraries with their least versions.
    for (const QString &library : {QStringLiteral("libqt6widgets6"), QStringLiteral("libqt6printsupport6"),
                                   QStringLiteral("libqt6core6"), QStringLiteral("libc6"), QStringLiteral("libstdc++6")}) {
        // Captures the package name only when it is followed by a ">=" version. "libqt6core6 (>=
        // 6.4.0)" captures "libqt6core6", while a bare "libqt6core6" captures nothing and does not
        // count.
        static const QRegularExpression versioned(QStringLiteral("^(\\S+) \\(>= [^)]+\\)$"));
        QVERIFY2(std::any_of(depends.cbegin(), depends.cend(),
                             [&](const QString &d) { return versioned.match(d).captured(1) == library; }),
                 qPrintable(library + QStringLiteral(" with a version is not in Depends: ") + depends.join(QStringLiteral(", "))));
    }
    // What the program loads or draws with at run time.
    for (const QString &package : {QStringLiteral("fonts-ipafont-gothic"), QStringLiteral("fonts-ipafont-mincho"),
                                   QStringLiteral("libqt6svg6"), QStringLiteral("qt6-translations-l10n")})
        QVERIFY2(depends.contains(package), qPrintable(package + QStringLiteral(" is not in Depends")));
}

void TestPackageContents::desktopEntryPassesTheValidator()
{
    const QString entry = unpacked(QStringLiteral("/usr/share/applications/ledgerpine.desktop"));
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The installed program is found on the PATH.
    QVERIFY2(text.contains(QStringLiteral("\nExec=ledgerpine\n")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("\nIcon=ledgerpine\n")));
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // The skip comes after the content checks, so those still run on machines without the
    // validator.
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed (scripts/install-deps installs it)");
    const Outcome valid = run(validator, {entry});
    // Passes only on exit code 0 with nothing printed on either stream, so a warning alone fails
    // it.
    QVERIFY2(valid.ok && (valid.output + valid.errors).trimmed().isEmpty(), qPrintable(valid.output + valid.errors));
}

void TestPackageContents::appStreamFilePassesTheValidator()
{
    const QString metainfo = unpacked(QStringLiteral("/usr/share/metainfo/" LEDGERPINE_APPSTREAM_ID ".metainfo.xml"));
    QFile file(metainfo);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The file must have a Japanese summary, must point at the desktop file by its id, and must
    // link a PNG screenshot over https. It must also contain no "@" anywhere, for example no mail
    // address.
    QVERIFY(text.contains(QStringLiteral("<summary xml:lang=\"ja\">")));
    QVERIFY(text.contains(QStringLiteral("<launchable type=\"desktop-id\">ledgerpine.desktop</launchable>")));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("<image>https://[^<]+\\.png</image>"))));
    QVERIFY(!text.contains(QLatin1Char('@')));
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    if (validator.isEmpty())
        QSKIP("appstreamcli is not installed (scripts/install-deps installs it)");
    // --no-net skips checks that would fetch URLs, and --pedantic adds the minor hints.
    const Outcome valid = run(validator, {QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--pedantic"), metainfo});
    QVERIFY2(valid.ok, qPrintable(valid.output + valid.errors));
    // Not even a warning.
    QVERIFY2(!valid.output.contains(QRegularExpression(QStringLiteral("^[EW]:"), QRegularExpression::MultilineOption)),
             qPrintable(valid.output));
}

void TestPackageContents::manualPageRendersCleanly_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("expected");
    // Option names are not translated, so both pages must show the same four.
    const QStringList options{QStringLiteral("--app-dir"), QStringLiteral("--now"), QStringLiteral("--help"),
                              QStringLiteral("--version")};
    QTest::newRow("English") << QStringLiteral("/usr/share/man/man1/ledgerpine.1.gz")
                             << (QStringList{QStringLiteral("NAME"), QStringLiteral("OPTIONS"), QStringLiteral("FILES")} + options);
    QTest::newRow("Japanese") << QStringLiteral("/usr/share/man/ja/man1/ledgerpine.1.gz")
                              << (QStringList{QStringLiteral("名前"), QStringLiteral("オプション"), QStringLiteral("ファイル")} + options);
}

void TestPackageContents::manualPageRendersCleanly()
{
    QFETCH(QString, page);
    QFETCH(QStringList, expected);
    if (QStandardPaths::findExecutable(QStringLiteral("man")).isEmpty())
        QSKIP("man is not installed");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // C.UTF-8 together with -E UTF-8 lets the Japanese page come out as UTF-8 text. A fixed
    // MANWIDTH gives groff the same line length whatever terminal, if any, runs the test.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    // -l reads the extracted file directly, not a page from the manual path. --warnings sends
    // groff's warnings to standard error.
    const Outcome shown = run(QStringLiteral("man"),
                              {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"), QStringLiteral("-l"), unpacked(page)},
                              env);
    QVERIFY2(shown.ok, qPrintable(shown.errors));
    // groff's complaints (a line it cannot break or fill) are lintian's warnings.
    QVERIFY2(shown.errors.trimmed().isEmpty(), qPrintable(shown.errors));
    QString text = shown.output;
    // Removes each character followed by a backspace. "N\bN" becomes "N" and "_\bx" becomes "x",
    // so words can be searched as plain text.
    text.remove(QRegularExpression(QStringLiteral(".\b"))); // bold and underline by overstriking
    for (const QString &word : expected)
        QVERIFY2(text.contains(word), qPrintable(word + QStringLiteral(" is not in the page:\n") + text));
}

void TestPackageContents::copyrightIsMachineReadable()
{
    QFile file(unpacked(QStringLiteral("/usr/share/doc/ledgerpine/copyright")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.startsWith(QStringLiteral("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
    QVERIFY(text.contains(QStringLiteral("\nFiles: *\nCopyright: ")));
    QVERIFY(text.contains(QStringLiteral("\nLicense: ")));
}

void TestPackageContents::lintianFindsNoError()
{
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    if (lintian.isEmpty())
        QSKIP("lintian is not installed (scripts/install-deps installs it)");
    // --display-info adds the I: tags. Tags are read from standard output line by line.
    const Outcome checked = run(lintian, {QStringLiteral("--display-info"), m_package});
    QStringList errors;
    for (const QString &line : checked.output.split(QLatin1Char('\n'))) {
        // Only E: lines fail the test. W: and I: lines are logged so they stay visible in the test
        // output.
        if (line.startsWith(QStringLiteral("E:")))
            errors << line;
        else if (line.startsWith(QStringLiteral("W:")) || line.startsWith(QStringLiteral("I:")))
            qInfo("lintian: %s", qPrintable(line));
    }
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    // With no error reported, lintian ends with 0 unless it failed to look at
    // the package at all.
    QVERIFY2(checked.ok, qPrintable(checked.output + checked.errors));
}

void TestPackageContents::programAnswersWithoutADisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("expected");
    // The trailing newline makes "ledgerpine <version>" be a whole line, with nothing after the
    // version.
    QTest::newRow("--version") << QStringLiteral("--version") << QStringLiteral("ledgerpine " LEDGERPINE_VERSION "\n");
    // -h and --help are each checked for a different option's line, so both spellings must print
    // the full option list.
    QTest::newRow("-h") << QStringLiteral("-h") << QStringLiteral("--app-dir <DIR>");
    QTest::newRow("--help") << QStringLiteral("--help") << QStringLiteral("--now <MOMENT>");
}

void TestPackageContents::programAnswersWithoutADisplay()
{
    QFETCH(QString, option);
    QFETCH(QString, expected);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With these removed, a program that needed a display session just to answer these options
    // fails this test.
    for (const QString &name : {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("QT_QPA_PLATFORM")})
        env.remove(name);
    // Runs the extracted binary, not an installed one. It links against the Qt libraries found on
    // this machine.
    const Outcome answer = run(unpacked(QStringLiteral("/usr/bin/ledgerpine")), {option}, env);
    QVERIFY2(answer.ok, qPrintable(answer.errors));
    QVERIFY2(answer.output.contains(expected), qPrintable(answer.output));
}

// QTEST_GUILESS_MAIN builds a QCoreApplication, so the test itself runs without a display.
QTEST_GUILESS_MAIN(TestPackageContents)
#include "tst_packagecontents.moc"
