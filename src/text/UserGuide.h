#pragma once

#include <QList>
#include <QString>

// The user guide that the program shows: the user's sections of the README,
// taken from its Markdown text as it is, so that what GitHub shows and what
// the help window shows cannot differ. The guide begins at the section
// "## 使い方 / User guide" and runs to the end of the README, less the
// sections written for developers (Tests, Performance, Layout).
//
// The guide is cut into sections at its "##" and "###" headings: a "##"
// section holds its own "###" subsections, a "###" section runs to the next
// heading of either level. Headings inside fenced code are text.
class UserGuide
{
public:
    // Where the user is when asking for help, and the section that tells about it.
    enum class Place {
        Top,          // the guide's first section
        Calendar,     // 起動と作業日
        Keying,       // 行の入力: the slip grid and its panels
        DateAndDescriptions, // 日付けの変更と適用内容の編集
        Printing,     // 印刷
        Keys,         // キー操作
        EarlierStates, // 以前の状態に戻す
        Export,       // 書き出し
        Search,       // 検索
        Reports,      // 集計と元帳
    };

    struct Section
    {
        // The heading's text without its "#" marks: "行の入力 / Keying a row".
        QString title;
        // 2 for "##", 3 for "###".
        int level = 2;
        // The name GitHub gives the heading as a link target (see anchorFor).
        QString anchor;
        // The section's Markdown: its heading line, its text and, for a "##"
        // section, its subsections. Lines as in the README.
        QString markdown;
        // The index of the "##" section that holds a "###" one; -1 for a "##" section.
        int parent = -1;
    };

    explicit UserGuide(const QString &readme);

    // The guide's sections in the README's order; empty when the README has
    // no "使い方" section.
    const QList<Section> &sections() const { return m_sections; }

    // The index of the section that tells about place; the first section
    // when the README has no heading for it, -1 when the guide is empty.
    int sectionAt(Place place) const;
    // The index of the section that a link "#fragment" names; -1 when no
    // section of the guide has that name.
    int sectionNamed(const QString &fragment) const;
    // The heading's text for place, or one of its parts that " / " separates
    // ("行の入力"): how sectionAt finds it.
    static QString headingFor(Place place);

    // The link target that GitHub makes of a heading's text: lower case,
    // punctuation other than "-" and "_" dropped, each blank a "-"
    // ("書き出し / Export" → "書き出し--export").
    static QString anchorFor(const QString &title);

private:
    int sectionTitled(const QString &part) const;

    QList<Section> m_sections;
};
