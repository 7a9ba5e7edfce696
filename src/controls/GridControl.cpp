#include "controls/GridControl.h"

#include "text/Format.h"
#include "controls/CellEditor.h"
#include "platform/Messages.h"
#include "platform/PainterSurface.h"
#include "platform/PlatformFonts.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kGrey(184, 184, 184);
const QColor kDarkGreen(64, 128, 64);
const QColor kStripe(192, 255, 192);
const QColor kHighlight(0, 0, 64);

// A column width beyond this many units is taken as this many, so that
// pixel sums stay far from overflow.
constexpr int kWidestColumn = 9999;

const QString kTooManyWidths = QStringLiteral("error:GridControlのカラム数が32列を超えました");
const QString kTooManyHeaders = QStringLiteral("error:GridControlのヘッダカラム数が32列を超えました");
const QString kTooManyMasks = QStringLiteral("error:GridControlのマスクカラム数が32列を超えました");
const QString kBadWidthCharacter = QStringLiteral("error:GridControlのColumnWidthsで不正な文字が指定されました");

void complain(const QString &text)
{
    Messages::beep();
    Messages::show(text);
}

// Decimals of an amount entry format; -1 for any other format.
int amountDecimals(const QString &format)
{
    if (format == QLatin1String("r0"))
        return 0;
    if (format == QLatin1String("r1"))
        return 1;
    if (format == QLatin1String("r2"))
        return 2;
    return -1;
}

// Left end of an amount of width pixels in column k: 4 pixels in from the
// column's left edge, or moved left as far as the edge allows when the amount
// is wider than the cell (a 14-byte amount from a file), so that it is shown
// whole rather than cut by the next column.
int amountLeft(const GridGeometry &g, int k, double width)
{
    const int left = g.columnLeft(k) + 4;
    const int overflow = int(std::ceil(left + width)) - g.columnRight(k);
    if (overflow <= 0)
        return left;
    return qMax(g.columnLeft(k), left - overflow);
}

bool isTextFormat(const QString &format)
{
    return format.isEmpty() || format == QLatin1String("l");
}

int widthNumber(const QString &digits)
{
    int n = 0;
    for (QChar c : digits)
        n = qMin(kWidestColumn, n * 10 + (c.unicode() - '0'));
    return n;
}

// Reads a comma-separated list into target[1..32]; a 33rd piece is refused
// with tooMany.
void readTextList(const QString &list, QString *target, const QString &tooMany)
{
    int index = 1;
    QString piece;
    for (QChar c : list) {
        if (c != QLatin1Char(',')) {
            piece += c;
            continue;
        }
        target[index] = piece;
        piece.clear();
        if (index == GridGeometry::kMaxColumns) {
            complain(tooMany);
            return;
        }
        ++index;
    }
    target[index] = piece;
}

} // namespace

GridControl::GridControl(QWidget *parent)
    : QWidget(parent), m_cells(std::size_t(kMaxRow + 1) * (kMaxColumns + 1))
{
    // The edit field keeps the keyboard focus; a click here only moves it.
    setFocusPolicy(Qt::NoFocus);
}

GridControl::~GridControl() = default;

QString &GridControl::Cell(int row, int column)
{
    if (row < 0 || row > kMaxRow || column < 0 || column > kMaxColumns) {
        m_spareCell.clear();
        return m_spareCell;
    }
    return m_cells[std::size_t(row) * (kMaxColumns + 1) + column];
}

const QString &GridControl::Cell(int row, int column) const
{
    static const QString empty;
    if (row < 0 || row > kMaxRow || column < 0 || column > kMaxColumns)
        return empty;
    return m_cells[std::size_t(row) * (kMaxColumns + 1) + column];
}

void GridControl::ColumnWidths(const QString &list)
{
    int index = 1;
    QString digits;
    for (QChar c : list) {
        if (c == QLatin1Char(',')) {
            ColumnWidth[index] = widthNumber(digits) + 1;
            digits.clear();
            if (index == kMaxColumns) {
                complain(kTooManyWidths);
                return;
            }
            ++index;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
        } else {
            ColumnWidth[index] = widthNumber(digits) + 1;
            complain(kBadWidthCharacter);
            return;
        }
    }
    ColumnWidth[index] = widthNumber(digits) + 1;
}

void GridControl::ColumnHeaders(const QString &list) { readTextList(list, Header, kTooManyHeaders); }

void GridControl::ColumnMasks(const QString &list) { readTextList(list, Mask, kTooManyMasks); }

void GridControl::DrawUp(const QString &list) { readTextList(list, ColumnDrawUp, kTooManyHeaders); }

void GridControl::GetReady()
{
    if (!ScrollBar)
        return;
    ScrollBar->setMinimum(1);
    ScrollBar->setMaximum(ScrollBar->maximum() - ScrollBar->pageStep());
}

void GridControl::aListRefresh() { refresh(); }

void GridControl::refresh()
{
    // What a redraw on the control's own surface would leave: keyboard moves
    // read RowCount before the paint event comes.
    RowCount = gridGeometry().lastScreenRow(height());
    update();
}

const GridGeometry::FontMeasures &GridControl::measures() const
{
    if (m_measuredFont != TextFont || m_measuredSize != TextSize) {
        const QFontMetricsF metrics(PlatformFonts::font(TextFont, TextSize));
        m_measures = GridGeometry::measure(metrics.height(), metrics.ascent());
        m_measuredFont = TextFont;
        m_measuredSize = TextSize;
    }
    return m_measures;
}

GridGeometry GridControl::gridGeometry() const
{
    return GridGeometry(measures(), headerheight, ColumnWidth, ColumnCount, TopIndex);
}

int GridControl::columns() const { return qBound(0, ColumnCount, kMaxColumns); }

int GridControl::widthOf(int k) const { return (k >= 0 && k <= kMaxColumns) ? ColumnWidth[k] : 0; }

const QString &GridControl::maskOf(int k) const
{
    static const QString none;
    return (k >= 0 && k <= kMaxColumns) ? Mask[k] : none;
}

const QString &GridControl::drawUpOf(int k) const
{
    static const QString none;
    return (k >= 0 && k <= kMaxColumns) ? ColumnDrawUp[k] : none;
}

void GridControl::SubPaint(Surface &surface)
{
    surface.setFont(TextFont, TextSize);
    headerheight = measures().textHeight + 4;
    const GridGeometry g = gridGeometry();
    const int w = surface.width();
    const int h = surface.height();
    const int inner = w - 2;
    const int band = headerheight;

    surface.setColor(kWhite);
    surface.drawLine(1, 15, 1, 1);
    surface.drawLine(1, 1, inner, 1);
    surface.fillRect(1, band, inner, h - band - 2);

    surface.setColor(kGrey);
    surface.drawLine(inner, 1, inner, band);
    surface.drawLine(inner, band - 2, 1, band - 2);

    for (int k = 1; k <= columns(); ++k) {
        const int x = g.columnRight(k);
        surface.setColor(kDarkGreen);
        surface.drawLine(x, 1, x, band - 1);
        surface.setColor(kWhite);
        surface.drawLine(x + 1, 1, x + 1, band - 1);
    }

    surface.setColor(kBlack);
    surface.drawRect(0, 0, w - 1, h - 1);
    surface.drawLine(0, band - 1, inner, band - 1);

    const int baseline = g.headerBaseline();
    for (int k = 1; k <= columns(); ++k)
        if (!Header[k].isEmpty())
            surface.drawText(Header[k], g.columnLeft(k) + 4, baseline);

    Redraw(surface);
}

void GridControl::Redraw(Surface &surface)
{
    surface.setFont(TextFont, TextSize);
    const GridGeometry g = gridGeometry();
    const int h = surface.height();

    surface.setColor(kDarkGreen);
    for (int k = 1; k <= columns(); ++k) {
        const int x = g.columnRight(k);
        surface.drawLine(x, 16, x, h - 2);
    }

    RowCount = g.lastScreenRow(h);
    if (EditMode != 0 && EditMode != 1)
        return;

    for (int i = 0; i <= RowCount; ++i) {
        const int row = i + TopIndex;
        const int baseline = g.cellBaseline(i);
        const QColor &stripe = (i % 2 == 0) ? kStripe : kWhite;
        for (int j = 1; j <= columns(); ++j) {
            const bool highlighted = row == ClickPosY && (EditMode == 1 || j == ClickPosX);
            const QRect fill = g.cellFill(i, j);
            surface.setColor(highlighted ? kHighlight : stripe);
            surface.fillRect(fill.x(), fill.y(), fill.width(), fill.height());
            const QString &text = Cell(row, j);
            if (text.isEmpty())
                continue;
            surface.setColor(highlighted ? kWhite : kBlack);
            const int left = isTextFormat(drawUpOf(j)) ? g.columnLeft(j) + 4
                                                        : amountLeft(g, j, surface.textWidth(text));
            surface.drawText(text, left, baseline);
        }
    }
}

void GridControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PainterSurface surface(&painter, width(), height());
    SubPaint(surface);
}

void GridControl::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    ClickCell(at.x(), at.y());
    QWidget::mousePressEvent(event);
}

void GridControl::wheelEvent(QWheelEvent *event)
{
    // Eighths of a degree, 120 to a notch; fine-grained wheels add up to whole rows.
    m_wheelEighths -= event->angleDelta().y() * QApplication::wheelScrollLines();
    const int rows = m_wheelEighths / 120;
    m_wheelEighths -= rows * 120;
    if (rows != 0)
        emit MouseWheel(rows);
    event->ignore();
}

void GridControl::ClickCell(int x, int y)
{
    const GridGeometry g = gridGeometry();
    // Rows past the owner's last row are shown at the end of the scroll range
    // but hold nothing the owner keeps.
    if (g.inHeader(y) || g.rowAt(y) > LastRow)
        return;
    ClickPosY = g.rowAt(y);
    if (const int column = g.columnAt(x))
        ClickPosX = column;
    refresh();
    MoveCell(ClickPosY, ClickPosX);
}

void GridControl::MoveCell(int row, int column)
{
    if (EditMode == 1) {
        emit CellChange(ClickPosY, 0);
        refresh();
        return;
    }
    if (EditMode != 0)
        return;

    if (TextField) {
        QPoint origin = pos();
        QWidget *fieldParent = TextField->parentWidget();
        if (fieldParent != parentWidget())
            origin = fieldParent ? fieldParent->mapFromGlobal(mapToGlobal(QPoint(0, 0))) : mapToGlobal(QPoint(0, 0));
        TextField->setGeometry(gridGeometry().fieldRect(row, column).translated(origin));
        TextField->end(false);
    }

    emit CellChange(ClickPosY, ClickPosX);

    if (!TextField)
        return;
    TextField->show();
    TextField->setEnabled(true);
    const QString &format = drawUpOf(ClickPosX);
    const QString text = Format::TrimBlanks(Cell(row, column));
    if (isTextFormat(format)) {
        TextField->setMaxChars(widthOf(column) - 1);
        TextField->setText(text);
    } else if (const int decimals = amountDecimals(format); decimals >= 0) {
        static constexpr int kRoomForAmount[] = {4, 6, 7};
        TextField->setMaxChars(widthOf(column) - kRoomForAmount[decimals]);
        TextField->setText(RemoveString(text, QStringLiteral(",")));
    }
    TextField->end(false);
    TextField->setFocus();
}

void GridControl::moveFieldOffView()
{
    if (TextField)
        TextField->move(TextField->x(), kOffViewTop);
}

void GridControl::MoveRight()
{
    if (ClickPosX < ColumnCount) {
        ++ClickPosX;
        MoveCell(ClickPosY, ClickPosX);
    } else {
        ClickPosX = 1;
        MoveDown();
    }
    if (TextField)
        TextField->setText(Cell(ClickPosY, ClickPosX));
}

void GridControl::MoveLeft()
{
    if (ClickPosX < 2) {
        ClickPosX = ColumnCount;
        MoveUp();
    } else {
        --ClickPosX;
        MoveCell(ClickPosY, ClickPosX);
    }
    if (TextField)
        TextField->setText(Cell(ClickPosY, ClickPosX));
}

void GridControl::MoveUp()
{
    if (ClickPosY > 1)
        --ClickPosY;
    if (ClickPosY < TopIndex)
        TopIndex = ClickPosY;
    if (ScrollBar)
        ScrollBar->setValue(TopIndex);
    refresh();
    MoveCell(ClickPosY, ClickPosX);
    if (TextField)
        TextField->setText(Cell(ClickPosY, ClickPosX));
}

void GridControl::MoveDown()
{
    if (ClickPosY < kLastKeyRow)
        ++ClickPosY;
    if (TopIndex + RowCount < ClickPosY)
        TopIndex = ClickPosY - RowCount;
    if (ScrollBar)
        ScrollBar->setValue(TopIndex);
    refresh();
    MoveCell(ClickPosY, ClickPosX);
    if (TextField)
        TextField->setText(Cell(ClickPosY, ClickPosX));
}

void GridControl::storeOnReturn()
{
    if (maskOf(ClickPosX) != QLatin1String("0"))
        return;
    const QString text = TextField ? TextField->text() : QString();
    const QString &format = drawUpOf(ClickPosX);
    QString stored;
    if (isTextFormat(format)) {
        stored = text;
    } else if (const int decimals = amountDecimals(format); decimals >= 0) {
        // Zero and text that is no number leave the cell empty.
        const double value = ChangeSequence(text);
        if (value != 0)
            stored = SpaceSup(Format::FormatAmount(value, decimals), widthOf(ClickPosX) - 1);
    }
    Cell(ClickPosY, ClickPosX) = stored;
}

bool GridControl::KeyPress(const QString &key)
{
    const char16_t code = key.isEmpty() ? 0 : key.at(0).unicode();
    switch (code) {
    case 28:
        MoveLeft();
        moveFieldOffView();
        break;
    case 29:
        MoveRight();
        moveFieldOffView();
        break;
    case 30:
        MoveUp();
        moveFieldOffView();
        break;
    case 31:
        MoveDown();
        moveFieldOffView();
        break;
    case 13:
    case 3:
        storeOnReturn();
        if (ClickPosX == ColumnCount) {
            MoveRight();
        } else if (TextField) {
            TextField->clear();
            ++ClickPosX;
            TextField->setText(Cell(ClickPosY, ClickPosX));
        } else {
            ++ClickPosX;
        }
        moveFieldOffView();
        break;
    default:
        if (TextField && TextField->y() == kOffViewTop)
            MoveCell(ClickPosY, ClickPosX);
        return maskOf(ClickPosX) == QLatin1String("@");
    }
    refresh();
    return false;
}

double GridControl::ChangeSequence(const QString &text) const { return Format::ChangeSequence(text); }

QString GridControl::SpaceSup(const QString &text, int n) const
{
    if (n <= 0)
        return QString();
    return (QString(150, QLatin1Char(' ')) + text).right(n);
}

QString GridControl::RemoveString(const QString &text, const QString &separator) const
{
    return Format::RemoveString(text, separator);
}
