/*
 * Shows the program's user guide. The README resource is read into a UserGuide; its sections
 * become a contents tree, and the chosen section's Markdown is shown in a text browser. Choosing
 * in the tree, following an in-guide link, and showPlace all end in showSection. showSection
 * reloads the text only when m_current changes, always scrolls to the top, and keeps the tree's
 * current item on the section shown.
 */
#include "dialogs/GuideWindow.h"

#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>

namespace {

QString readmeText()
{
    QFile file(QString::fromLatin1(GuideWindow::kReadmeResource));
    // Gives an empty text when the resource cannot be opened.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The guide's text: pictures come from the resources, and wide ones are
// scaled down once here, smoothly, rather than overflowing the page.
class GuideText : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl &name) override
    {
        // Only image loads are redirected; every other resource goes to QTextBrowser's default
        // handling.
        if (type != QTextDocument::ImageResource)
            return QTextBrowser::loadResource(type, name);
        // A qrc URL maps to its resource path. Any other name is read relative to kResourceFolder,
        // so "shots/main.png" becomes ":/guide/shots/main.png".
        const QString path = name.scheme() == QLatin1String("qrc")
                                 ? QLatin1Char(':') + name.path()
                                 : QString::fromLatin1(GuideWindow::kResourceFolder) + QLatin1Char('/') + name.path();
        QImage picture(path);
        // Scaling keeps the aspect ratio: a 1440×900 picture is shown at 720×450.
        if (picture.width() > GuideWindow::kMaxPictureWidth)
            picture = picture.scaledToWidth(GuideWindow::kMaxPictureWidth, Qt::SmoothTransformation);
        return picture;
    }
};

// Each tree item stores its section index under this role, so lookups do not depend on titles,
// which may repeat.
constexpr int kSectionRole = Qt::UserRole;

} // namespace

GuideWindow::GuideWindow(QWidget *parent) : QDialog(parent), m_guide(readmeText())
{
    setWindowTitle(QStringLiteral("使い方"));

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    m_contents = new QTreeWidget(splitter);
    m_contents->setHeaderHidden(true);
    m_contents->setColumnCount(1);
    m_contents->setAccessibleName(QStringLiteral("目次"));
    m_text = new GuideText(splitter);
    m_text->setOpenLinks(false);
    m_text->setAccessibleName(QStringLiteral("使い方"));
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);

    QList<QTreeWidgetItem *> items;
    const QList<UserGuide::Section> &sections = m_guide.sections();
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const UserGuide::Section &section = sections[i];
        // items runs parallel to sections. A parent index must name an earlier section, because
        // only items already created are in the list.
        QTreeWidgetItem *item = section.parent < 0 ? new QTreeWidgetItem(m_contents)
                                                   : new QTreeWidgetItem(items.at(section.parent));
        item->setText(0, section.title);
        // The contents are narrow: the whole title where it is cut short.
        item->setToolTip(0, section.title);
        item->setData(0, kSectionRole, int(i));
        items.append(item);
    }
    m_contents->expandAll();
    m_contents->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_contents->setTextElideMode(Qt::ElideRight);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    constexpr int contentsWidth = 300;
    // The window starts 1080×720: 300 for the contents, plus the widest picture, plus 60. It is
    // shrunk to nine tenths of the available screen when that is smaller.
    splitter->setSizes({contentsWidth, kMaxPictureWidth + 40});
    QSize size(contentsWidth + kMaxPictureWidth + 60, 720);
    if (const QScreen *screen = parent ? parent->screen() : this->screen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size);

    // item is null when the tree loses its current item, and then nothing is shown.
    connect(m_contents, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            showSection(item->data(0, kSectionRole).toInt());
    });
    connect(m_text, &QTextBrowser::anchorClicked, this, &GuideWindow::followLink);

    // showSection(0) is only valid when there is at least one section. Otherwise the browser shows
    // a notice.
    if (sections.isEmpty())
        m_text->setPlainText(QStringLiteral("この振替伝票には使い方が入っていません。"));
    else
        showSection(0);
    // Arrows and page keys scroll the text at once.
    m_text->setFocus();
}

void GuideWindow::showPlace(UserGuide::Place place)
{
    if (const int index = m_guide.sectionAt(place); index >= 0)
        showSection(index);
}

void GuideWindow::showSection(int index)
{
    const QList<UserGuide::Section> &sections = m_guide.sections();
    if (index < 0 || index >= sections.size())
        return;
    // Resetting the Markdown only on a change avoids re-rendering when the tree's own signal comes
    // back here.
    if (index != m_current) {
        m_current = index;
        m_text->setMarkdown(sections.at(index).markdown);
    }
    m_text->verticalScrollBar()->setValue(0);
    m_text->horizontalScrollBar()->setValue(0);
    // The contents follow a link or a request from outside.
    const QList<QTreeWidgetItem *> found =
        m_contents->findItems(sections.at(index).title, Qt::MatchExactly | Qt::MatchRecursive);
    for (QTreeWidgetItem *item : found)
        if (item->data(0, kSectionRole).toInt() == index && m_contents->currentItem() != item)
            m_contents->setCurrentItem(item);
}

void GuideWindow::followLink(const QUrl &url)
{
    // A fragment-only link names a section. An unknown name gives an index that showSection
    // rejects.
    if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment()) {
        showSection(m_guide.sectionNamed(url.fragment(QUrl::FullyDecoded)));
        return;
    }
    // Links are not opened by the browser itself (setOpenLinks(false)), so any scheme other than
    // these three does nothing.
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")
        || url.scheme() == QLatin1String("mailto"))
        QDesktopServices::openUrl(url);
}
