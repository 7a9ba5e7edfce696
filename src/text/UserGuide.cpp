/*
 * Builds the help window's sections from the README's Markdown. headingsOf finds the "#" headings
 * outside fenced code and gives each a GitHub-style unique anchor. The constructor walks those
 * headings once: it starts at the first "##" heading with the part "使い方", keeps each "##" section
 * from there that is not a developer section, and keeps the "###" headings under a kept one.
 * Lookups then go by a title part (sectionAt through headingFor) or by anchor (sectionNamed).
 */
#include "text/UserGuide.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

// Titles are matched by their parts between " / ", so "行の入力 / Keying a row" is found by "行の入力"
// alone.
const QString kSeparator = QStringLiteral(" / ");
// The first section of the guide.
const QString kGuideStart = QStringLiteral("使い方");
// Sections of the README for whoever builds or changes the program.
const QStringList kDeveloperSections = {QStringLiteral("Tests"), QStringLiteral("Performance"), QStringLiteral("Layout")};

struct Heading
{
    qsizetype line = 0;
    int level = 0;
    QString title;
    QString anchor;
};

bool hasPart(const QString &title, const QString &part)
{
    if (title == part)
        return true;
    const QStringList parts = title.split(kSeparator);
    return parts.contains(part);
}

bool isFence(const QString &line)
{
    const QString trimmed = line.trimmed();
    // Each fence line toggles fenced code open or closed; the fence's kind and length are not
    // matched, so "~~~" can close a "```" block.
    return trimmed.startsWith(QStringLiteral("```")) || trimmed.startsWith(QStringLiteral("~~~"));
}

// Every heading of the README, anchors made unique the way GitHub makes them
// (a second "x" becomes "x-1"), so that links written for GitHub work here.
QList<Heading> headingsOf(const QStringList &lines)
{
    // The title is captured lazily so that an optional closing run of "#" and trailing blanks stay
    // out of it: "## Export ##" gives "Export".
    static const QRegularExpression atx(QStringLiteral("^(#{1,6})[ \\t]+(.*?)(?:[ \\t]+#+)?[ \\t]*$"));
    QList<Heading> headings;
    QHash<QString, int> seen;
    bool inFence = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isFence(lines[i])) {
            inFence = !inFence;
            continue;
        }
        if (inFence)
            continue;
        const QRegularExpressionMatch match = atx.match(lines[i]);
        if (!match.hasMatch())
            continue;
        Heading heading{i, int(match.capturedLength(1)), match.captured(2), {}};
        const QString base = UserGuide::anchorFor(heading.title);
        // seen counts the earlier headings with the same base anchor: the first "x" keeps "x", the
        // second gets "x-1", the third "x-2".
        const int earlier = seen.value(base, 0);
        heading.anchor = earlier == 0 ? base : base + QLatin1Char('-') + QString::number(earlier);
        seen.insert(base, earlier + 1);
        headings.append(heading);
    }
    return headings;
}

// Lines from..to (exclusive) as one text, without the blank lines at its end.
QString textOf(const QStringList &lines, qsizetype from, qsizetype to)
{
    while (to > from && lines[to - 1].trimmed().isEmpty())
        --to;
    return lines.mid(from, to - from).join(QLatin1Char('\n'));
}

} // namespace

UserGuide::UserGuide(const QString &readme)
{
    QString text = readme;
    // "\r" is removed first so that "\r\n" lines split on "\n" leave no "\r" in a title or anchor.
    text.remove(QLatin1Char('\r'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QList<Heading> headings = headingsOf(lines);

    // Where a heading's section ends: at the next heading of its level or above.
    auto endOf = [&](qsizetype index) {
        // With "## A", "### B", "## C", A runs to C's line and takes B with it; B also ends at C.
        for (qsizetype next = index + 1; next < headings.size(); ++next)
            if (headings[next].level <= headings[index].level)
                return headings[next].line;
        return lines.size();
    };

    bool inGuide = false;
    bool keep = false;
    int parent = -1;
    for (qsizetype h = 0; h < headings.size(); ++h) {
        const Heading &heading = headings[h];
        // Each heading of level 1 or 2 sets keep again, and a level 1 heading always clears it, so
        // "###" headings under it or under a developer section are dropped.
        if (heading.level <= 2) {
            if (heading.level == 2 && hasPart(heading.title, kGuideStart))
                inGuide = true;
            keep = inGuide && heading.level == 2
                   && std::none_of(kDeveloperSections.begin(), kDeveloperSections.end(),
                                   [&](const QString &part) { return hasPart(heading.title, part); });
            if (keep) {
                // The index that each following "###" section records as its parent.
                parent = int(m_sections.size());
                m_sections.append({heading.title, 2, heading.anchor, textOf(lines, heading.line, endOf(h)), -1});
            }
        } else if (heading.level == 3 && keep) {
            // A kept "###" section's text also appears inside its parent's markdown.
            m_sections.append({heading.title, 3, heading.anchor, textOf(lines, heading.line, endOf(h)), parent});
        }
    }
}

QString UserGuide::headingFor(Place place)
{
    switch (place) {
    case Place::Top:
        return kGuideStart;
    case Place::Calendar:
        return QStringLiteral("起動と作業日");
    case Place::Keying:
        return QStringLiteral("行の入力");
    case Place::DateAndDescriptions:
        return QStringLiteral("日付けの変更と適用内容の編集");
    case Place::Printing:
        return QStringLiteral("印刷");
    case Place::Keys:
        return QStringLiteral("キー操作");
    case Place::EarlierStates:
        return QStringLiteral("以前の状態に戻す");
    case Place::Export:
        return QStringLiteral("書き出し");
    case Place::Search:
        return QStringLiteral("検索");
    case Place::Reports:
        return QStringLiteral("集計と元帳");
    }
    return kGuideStart;
}

int UserGuide::sectionTitled(const QString &part) const
{
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        if (hasPart(m_sections[i].title, part))
            return int(i);
    return -1;
}

int UserGuide::sectionAt(Place place) const
{
    if (m_sections.isEmpty())
        return -1;
    const int found = sectionTitled(headingFor(place));
    // A place with no matching heading falls back to section 0, the guide's first.
    return found >= 0 ? found : 0;
}

int UserGuide::sectionNamed(const QString &fragment) const
{
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        if (m_sections[i].anchor == fragment)
            return int(i);
    return -1;
}

QString UserGuide::anchorFor(const QString &title)
{
    QString anchor;
    // Each blank becomes "-"; letters, numbers, marks, "-" and "_" stay and the rest is dropped:
    // "書き出し / export" gives "書き出し", "-", "-", "export".
    for (const char32_t c : title.trimmed().toLower().toUcs4()) {
        if (c == U' ')
            anchor += QLatin1Char('-');
        else if (QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == U'-' || c == U'_')
            anchor += QString::fromUcs4(&c, 1);
    }
    return anchor;
}
