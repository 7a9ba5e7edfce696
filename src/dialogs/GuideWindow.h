#pragma once

#include "text/UserGuide.h"

#include <QDialog>
#include <QString>

class QTextBrowser;
class QTreeWidget;
class QUrl;

// "使い方": the user guide inside the program. The guide is the README that
// the build puts into the program's resources (with the pictures it shows),
// cut into sections by UserGuide: the sections are listed on the left, the
// chosen one is shown on the right, rendered from its Markdown. A link to
// another section of the guide shows that section; a link to the web opens
// in the desktop's browser. Not modal: the user reads it beside the window
// asked from, where it stays on top; Escape closes it.
class GuideWindow : public QDialog
{
    Q_OBJECT

public:
    // Where the build puts the README, and the folder its pictures' paths
    // start from.
    static constexpr const char *kReadmeResource = ":/guide/README.md";
    static constexpr const char *kResourceFolder = ":/guide";
    // Pictures wider than this are shown at this width, in pixels, so that a
    // screenshot of the main window fits beside the contents.
    static constexpr int kMaxPictureWidth = 720;

    explicit GuideWindow(QWidget *parent = nullptr);

    // Shows the section that tells about place.
    void showPlace(UserGuide::Place place);
    // Shows the guide's section index (of guide().sections()).
    void showSection(int index);
    // The section shown; -1 when the guide is empty.
    int currentSection() const { return m_current; }
    const UserGuide &guide() const { return m_guide; }

    // Public so that tests drive them as a user would.
    QTreeWidget *m_contents = nullptr; // the sections, "###" ones under their "##"
    QTextBrowser *m_text = nullptr;    // the section shown

private:
    void followLink(const QUrl &url);

    UserGuide m_guide;
    int m_current = -1;
};
