#include "SlipWindowOnScreen.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// The content area of the main window, under its menu bar.
constexpr int kContentHeight = 930;

// The panels and buttons of the content area (x, y, width, height). The
// two panels share one place, the account panel's.
constexpr QRect kAccountPanel(22, 502, 1071, 408);
constexpr QRect kDescriptionPanel = kAccountPanel;
constexpr QRect kCalendarButton(221, 17, 80, 32);
constexpr QRect kPrintButton(901, 17, 85, 32);
constexpr QRect kQuitButton(1008, 17, 85, 32);

// The centre of cell (column, row) of a button panel laid out in rect:
// cells of (width − 3) / columns × (height − 3) / rows pixels from one pixel in.
QPoint panelCell(const QRect &rect, int columns, int rows, int column, int row)
{
    const double w = (rect.width() - 3) / double(columns);
    const double h = (rect.height() - 3) / double(rows);
    return rect.topLeft() + QPoint(1 + int(w * (column - 0.5)), 1 + int(h * (row - 0.5)));
}

bool isDark(QRgb pixel) { return qGray(pixel) < 110; }

// The colours the grid paints: the green of every other row and its column lines.
constexpr QRgb kStripe = qRgb(0xC0, 0xFF, 0xC0);
constexpr QRgb kColumnLine = qRgb(0x40, 0x80, 0x40);
constexpr QRect kGrid(22, 61, 1055, 404);

} // namespace

bool SlipWindowOnScreen::find(int ms)
{
    const std::optional<RealProgram::Window> found = RealProgram::waitForWindow(QStringLiteral("^振替伝票\\*?$"), ms);
    if (!found)
        return false;
    m_window = *found;
    return true;
}

int SlipWindowOnScreen::menuBarHeight() const { return m_window.frame.height() - kContentHeight; }

QPoint SlipWindowOnScreen::at(int x, int y) const
{
    return m_window.frame.topLeft() + QPoint(x, menuBarHeight() + y);
}

void SlipWindowOnScreen::focus() const { RealProgram::focus(m_window.id); }

void SlipWindowOnScreen::click(int x, int y) const { RealProgram::click(at(x, y)); }

void SlipWindowOnScreen::clickCalendarButton() const
{
    click(kCalendarButton.center().x(), kCalendarButton.center().y());
}

void SlipWindowOnScreen::clickPrintButton() const { click(kPrintButton.center().x(), kPrintButton.center().y()); }

void SlipWindowOnScreen::clickQuitButton() const { click(kQuitButton.center().x(), kQuitButton.center().y()); }

void SlipWindowOnScreen::pickAccount(int column, int row) const
{
    const QPoint p = panelCell(kAccountPanel, 9, 15, column, row);
    click(p.x(), p.y());
}

void SlipWindowOnScreen::pickDescription(int column, int row) const
{
    const QPoint p = panelCell(kDescriptionPanel, 3, 15, column, row);
    click(p.x(), p.y());
}

RowBands rowBands(const QImage &picture, const QRect &grid)
{
    // Down three places across the grid: the first green pixel is the top of
    // row 1, the first white one after it the top of row 2. Text is neither
    // green nor white (drawn on either, its pixels blend with it), so it
    // is passed over. A current cell or row is painted over its stripe: the
    // place where the first stripe starts highest tells.
    RowBands bands;
    for (const int x : {grid.left() + 30, grid.left() + 300, grid.left() + 700}) {
        if (x >= grid.right() || x >= picture.width())
            continue;
        int firstStripe = -1;
        for (int y = grid.top(); y < grid.bottom() && y < picture.height(); ++y) {
            const QRgb pixel = picture.pixel(x, y) & 0xFFFFFF;
            if (firstStripe < 0 && pixel == (kStripe & 0xFFFFFF)) {
                firstStripe = y;
            } else if (firstStripe >= 0 && pixel == 0xFFFFFF) {
                if (bands.rowHeight == 0 || firstStripe < bands.firstRowTop) {
                    bands.firstRowTop = firstStripe;
                    bands.rowHeight = y - firstStripe;
                }
                break;
            }
        }
    }
    return bands;
}

SlipWindowOnScreen::GridLines SlipWindowOnScreen::gridLines() const
{
    const QImage shot = picture();
    GridLines lines;
    if (shot.isNull())
        return lines;
    const int top = menuBarHeight();
    const RowBands bands = rowBands(shot, kGrid.translated(0, top));
    if (bands.rowHeight == 0)
        return {};
    lines.firstRowTop = bands.firstRowTop - top;
    lines.rowHeight = bands.rowHeight;
    const int y = bands.firstRowTop + bands.rowHeight / 2;
    lines.columnLines.append(kGrid.left());
    for (int cx = kGrid.left() + 1; cx < kGrid.right(); ++cx) {
        if ((shot.pixel(cx, y) & 0xFFFFFF) == (kColumnLine & 0xFFFFFF))
            lines.columnLines.append(cx);
    }
    return lines;
}

void SlipWindowOnScreen::clickCell(int row, int column) const
{
    const GridLines lines = gridLines();
    if (column < 1 || column >= lines.columnLines.size())
        return;
    const int x = (lines.columnLines.at(column - 1) + lines.columnLines.at(column)) / 2;
    const int y = lines.firstRowTop + lines.rowHeight * (row - 1) + lines.rowHeight / 2;
    click(x, y);
}

QList<int> SlipWindowOnScreen::menuTitleCentres() const
{
    // The titles are runs of dark pixels along the menu bar; the gaps
    // between the characters of one title are narrower than those between
    // titles. The pointer goes away from the bar first: the title under it
    // is highlighted.
    RealProgram::movePointer(at(m_window.frame.width() / 2, kContentHeight - 10));
    RealProgram::waitUntil([] { return false; }, 200);
    const QImage bar = picture().copy(0, 0, m_window.frame.width(), menuBarHeight());
    QList<int> centres;
    int runStart = -1;
    int lastDark = -100;
    for (int x = 0; x < bar.width(); ++x) {
        bool dark = false;
        for (int y = 0; y < bar.height() && !dark; ++y)
            dark = isDark(bar.pixel(x, y));
        if (!dark)
            continue;
        if (x - lastDark > 8) {
            if (runStart >= 0)
                centres.append((runStart + lastDark) / 2);
            runStart = x;
        }
        lastDark = x;
    }
    if (runStart >= 0)
        centres.append((runStart + lastDark) / 2);
    return centres;
}

void SlipWindowOnScreen::chooseMenuItem(int menuIndex, int item) const
{
    const QList<int> titles = menuTitleCentres();
    if (menuIndex >= titles.size())
        return;
    const QList<quint64> before = RealProgram::visibleProgramWindows();
    RealProgram::click(m_window.frame.topLeft() + QPoint(titles.at(menuIndex), menuBarHeight() / 2));
    // The menu is a window of its own: the keys wait for it.
    RealProgram::waitUntil(
        [&] {
            const QList<quint64> now = RealProgram::visibleProgramWindows();
            return std::any_of(now.cbegin(), now.cend(), [&](quint64 id) { return !before.contains(id); });
        },
        10000);
    QStringList keys;
    for (int k = 0; k < item; ++k)
        keys.append(QStringLiteral("Down"));
    keys.append(QStringLiteral("Return"));
    RealProgram::keys(keys);
}

std::optional<QString> SlipWindowOnScreen::editedText() const
{
    return RealProgram::copyWithKeys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
}

QImage SlipWindowOnScreen::picture() const
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("window.png"));
    if (!RealProgram::screenshot(m_window.id, path))
        return {};
    return QImage(path);
}

bool SlipWindowOnScreen::savePicture(const QString &path) const { return RealProgram::screenshot(m_window.id, path); }

bool confirmCalendar(int daysLater, const QString &picturePath, int ms)
{
    const std::optional<RealProgram::Window> calendar = RealProgram::waitForWindow(QStringLiteral("^カレンダー"), ms);
    if (!calendar)
        return false;
    if (!picturePath.isEmpty())
        RealProgram::screenshot(calendar->id, picturePath);
    RealProgram::focus(calendar->id);
    RealProgram::keyTimes(QStringLiteral("Up"), daysLater);
    // Return is the calendar's OK.
    RealProgram::key(QStringLiteral("Return"));
    return RealProgram::waitForWindowGone(calendar->id, ms);
}

void clickInWindow(const RealProgram::Window &window, int x, int y)
{
    RealProgram::click(window.frame.topLeft() + QPoint(x, y));
}

std::optional<QString> takeMessage(quint64 mainWindow, const QString &picturePath, int ms)
{
    const std::optional<RealProgram::Window> box =
        RealProgram::waitForWindow(QStringLiteral("^振替伝票$"), ms, {mainWindow});
    if (!box)
        return std::nullopt;
    RealProgram::focus(box->id);
    if (!picturePath.isEmpty())
        RealProgram::screenshot(box->id, picturePath);
    // A click on the first line of the text (right of the icon) lets the
    // keys select and copy it; Return still presses the button.
    RealProgram::click(box->frame.topLeft() + QPoint(70, 16));
    const std::optional<QString> copied =
        RealProgram::copyWithKeys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
    RealProgram::key(QStringLiteral("Return"));
    if (!RealProgram::waitForWindowGone(box->id, ms))
        return std::nullopt;
    return copied;
}
