/*
 * Runs the description-editing window: the cells given to the constructor become a
 * DescriptionSheet, and every change goes through that sheet and then back to the list. Choosing a
 * row in the list copies that row into the description and code fields and into the colour
 * buttons. "登録" and "削除" change the sheet, and showRows then redraws every row from it. The scroll
 * bar and the wheel move the list's top row. "終了" emits the sheet's cells and sets m_confirmed;
 * until then Escape and close requests are ignored.
 */
#include "dialogs/DescriptionEditor.h"

#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "platform/Messages.h"
#include "platform/PlatformFonts.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace {
const QString kFont = QStringLiteral("Osaka");
const QString kListFont = QStringLiteral("アニト-Ｌ等幅");
constexpr int kTextSize = 12;
constexpr int kListTextSize = 18;

// The colour buttons' places in the window, three columns of three.
constexpr QPoint kColourButtonPlaces[DescriptionSheet::kColourChoices] = {
    {75, 375}, {75, 402}, {75, 431}, {180, 375}, {180, 402}, {180, 431}, {283, 375}, {283, 402}, {283, 431},
};

// Auto-default is off so that a button taking the focus does not take the Return key from "登録",
// which is the only default button.
QPushButton *makeButton(const QString &caption, const QRect &geometry, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    button->setFont(PlatformFonts::font(kFont, kTextSize));
    button->setAutoDefault(false);
    return button;
}

QGroupBox *makeBox(const QString &title, const QRect &geometry, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setGeometry(geometry);
    box->setFont(PlatformFonts::font(kFont, kTextSize));
    return box;
}

// A field placed by window coordinates inside a group box; it takes the box's font.
CellEditor *makeField(QGroupBox *box, const QRect &inWindow, int maxBytes)
{
    // Only the box is given as parent, so the field takes the box's font unless it is set
    // afterwards, as the description field is.
    auto *field = new CellEditor(box);
    // Window coordinates become box coordinates: the description field at (39, 318) in a box at
    // (20, 295) lands at (19, 23) inside the box.
    field->setGeometry(inWindow.translated(-box->pos()));
    field->setMaxBytes(maxBytes);
    return field;
}
} // namespace

// m_sheet is built from the cells before any widget exists, so showRows at the end of the
// constructor already has every row to show.
DescriptionEditor::DescriptionEditor(const QList<SettingsFiles::DescriptionCell> &cells, QWidget *parent)
    : QDialog(parent), m_sheet(DescriptionSheet::fromCells(cells))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("適用編集"));
    // The flags give a title bar with no close button; together with reject and closeEvent, this
    // leaves "終了" as the only way to close.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(kWidth, kHeight);

    m_list = new GridControl(this);
    m_list->setGeometry(20, 14, 533, 274);
    m_list->setTextFont(kListFont, kListTextSize);
    // The fourth column keeps each row's colour choice out of sight.
    using Entry = GridColumn::EntryRule;
    m_list->setColumns({{.width = 38, .header = QStringLiteral("適用内容"), .entry = Entry::NavigationOnly},
                        {.width = 8, .header = QStringLiteral("ボタン色"), .entry = Entry::NavigationOnly},
                        {.width = 4, .header = QStringLiteral("番号"), .entry = Entry::NavigationOnly},
                        {.hidden = true}});
    m_list->setSelectionMode(GridControl::SelectionMode::Row);
    m_list->setLastClickableRow(DescriptionSheet::kRows);
    // Tab reaches the list, where Up and Down choose a row; a click on it
    // leaves the focus in the field being typed into.
    m_list->setFocusPolicy(Qt::TabFocus);

    // The list needs an editor, but every visible column is NavigationOnly, so this one stays
    // disabled, hidden and parked at the off-view top.
    m_listEditor = new CellEditor(this);
    m_listEditor->setGeometry(20, GridControl::kOffViewTop, 100, 22);
    m_listEditor->setEnabled(false);
    m_listEditor->hide();
    m_list->setEditor(m_listEditor);

    m_listScrollBar = new QScrollBar(Qt::Vertical, this);
    m_listScrollBar->setGeometry(553, 14, 16, 272);
    // Values run from 1, the same numbering as the list's rows, because onScrolled passes the
    // value straight to setTopRow.
    m_listScrollBar->setRange(1, DescriptionSheet::kRows + 1);
    m_listScrollBar->setSingleStep(1);
    m_listScrollBar->setPageStep(10);
    m_listScrollBar->setTracking(true);
    m_listScrollBar->setFocusPolicy(Qt::NoFocus);
    m_list->setScrollBar(m_listScrollBar);
    // Called after setScrollBar, so the list prepares the bar it has just been given.
    m_list->prepareScrollBar();

    m_descriptionBox = makeBox(QStringLiteral("適用内容"), QRect(20, 295, 423, 56), this);
    m_descriptionEdit = makeField(m_descriptionBox, QRect(39, 318, 385, 24), SettingsFiles::kDescriptionWidth);
    // The list's font: a description typed here lines up as the list shows it.
    m_descriptionEdit->setFont(PlatformFonts::font(kListFont, kListTextSize));

    m_codeBox = makeBox(QStringLiteral("番号"), QRect(457, 295, 112, 56), this);
    m_codeEdit = makeField(m_codeBox, QRect(478, 318, 75, 24), SettingsFiles::kCodeWidth);

    m_colourBox = makeBox(QStringLiteral("色区分"), QRect(20, 353, 549, 106), this);
    m_colourGroup = new QButtonGroup(this);
    // Each button's id is its choice index, so checkedChoice reads the choice straight from
    // checkedId. Exclusivity keeps at most one choice checked.
    m_colourGroup->setExclusive(true);
    for (int choice = 0; choice < DescriptionSheet::kColourChoices; ++choice) {
        auto *button = new QRadioButton(DescriptionSheet::colourCaption(choice), m_colourBox);
        // The last of the nine buttons is 82 wide and the others 70.
        const int width = choice == DescriptionSheet::kColourChoices - 1 ? 82 : 70;
        button->setGeometry(QRect(kColourButtonPlaces[choice], QSize(width, 20)).translated(-m_colourBox->pos()));
        button->setFont(PlatformFonts::font(kFont, kTextSize));
        m_colourGroup->addButton(button, choice);
        m_colourButtons[choice] = button;
    }

    m_deleteButton = makeButton(QStringLiteral("削除"), QRect(20, 471, 60, 32), this);
    m_closeButton = makeButton(QStringLiteral("終了"), QRect(386, 471, 80, 32), this);
    m_registerButton = makeButton(QStringLiteral("登録"), QRect(489, 471, 80, 32), this);
    m_registerButton->setDefault(true);

    // Only the row matters: a change of column within the same row refills the fields with the
    // same row.
    connect(m_list, &GridControl::cellChanged, this, [this](int row, int) { onRowChosen(row); });
    connect(m_list, &GridControl::wheelTurned, this, &DescriptionEditor::onWheel);
    connect(m_listScrollBar, &QScrollBar::valueChanged, this, &DescriptionEditor::onScrolled);
    connect(m_registerButton, &QPushButton::clicked, this, &DescriptionEditor::onRegisterClicked);
    connect(m_deleteButton, &QPushButton::clicked, this, &DescriptionEditor::onDeleteClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &DescriptionEditor::onCloseClicked);

    showRows();
    m_descriptionEdit->setFocus();
}

int DescriptionEditor::chosenRow() const
{
    // A current row outside the sheet's rows is passed to the sheet calls as 0.
    return DescriptionSheet::isRow(m_list->currentRow()) ? m_list->currentRow() : 0;
}

void DescriptionEditor::onRowChosen(int row)
{
    if (!DescriptionSheet::isRow(row))
        return;
    const DescriptionSheet::Row &chosen = m_sheet.row(row);
    m_descriptionEdit->setText(chosen.text);
    m_codeEdit->setText(chosen.code);
    // An empty row, or one whose colour the file does not name, offers the first colour.
    const int choice = chosen.isEmpty() ? -1 : chosen.colourChoice();
    m_colourButtons[choice >= 0 ? choice : 0]->setChecked(true);
}

void DescriptionEditor::onRegisterClicked()
{
    // The fields go to the chosen row. When the sheet refuses, the user hears a beep and the list
    // is left as it was.
    if (!m_sheet.registerDescription(chosenRow(), m_descriptionEdit->text(), m_codeEdit->text(), checkedChoice())) {
        Messages::beep();
        return;
    }
    showRows();
}

void DescriptionEditor::onDeleteClicked()
{
    // The fields are cleared only when the sheet has emptied the row. A refusal keeps them and
    // beeps.
    if (!m_sheet.removeDescription(chosenRow())) {
        Messages::beep();
        return;
    }
    m_descriptionEdit->clear();
    m_codeEdit->clear();
    showRows();
}

void DescriptionEditor::onCloseClicked()
{
    // The cells are emitted while the window is still open. m_confirmed is set before accept so
    // that closeEvent stops ignoring the close.
    emit descriptionsChosen(m_sheet.toCells());
    m_confirmed = true;
    accept();
}

void DescriptionEditor::onScrolled(int value)
{
    // Setting the top row does not redraw by itself, so refresh follows.
    m_list->setTopRow(value);
    m_list->refresh();
}

void DescriptionEditor::onWheel(int rows)
{
    // The scroll bar clamps the sum to its range and then emits valueChanged, which reaches
    // onScrolled. For example, the top row 1 turned by -3 stays 1.
    m_listScrollBar->setValue(m_listScrollBar->value() + rows);
}

// Left empty: Escape, which reaches reject, leaves the window open.
void DescriptionEditor::reject()
{
    // No way out but "終了": the panel must get its cells back.
}

void DescriptionEditor::closeEvent(QCloseEvent *event)
{
    if (m_confirmed)
        event->accept();
    else
        event->ignore();
}

void DescriptionEditor::showRows()
{
    // Rows are numbered from 1 to kRows. The hidden choice column is filled along with the visible
    // ones.
    for (int row = 1; row <= DescriptionSheet::kRows; ++row) {
        for (int column = DescriptionSheet::kTextColumn; column <= DescriptionSheet::kChoiceColumn; ++column)
            m_list->setCell(row, column, m_sheet.listText(row, column));
    }
    m_list->refresh();
}

std::optional<int> DescriptionEditor::checkedChoice() const
{
    // checkedId is -1 when no button is checked.
    const int id = m_colourGroup->checkedId();
    if (id < 0)
        return std::nullopt;
    return id;
}
