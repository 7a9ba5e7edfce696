/*
 * Drives DescriptionEditor, the modal window that edits 45 description cells, through its member
 * controls and DescriptionEditorDriver. Each test opens an editor on sampleCells, which fills four
 * of the 45 rows. It then acts by clicks, typing or direct field changes, and checks the list's
 * four columns, the fields, the colour buttons and the beeps that MessageRecorder counts. The
 * cells handed back through descriptionsChosen when 終了 is pressed are gathered in
 * OpenEditor::finished and compared with sampleCells. Rows count from 1, 15 to a panel column, so
 * row 16 is column 2 row 1.
 */
#include "DescriptionEditorDriver.h"
#include "TestSupport.h"

#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "dialogs/DescriptionEditor.h"
#include "platform/PlatformFonts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using SettingsFiles::DescriptionCell;

namespace {
// 45 empty cells, then the given ones put at their rows (counted from 1).
QList<DescriptionCell> cellsWith(const QList<QPair<int, DescriptionCell>> &filled)
{
    // Row r goes to index r - 1, so row 45 fills the last index, 44.
    QList<DescriptionCell> cells(DescriptionSheet::kRows);
    for (const auto &[row, cell] : filled)
        cells[row - 1] = cell;
    return cells;
}

// A cell's colourIndex is one more than the button index the list shows in its fourth column.
// kRent's 4 shows as みずいろ, button 3, and kSales' 1 shows as シアン, button 0.
const DescriptionCell kRent{QStringLiteral("家賃"), 4, QStringLiteral("12")};
const DescriptionCell kSales{QStringLiteral("現金売上"), 1, QStringLiteral("11")};
const DescriptionCell kPostage{QStringLiteral("切手代"), 9, QStringLiteral("45")};
// 12 matches none of the nine colour buttons, so the list leaves both colour columns empty, and
// clicking the row offers cyan.
const DescriptionCell kDamaged{QStringLiteral("色のない適用"), 12, QStringLiteral("7")};

QList<DescriptionCell> sampleCells()
{
    // Rows 1, 16, 17 and 45: the first and last rows, the start of a panel column, and the unknown
    // colour.
    return cellsWith({{1, kSales}, {16, kRent}, {17, kDamaged}, {45, kPostage}});
}

// Compares field by field, so a failure names the field that differs.
void compareCell(const DescriptionCell &actual, const DescriptionCell &expected)
{
    QCOMPARE(actual.text, expected.text);
    QCOMPARE(actual.colourIndex, expected.colourIndex);
    QCOMPARE(actual.code, expected.code);
}

// An editor on the screen, with the cells "終了" hands back. The window
// deletes itself when it closes.
struct OpenEditor
{
    // The lambda holds this, so an OpenEditor must stay where it was built while the window can
    // still emit. The connection ends when the editor is destroyed.
    explicit OpenEditor(const QList<DescriptionCell> &cells = sampleCells())
        : editor(new DescriptionEditor(cells))
    {
        QObject::connect(editor, &DescriptionEditor::descriptionsChosen, editor,
                         [this](const QList<DescriptionCell> &handed) { finished.append(handed); });
        editor->show();
    }
    // The editor may already have deleted itself after 終了; the QPointer is then null, and deleting
    // null does nothing.
    ~OpenEditor() { delete editor.data(); }

    void clickRow(int row) { DescriptionEditorDriver::clickRow(editor, row); }
    void press(QPushButton *button) { DescriptionEditorDriver::press(button); }

    // The list's four columns of a row.
    QStringList listRow(int row) const
    {
        // Columns 1 to 4 hold the description, the colour name, the code and the colour button
        // index as text, which is empty for an unknown colour.
        QStringList texts;
        for (int column = 1; column <= 4; ++column)
            texts.append(editor->m_list->cell(row, column));
        return texts;
    }

    QPointer<DescriptionEditor> editor;
    // One entry per descriptionsChosen emission. The tests expect exactly one after 終了 and none
    // before it.
    QList<QList<DescriptionCell>> finished;
};

// Maps a data-row name to the editor's member widget. Unknown names give nullptr, which the
// caller's QVERIFY rejects.
QWidget *controlNamed(DescriptionEditor *editor, const QString &name)
{
    if (name == QStringLiteral("list")) return editor->m_list;
    if (name == QStringLiteral("scroll bar")) return editor->m_listScrollBar;
    if (name == QStringLiteral("description box")) return editor->m_descriptionBox;
    if (name == QStringLiteral("description")) return editor->m_descriptionEdit;
    if (name == QStringLiteral("code box")) return editor->m_codeBox;
    if (name == QStringLiteral("code")) return editor->m_codeEdit;
    if (name == QStringLiteral("colour box")) return editor->m_colourBox;
    if (name == QStringLiteral("delete")) return editor->m_deleteButton;
    if (name == QStringLiteral("close")) return editor->m_closeButton;
    if (name == QStringLiteral("register")) return editor->m_registerButton;
    if (name.startsWith(QStringLiteral("colour ")))
        return editor->m_colourButtons[name.mid(7).toInt()];
    return nullptr;
}

// Group boxes carry their caption as a title and buttons carry it as text. Other widgets have
// none, so their data rows give an empty caption.
QString captionOf(QWidget *control)
{
    if (auto *box = qobject_cast<QGroupBox *>(control))
        return box->title();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    return QString();
}

QWheelEvent wheelDown(const QPointF &at)
{
    // An angle delta of -120 is one wheel notch downwards, with no pixel delta and no scroll
    // phase.
    return QWheelEvent(at, at, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
}
} // namespace

class TestDescriptionEditor : public QObject
{
    Q_OBJECT

private slots:
    void windowIsFixedModalAndHasNoOtherWayOut();
    void controlsLieWhereTheyBelong_data();
    void controlsLieWhereTheyBelong();
    void listIsARowListOfFortyFiveRows();
    void openingFillsTheList_data();
    void openingFillsTheList();
    void clickingARowFillsTheFieldsAndTheColour_data();
    void clickingARowFillsTheFieldsAndTheColour();
    void descriptionFieldUsesTheListsFont();
    void fieldsKeepToTheFileWidths_data();
    void fieldsKeepToTheFileWidths();
    void refusedRegisterBeepsAndChangesNothing_data();
    void refusedRegisterBeepsAndChangesNothing();
    void registerThenCloseHandsBackTheNewDescription();
    void registerWithoutAColourKeepsTheRowsColour();
    void returnInAFieldRegisters();
    void deleteThenCloseHandsBackAnEmptyCell();
    void deleteWithoutARowBeeps();
    void closingUnchangedHandsBackTheCellsItGot();
    void scrollBarAndWheelScrollTheList();
};

void TestDescriptionEditor::windowIsFixedModalAndHasNoOtherWayOut()
{
    OpenEditor open;
    DescriptionEditor *editor = open.editor;
    QCOMPARE(editor->windowTitle(), QStringLiteral("適用編集"));
    QCOMPARE(editor->size(), QSize(589, 523));
    // A minimum and a maximum equal to the size fix the window so it cannot be resized.
    QCOMPARE(editor->minimumSize(), QSize(589, 523));
    QCOMPARE(editor->maximumSize(), QSize(589, 523));
    QVERIFY(editor->isModal());
    QVERIFY(editor->windowFlags().testFlag(Qt::CustomizeWindowHint));
    // CustomizeWindowHint without WindowCloseButtonHint leaves the title bar without a close
    // button.
    QVERIFY(!editor->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(editor->m_registerButton->isDefault());
    QVERIFY(!editor->m_closeButton->isDefault());
    // reject, close and Escape are each expected to leave the window open, with close returning
    // false. Since 終了 was never pressed, nothing is handed back.
    editor->reject();
    QVERIFY(editor->isVisible());
    QVERIFY(!editor->close());
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(editor->isVisible());
    QVERIFY(open.finished.isEmpty());
}

void TestDescriptionEditor::controlsLieWhereTheyBelong_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // in the window
    QTest::addColumn<QString>("caption");
    QTest::newRow("list") << "list" << QRect(20, 14, 533, 274) << QString();
    QTest::newRow("scroll bar") << "scroll bar" << QRect(553, 14, 16, 272) << QString();
    QTest::newRow("description box") << "description box" << QRect(20, 295, 423, 56) << "適用内容";
    QTest::newRow("description") << "description" << QRect(39, 318, 385, 24) << QString();
    QTest::newRow("code box") << "code box" << QRect(457, 295, 112, 56) << "番号";
    QTest::newRow("code") << "code" << QRect(478, 318, 75, 24) << QString();
    QTest::newRow("colour box") << "colour box" << QRect(20, 353, 549, 106) << "色区分";
    // Colour buttons go by index in three columns of three: 0 to 2 at x 75, 3 to 5 at x 180, and 6
    // to 8 at x 283.
    QTest::newRow("cyan") << "colour 0" << QRect(75, 375, 70, 20) << "シアン";
    QTest::newRow("orange") << "colour 1" << QRect(75, 402, 70, 20) << "オレンジ";
    QTest::newRow("yellow green") << "colour 2" << QRect(75, 431, 70, 20) << "きみどり";
    QTest::newRow("light blue") << "colour 3" << QRect(180, 375, 70, 20) << "みずいろ";
    QTest::newRow("yellow") << "colour 4" << QRect(180, 402, 70, 20) << "きいろ";
    QTest::newRow("pink") << "colour 5" << QRect(180, 431, 70, 20) << "ぴんく";
    QTest::newRow("grey") << "colour 6" << QRect(283, 375, 70, 20) << "グレー";
    QTest::newRow("red") << "colour 7" << QRect(283, 402, 70, 20) << "赤";
    QTest::newRow("light grey") << "colour 8" << QRect(283, 431, 82, 20) << "薄い灰色";
    QTest::newRow("delete") << "delete" << QRect(20, 471, 60, 32) << "削除";
    QTest::newRow("close") << "close" << QRect(386, 471, 80, 32) << "終了";
    QTest::newRow("register") << "register" << QRect(489, 471, 80, 32) << "登録";
}

void TestDescriptionEditor::controlsLieWhereTheyBelong()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    OpenEditor open;
    QWidget *control = controlNamed(open.editor, name);
    QVERIFY(control);
    // mapTo gives the control's origin in the window even when it sits inside a group box; for
    // example, the description field is at (39, 318).
    QCOMPARE(QRect(control->mapTo(open.editor, QPoint(0, 0)), control->size()), geometry);
    QVERIFY(control->isVisible());
    QCOMPARE(captionOf(control), caption);
    // Only captioned controls are checked for the 12-pixel font.
    if (!caption.isEmpty())
        QCOMPARE(control->font().pixelSize(), 12);
}

void TestDescriptionEditor::listIsARowListOfFortyFiveRows()
{
    OpenEditor open;
    GridControl *list = open.editor->m_list;
    QCOMPARE(list->selectionMode(), GridControl::SelectionMode::Row);
    QCOMPARE(list->columnCount(), 4);
    // The grid adds a unit of room to each width it is given (38, 8, 4); the
    // fourth column is hidden.
    const GridGeometry g = list->gridGeometry();
    QCOMPARE(g.columnUnits(1), 39);
    QCOMPARE(g.columnUnits(2), 9);
    QCOMPARE(g.columnUnits(3), 5);
    QCOMPARE(g.columnUnits(4), 0);
    QCOMPARE(list->columns().at(0).header, QStringLiteral("適用内容"));
    QCOMPARE(list->columns().at(1).header, QStringLiteral("ボタン色"));
    QCOMPARE(list->columns().at(2).header, QStringLiteral("番号"));
    QCOMPARE(list->columns().at(0).entry, GridColumn::EntryRule::NavigationOnly);
    QCOMPARE(list->columns().at(2).format, GridColumn::Format::Text);
    QCOMPARE(list->fontFamily(), QStringLiteral("アニト-Ｌ等幅"));
    QCOMPARE(list->fontPixelSize(), 18);
    // 45 rows can be clicked, and currentRow 0 means that no row is chosen yet.
    QCOMPARE(list->lastClickableRow(), 45);
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(list->editor(), open.editor->m_listEditor);
    // The grid's cell editor is attached but hidden and disabled, so entries are expected in the
    // fields below the list.
    QVERIFY(open.editor->m_listEditor->isHidden());
    QVERIFY(!open.editor->m_listEditor->isEnabled());
    QCOMPARE(list->scrollBar(), open.editor->m_listScrollBar);
    // No colour is checked at opening, which registerWithoutAColourKeepsTheRowsColour relies on.
    for (QRadioButton *button : open.editor->m_colourButtons)
        QVERIFY(!button->isChecked());
    QVERIFY(open.editor->m_colourGroup->exclusive());
    QCOMPARE(open.editor->m_descriptionEdit->text(), QString());
    QCOMPARE(open.editor->m_codeEdit->text(), QString());
}

void TestDescriptionEditor::openingFillsTheList_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("texts");
    // Row 2 is empty, and row 46 lies past the 45 rows, so both read as four empty strings.
    QTest::newRow("panel column 1 row 1") << 1 << QStringList{"現金売上", "シアン", "11", "0"};
    QTest::newRow("panel column 1 row 2") << 2 << QStringList{"", "", "", ""};
    QTest::newRow("panel column 2 row 1") << 16 << QStringList{"家賃", "みずいろ", "12", "3"};
    // An unknown colour empties both colour columns but keeps the text and the code.
    QTest::newRow("unknown colour") << 17 << QStringList{"色のない適用", "", "7", ""};
    QTest::newRow("panel column 3 row 15") << 45 << QStringList{"切手代", "薄い灰色", "45", "8"};
    QTest::newRow("past the rows") << 46 << QStringList{"", "", "", ""};
}

void TestDescriptionEditor::openingFillsTheList()
{
    QFETCH(int, row);
    QFETCH(QStringList, texts);
    OpenEditor open;
    QCOMPARE(open.listRow(row), texts);
}

void TestDescriptionEditor::clickingARowFillsTheFieldsAndTheColour_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("checked");
    QTest::newRow("panel column 2 row 1") << 16 << "家賃" << "12" << 3;
    QTest::newRow("last row") << 45 << "切手代" << "45" << 8;
    // Empty rows and rows with an unknown colour both check cyan, button 0.
    QTest::newRow("empty row offers cyan") << 20 << "" << "" << 0;
    QTest::newRow("unknown colour offers cyan") << 17 << "色のない適用" << "7" << 0;
}

void TestDescriptionEditor::clickingARowFillsTheFieldsAndTheColour()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, code);
    QFETCH(int, checked);
    OpenEditor open;
    // Another row first: its fields and colour are replaced.
    open.clickRow(1);
    // Row 1's colourIndex 1 checks button 0. Grey is then checked by hand, so the next click must
    // replace a choice rather than only fill an empty one.
    QVERIFY(open.editor->m_colourButtons[0]->isChecked());
    open.editor->m_colourButtons[6]->setChecked(true);
    open.clickRow(row);
    QCOMPARE(open.editor->m_list->currentRow(), row);
    // chosenRow follows the click as well as the list's currentRow does.
    QCOMPARE(open.editor->chosenRow(), row);
    QCOMPARE(open.editor->m_descriptionEdit->text(), text);
    QCOMPARE(open.editor->m_codeEdit->text(), code);
    // Exactly one of the nine buttons may be checked.
    for (int choice = 0; choice < 9; ++choice)
        QCOMPARE(open.editor->m_colourButtons[choice]->isChecked(), choice == checked);
}

void TestDescriptionEditor::descriptionFieldUsesTheListsFont()
{
    OpenEditor open;
    // Compared through PlatformFonts::font with the same request, so the check holds whatever
    // family that call resolves the name to.
    const QFont listFont = PlatformFonts::font(QStringLiteral("アニト-Ｌ等幅"), 18);
    QCOMPARE(open.editor->m_descriptionEdit->font().family(), listFont.family());
    QCOMPARE(open.editor->m_descriptionEdit->font().pixelSize(), 18);
    // The code field keeps a different font from the list's.
    QCOMPARE(open.editor->m_codeEdit->font().family(), PlatformFonts::font(QStringLiteral("Osaka"), 12).family());
}

void TestDescriptionEditor::fieldsKeepToTheFileWidths_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("beeps");
    QTest::newRow("code of four") << "code" << "1234" << "1234" << 0;
    // Each refused character beeps once and is dropped: 12345 keeps four bytes and beeps for the
    // 5, and 40 a's keep 38 and beep twice.
    QTest::newRow("code past four bytes") << "code" << "12345" << "1234" << 1;
    QTest::newRow("description of 38 bytes") << "description" << QString(38, QLatin1Char('a'))
                                            << QString(38, QLatin1Char('a')) << 0;
    QTest::newRow("description past 38 bytes") << "description" << QString(40, QLatin1Char('a'))
                                              << QString(38, QLatin1Char('a')) << 2;
    // The emoji has no MacJapanese encoding, so it is dropped with one beep while b still fits.
    QTest::newRow("description with a character MacJapanese lacks")
        << "description" << QStringLiteral("a😀b") << QStringLiteral("ab") << 1;
    // Keeping 日本 in a 4-byte field means each full-width character counts as two bytes, so 語 is
    // refused with one beep.
    QTest::newRow("code of two full-width characters") << "code" << "日本語" << "日本" << 1;
}

void TestDescriptionEditor::fieldsKeepToTheFileWidths()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(int, beeps);
    MessageRecorder recorder;
    OpenEditor open;
    CellEditor *edit = field == QStringLiteral("code") ? open.editor->m_codeEdit : open.editor->m_descriptionEdit;
    // The code field allows 4 bytes, the description field 38.
    QCOMPARE(edit->maxBytes(), field == QStringLiteral("code") ? 4 : 38);
    edit->setFocus();
    // Iterating UCS-4 sends the emoji as one character rather than two surrogates, giving one
    // beep. ASCII goes through keyClick; any other character is sent as a key press with an
    // unknown key and the character as its text.
    for (char32_t c : typed.toUcs4()) {
        if (c < 0x80) {
            QTest::keyClick(edit, char(c));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(&c, 1));
        QApplication::sendEvent(edit, &press);
    }
    QCOMPARE(edit->text(), kept);
    QCOMPARE(recorder.beeps, beeps);
}

void TestDescriptionEditor::refusedRegisterBeepsAndChangesNothing_data()
{
    QTest::addColumn<int>("row"); // 0: none clicked
    QTest::addColumn<QString>("text");
    // Each row is refused for its own reason: text but no row chosen, or empty text on a described
    // row or on an empty one.
    QTest::newRow("no row chosen") << 0 << "新しい適用";
    QTest::newRow("empty text on a described row") << 16 << "";
    QTest::newRow("empty text on an empty row") << 20 << "";
}

void TestDescriptionEditor::refusedRegisterBeepsAndChangesNothing()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    MessageRecorder recorder;
    OpenEditor open;
    // Row 0 clicks nothing, which leaves currentRow at 0.
    if (row)
        open.clickRow(row);
    open.editor->m_descriptionEdit->setText(text);
    // The code and colour change too, so a partly applied register would show in row 16 or row 20.
    open.editor->m_codeEdit->setText(QStringLiteral("99"));
    open.editor->m_colourButtons[5]->setChecked(true);
    open.press(open.editor->m_registerButton);
    QCOMPARE(recorder.beeps, 1);
    QCOMPARE(open.listRow(16), (QStringList{"家賃", "みずいろ", "12", "3"}));
    QCOMPARE(open.listRow(20), (QStringList{"", "", "", ""}));
    // Even after a refusal, 終了 hands back exactly the cells the editor was given.
    open.press(open.editor->m_closeButton);
    QCOMPARE(open.finished.size(), 1);
    const QList<DescriptionCell> original = sampleCells();
    for (int k = 0; k < 45; ++k)
        compareCell(open.finished.at(0).at(k), original.at(k));
}

void TestDescriptionEditor::registerThenCloseHandsBackTheNewDescription()
{
    MessageRecorder recorder;
    OpenEditor open;
    open.clickRow(20);
    open.editor->m_descriptionEdit->setText(QStringLiteral("水道光熱費"));
    open.editor->m_codeEdit->setText(QStringLiteral("31"));
    open.editor->m_colourButtons[4]->setChecked(true);
    open.press(open.editor->m_registerButton);
    QCOMPARE(recorder.beeps, 0);
    QCOMPARE(open.listRow(20), (QStringList{"水道光熱費", "きいろ", "31", "4"}));
    // Replacing a description in place.
    open.clickRow(16);
    // Only the text and colour change; the code field keeps row 16's 12 from the click.
    open.editor->m_descriptionEdit->setText(QStringLiteral("地代家賃"));
    open.editor->m_colourButtons[7]->setChecked(true);
    open.press(open.editor->m_registerButton);
    QCOMPARE(open.listRow(16), (QStringList{"地代家賃", "赤", "12", "7"}));

    // A guard copied before 終了 shows that the window deletes itself on closing.
    QPointer<DescriptionEditor> editor = open.editor;
    open.press(open.editor->m_closeButton);
    QVERIFY(editor.isNull());
    QCOMPARE(open.finished.size(), 1);
    const QList<DescriptionCell> &cells = open.finished.at(0);
    QCOMPARE(cells.size(), 45);
    QList<DescriptionCell> expected = sampleCells();
    // Index 19 is row 20. Button 4 becomes colourIndex 5, and below, button 7 becomes 8.
    expected[19] = {QStringLiteral("水道光熱費"), 5, QStringLiteral("31")};
    expected[15] = {QStringLiteral("地代家賃"), 8, QStringLiteral("12")};
    for (int k = 0; k < 45; ++k)
        compareCell(cells.at(k), expected.at(k));
}

void TestDescriptionEditor::registerWithoutAColourKeepsTheRowsColour()
{
    // With no colour button checked (none is until a row is clicked) the row
    // keeps its colour, an unknown one included.
    OpenEditor open;
    // Unlike clickRow, this is expected to leave the fields empty and no colour checked.
    // Registering then stores an empty code and keeps colourIndex 12.
    open.editor->m_list->setCurrentCell(17, 0);
    open.editor->m_descriptionEdit->setText(QStringLiteral("直した"));
    open.press(open.editor->m_registerButton);
    QCOMPARE(open.listRow(17), (QStringList{"直した", "", "", ""}));
    open.press(open.editor->m_closeButton);
    // value() yields an empty cell instead of going out of range if nothing was handed back.
    compareCell(open.finished.value(0).value(16), DescriptionCell{QStringLiteral("直した"), 12, QString()});
}

void TestDescriptionEditor::returnInAFieldRegisters()
{
    OpenEditor open;
    // Row 2 is empty, so the click offers cyan, and the registered row shows シアン, button 0.
    open.clickRow(2);
    open.editor->activateWindow();
    open.editor->m_descriptionEdit->setFocus();
    open.editor->m_descriptionEdit->setText(QStringLiteral("通信費"));
    // With the window active and the field focused, Return is expected to register as 登録 does, 登録
    // being the default button.
    QTest::keyClick(open.editor->m_descriptionEdit, Qt::Key_Return);
    QCOMPARE(open.listRow(2), (QStringList{"通信費", "シアン", "", "0"}));
    open.editor->m_codeEdit->setText(QStringLiteral("8"));
    // Return in the code field registers too, and only the code column changes.
    QTest::keyClick(open.editor->m_codeEdit, Qt::Key_Return);
    QCOMPARE(open.listRow(2), (QStringList{"通信費", "シアン", "8", "0"}));
}

void TestDescriptionEditor::deleteThenCloseHandsBackAnEmptyCell()
{
    MessageRecorder recorder;
    OpenEditor open;
    open.clickRow(16);
    // Deleting clears both fields and the chosen row, while the other rows, such as row 1, are
    // left as they were.
    open.press(open.editor->m_deleteButton);
    QCOMPARE(recorder.beeps, 0);
    QCOMPARE(open.editor->m_descriptionEdit->text(), QString());
    QCOMPARE(open.editor->m_codeEdit->text(), QString());
    QCOMPARE(open.listRow(16), (QStringList{"", "", "", ""}));
    QCOMPARE(open.listRow(1), (QStringList{"現金売上", "シアン", "11", "0"}));
    open.press(open.editor->m_closeButton);
    QCOMPARE(open.finished.size(), 1);
    QList<DescriptionCell> expected = sampleCells();
    // Index 15 is row 16, handed back as a default DescriptionCell.
    expected[15] = DescriptionCell{};
    for (int k = 0; k < 45; ++k)
        compareCell(open.finished.at(0).at(k), expected.at(k));
}

void TestDescriptionEditor::deleteWithoutARowBeeps()
{
    MessageRecorder recorder;
    OpenEditor open;
    // Text entered with no row chosen must survive the refused delete.
    open.editor->m_descriptionEdit->setText(QStringLiteral("そのまま"));
    open.press(open.editor->m_deleteButton);
    QCOMPARE(recorder.beeps, 1);
    QCOMPARE(open.editor->m_descriptionEdit->text(), QStringLiteral("そのまま"));
    // All four described rows stay filled.
    for (int row : {1, 16, 17, 45})
        QVERIFY(!open.listRow(row).at(0).isEmpty());
}

void TestDescriptionEditor::closingUnchangedHandsBackTheCellsItGot()
{
    OpenEditor open;
    // Clicking a row by itself changes nothing in the cells handed back.
    open.clickRow(45);
    open.press(open.editor->m_closeButton);
    QCOMPARE(open.finished.size(), 1);
    const QList<DescriptionCell> original = sampleCells();
    for (int k = 0; k < 45; ++k)
        compareCell(open.finished.at(0).at(k), original.at(k));
}

void TestDescriptionEditor::scrollBarAndWheelScrollTheList()
{
    OpenEditor open;
    QScrollBar *bar = open.editor->m_listScrollBar;
    GridControl *list = open.editor->m_list;
    // With 45 rows and a top row from 1 to 36, ten rows show at once (36 + 10 - 1 = 45), matching
    // the page step.
    QCOMPARE(bar->minimum(), 1);
    QCOMPARE(bar->maximum(), 36);
    QCOMPARE(bar->value(), 1);
    QCOMPARE(bar->singleStep(), 1);
    QCOMPARE(bar->pageStep(), 10);
    QVERIFY(bar->hasTracking());
    QCOMPARE(bar->orientation(), Qt::Vertical);

    // One notch down moves the bar and the list's top row together by
    // QApplication::wheelScrollLines rows; with three lines per notch, that is 1 + 3 = 4.
    QWheelEvent wheel = wheelDown(QPointF(100, 100));
    QApplication::sendEvent(list, &wheel);
    const int rows = QApplication::wheelScrollLines();
    QCOMPARE(bar->value(), 1 + rows);
    QCOMPARE(list->topRow(), 1 + rows);

    // Tracking is on, so the list follows each value set on the bar.
    bar->setValue(36);
    QCOMPARE(list->topRow(), 36);
    // A click on the list's first screen row now chooses row 36.
    const GridGeometry g = list->gridGeometry();
    // Screen row 0 now holds row 36, which is empty, so the click checks cyan.
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(g.columnLeft(1) + 5, g.screenRowTop(0) + 5));
    QCOMPARE(list->currentRow(), 36);
    QCOMPARE(open.editor->m_colourButtons[0]->isChecked(), true);
    // At the highest top row, a further notch is clamped and leaves the value at 36.
    QWheelEvent again = wheelDown(QPointF(100, 100));
    QApplication::sendEvent(list, &again);
    QCOMPARE(bar->value(), 36);
}

// Builds the application the widgets need and runs every private slot in declaration order.
QTEST_MAIN(TestDescriptionEditor)
#include "tst_descriptioneditor.moc"
