// The slip grid's two hot paths: repainting the grid as it stands on screen
// (beside a QTableView showing the same texts, the toolkit's own answer), and
// one keystroke that moves the current cell, with the running totals the main
// window computes on every move.

#include "text/Format.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "platform/EditKey.h"
#include "platform/PainterSurface.h"
#include "platform/PlatformFonts.h"
#include "slip/Amount.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Grid rows and columns count from 1 (setCell runs over 1..kRows and 1..kColumns), the table
// model's from 0; kGridSize is the grid's pixel size, reused for the table view and every image
// rendered into.
constexpr int kRows = 500;
constexpr int kColumns = 6;
const QSize kGridSize(1055, 404);

// The text of a cell by 1-based row and column, shared by grid and table view. Column 5 takes the
// account three places after column 2's, so a row's two accounts differ.
QString slipText(int row, int column)
{
    static const QStringList accounts = {QStringLiteral("現金"), QStringLiteral("普通預金"), QStringLiteral("売上高"),
                                         QStringLiteral("支払家賃"), QStringLiteral("仕入"), QStringLiteral("買掛金")};
    static const QStringList descriptions = {QStringLiteral("４月分家賃　本社"), QStringLiteral("売上計上 A-1024"),
                                             QStringLiteral("消耗品購入"), QStringLiteral("振込手数料")};
    switch (column) {
    case 1:
    case 6:
        // Both amount columns get the same value from the row: row 3 gives 3 * 7919 % 9000000 +
        // 100 = 23857, formatted and right-justified to 13 characters.
        return Format::rightJustified(Format::formatAmount(double((row * 7919) % 9000000 + 100)), 13);
    case 2:
        return accounts[row % accounts.size()];
    case 3:
        return descriptions[row % descriptions.size()];
    case 4:
        return row % 5 == 0 ? QStringLiteral("A") : QString();
    case 5:
        return accounts[(row + 3) % accounts.size()];
    default:
        return {};
    }
}

// The main window's part that the benchmarks need: the grid with its field and
// scroll bar, and the two total labels, wired as the main window wires them.
class SlipWindow : public QWidget
{
public:
    SlipWindow()
    {
        resize(1114, 930);
        grid = new GridControl(this);
        grid->setGeometry(QRect(QPoint(22, 61), kGridSize));
        field = new CellEditor(this);
        field->setFont(PlatformFonts::font(QStringLiteral("アニト-Ｌ等幅"), 18));
        field->hide();
        bar = new QScrollBar(Qt::Vertical, this);
        bar->setGeometry(1077, 61, 16, 404);
        bar->setRange(0, 500);
        bar->setPageStep(10);
        debitTotal = new QLabel(this);
        debitTotal->setGeometry(19, 463, 141, 24);
        creditTotal = new QLabel(this);
        creditTotal->setGeometry(858, 463, 141, 24);

        using Entry = GridColumn::EntryRule;
        using Format = GridColumn::Format;
        grid->setTextFont(QStringLiteral("アニト-Ｌ等幅"), 18);
        grid->setColumns({
            {.width = 13, .header = QStringLiteral(" 借 方 金 額"), .entry = Entry::OwnerFills, .format = Format::Amount0},
            {.width = 12, .header = QStringLiteral(" 借 方 科 目"), .entry = Entry::OwnerFills},
            {.width = 36, .header = QStringLiteral("           適           用"), .entry = Entry::StoreOnReturn},
            {.width = 6, .entry = Entry::StoreOnReturn},
            {.width = 12, .header = QStringLiteral(" 貸 方 科 目"), .entry = Entry::OwnerFills},
            {.width = 13, .header = QStringLiteral(" 貸 方 金 額"), .entry = Entry::OwnerFills, .format = Format::Amount0},
        });
        grid->setEditor(field);
        grid->setScrollBar(bar);
        grid->prepareScrollBar();
        for (int row = 1; row <= kRows; ++row)
            for (int column = 1; column <= kColumns; ++column)
                grid->setCell(row, column, slipText(row, column));

        // The field passes each key's text, as an edit key, to the grid's handleKey, so the Down
        // that pressDown sends to the field reaches the grid.
        field->keyHandler = [this](const QString &key) { return grid->handleKey(editKeyOf(key)); };
        // Scrolling sets the grid's top row to the bar's value, disables the field and refreshes;
        // restart in keystrokes sets off this handler when it moves the bar to 1 from another
        // value.
        connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
            grid->setTopRow(value);
            field->setEnabled(false);
            grid->refresh();
        });
        connect(grid, &GridControl::cellChanged, this, [this](int, int) { showTotals(); });
    }

    // As the slip window shows the session's totals: every row's amount
    // cells read as whole yen.
    void showTotals()
    {
        // With slipText's cells, columns 1 and 6 of each row hold the same string, so the totals
        // come out equal and the labels are black; red shows only once a cell makes them differ.
        Amount debit;
        Amount credit;
        for (int row = 1; row <= kRows; ++row) {
            debit += Amount::ofCell(grid->cell(row, 1));
            credit += Amount::ofCell(grid->cell(row, 6));
        }
        QPalette palette = debitTotal->palette();
        palette.setColor(QPalette::WindowText, debit == credit ? QColor(0, 0, 0) : QColor(255, 0, 0));
        debitTotal->setPalette(palette);
        creditTotal->setPalette(palette);
        debitTotal->setText(debit.formatted());
        creditTotal->setText(credit.formatted());
    }

    void pressDown()
    {
        // sendEvent delivers the press synchronously, so the key handling and any cellChanged it
        // causes finish before pressDown returns.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(field, &press);
    }

    // All five widgets are created with the window as parent, so Qt deletes them with it.
    GridControl *grid;
    CellEditor *field;
    QScrollBar *bar;
    QLabel *debitTotal;
    QLabel *creditTotal;
};

// The windows live from their first use until main() ends, before the
// application object goes.
struct Windows
{
    // Members are destroyed in reverse order, so the table view goes before the model it shows.
    std::unique_ptr<SlipWindow> slip;
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<QTableView> table;
};
// Made in main after the QApplication and reset before it ends; slipWindow and tableView
// dereference it, so they work only while the benchmarks run.
std::unique_ptr<Windows> gWindows;

// Built and shown on first use; processEvents handles what showing queued before any benchmark
// times the window.
SlipWindow &slipWindow()
{
    if (!gWindows->slip) {
        gWindows->slip = std::make_unique<SlipWindow>();
        gWindows->slip->show();
        QApplication::processEvents();
    }
    return *gWindows->slip;
}

QTableView &tableView()
{
    if (gWindows->table)
        return *gWindows->table;
    // Item (row, column) takes slipText(row + 1, column + 1), the grid's cell at the same place.
    auto model = std::make_unique<QStandardItemModel>(kRows, kColumns);
    model->setHorizontalHeaderLabels({QStringLiteral(" 借 方 金 額"), QStringLiteral(" 借 方 科 目"),
                                      QStringLiteral("           適           用"), QString(),
                                      QStringLiteral(" 貸 方 科 目"), QStringLiteral(" 貸 方 金 額")});
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            model->setItem(row, column, new QStandardItem(slipText(row + 1, column + 1)));

    auto view = std::make_unique<QTableView>();
    view->setFont(PlatformFonts::font(QStringLiteral("アニト-Ｌ等幅"), 18));
    view->setModel(model.get());
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(23);
    view->setAlternatingRowColors(true);
    // Each width is the grid column's width plus one, times 9 pixels: the description column gets
    // 37 * 9 = 333.
    const int widths[kColumns] = {14, 13, 37, 7, 13, 14};
    for (int column = 0; column < kColumns; ++column)
        view->setColumnWidth(column, widths[column] * 9);
    view->resize(kGridSize);
    // Model index (3, 2) is the grid's cell (4, 3), the cell BM_GridRepaint makes current, so both
    // repaints show the same current cell.
    view->setCurrentIndex(model->index(3, 2));
    view->show();
    QApplication::processEvents();

    // The model moves into gWindows after the view holds its pointer; moving a unique_ptr leaves
    // the object where it is, so that pointer stays valid.
    gWindows->model = std::move(model);
    gWindows->table = std::move(view);
    return *gWindows->table;
}

QImage screenImage()
{
    // The loops reuse one image without refilling it, so each render paints over the previous one.
    QImage image(kGridSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::lightGray);
    return image;
}

void BM_GridRepaint(benchmark::State &state)
{
    SlipWindow &window = slipWindow();
    window.grid->setCurrentCell(4, 3);
    QImage image = screenImage();
    for (auto _ : state) {
        window.grid->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_GridRepaint)->Unit(benchmark::kMicrosecond);

void BM_GridPaintOnSurface(benchmark::State &state)
{
    SlipWindow &window = slipWindow();
    QImage image = screenImage();
    for (auto _ : state) {
        // A QPainter for each iteration, ended as it leaves scope, drives paintGrid straight onto
        // a PainterSurface, without going through QWidget::render.
        QPainter painter(&image);
        PainterSurface surface(&painter, kGridSize.width(), kGridSize.height());
        window.grid->paintGrid(surface);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_GridPaintOnSurface)->Unit(benchmark::kMicrosecond);

void BM_TableViewRepaint(benchmark::State &state)
{
    QTableView &view = tableView();
    QImage image = screenImage();
    for (auto _ : state) {
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_TableViewRepaint)->Unit(benchmark::kMicrosecond);

// From a cell in column 1 down one row: the grid's moveDown, the field laid
// over the new cell, and the owner's running totals over 500 rows.
void keystrokes(benchmark::State &state, bool repaint)
{
    SlipWindow &window = slipWindow();
    // restart puts the bar at 1 and the current cell at (1, 1), then handles pending events.
    auto restart = [&window] {
        window.bar->setValue(1);
        window.grid->setCurrentCell(1, 1);
        window.grid->moveTo(1, 1);
        QApplication::processEvents();
    };
    restart();
    for (auto _ : state) {
        window.pressDown();
        // Without repaint, events the moves queue are handled only in restart, with timing paused;
        // with it, each keystroke's queued events are handled inside the timed part.
        if (repaint)
            QApplication::processEvents();
        if (window.grid->currentRow() >= GridControl::kLastKeyRow) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
    }
}

void BM_KeystrokeMoveDown(benchmark::State &state) { keystrokes(state, false); }
BENCHMARK(BM_KeystrokeMoveDown)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeMoveDownWithRepaint(benchmark::State &state) { keystrokes(state, true); }
BENCHMARK(BM_KeystrokeMoveDownWithRepaint)->Unit(benchmark::kMicrosecond);

// The peer: a QTableView over the same texts taking Down and repainting.
void BM_TableViewKeystrokeMoveDownWithRepaint(benchmark::State &state)
{
    QTableView &view = tableView();
    QAbstractItemModel *model = view.model();
    auto restart = [&view, model] {
        view.setCurrentIndex(model->index(0, 0));
        view.scrollToTop();
        QApplication::processEvents();
    };
    restart();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&view, &press);
        QApplication::processEvents();
        // Row kRows - 1 = 499 is the model's last, where Down cannot go further, so the walk
        // starts again from the top, untimed.
        if (view.currentIndex().row() >= kRows - 1) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TableViewKeystrokeMoveDownWithRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication and then benchmark::Initialize each take the arguments they know from argc and
    // argv; any left over make the program exit with 1.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    gWindows = std::make_unique<Windows>();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The windows are deleted while the QApplication still exists; it goes only when main returns.
    gWindows.reset();
    return 0;
}
