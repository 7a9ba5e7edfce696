#pragma once

#include "storage/DescriptionSheet.h"
#include "storage/SettingsFiles.h"

#include <QDialog>
#include <QList>

#include <optional>

class CellEditor;
class GridControl;
class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QScrollBar;

// "適用編集": edits the descriptions of the description panel as a list of 45
// rows, the panel's cells counted down each column. Clicking a row puts its
// description, code and colour in the fields; "登録" stores the fields in the
// chosen row, "削除" empties it, and "終了" hands the 45 cells back to the
// panel and closes the window, the only way out. The window deletes itself
// when closed.
class DescriptionEditor : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 589;
    static constexpr int kHeight = 523;

    // cells: the panel's cells in row order (column 1 rows 1-15, then column
    // 2, then column 3).
    explicit DescriptionEditor(const QList<SettingsFiles::DescriptionCell> &cells, QWidget *parent = nullptr);

    GridControl *m_list = nullptr;
    CellEditor *m_listEditor = nullptr; // hidden: the list has no field
    QScrollBar *m_listScrollBar = nullptr;
    QGroupBox *m_descriptionBox = nullptr; // "適用内容"
    CellEditor *m_descriptionEdit = nullptr;
    QGroupBox *m_codeBox = nullptr; // "番号"
    CellEditor *m_codeEdit = nullptr;
    QGroupBox *m_colourBox = nullptr; // "色区分"
    QRadioButton *m_colourButtons[DescriptionSheet::kColourChoices] = {};
    QButtonGroup *m_colourGroup = nullptr;
    QPushButton *m_deleteButton = nullptr; // "削除"
    QPushButton *m_closeButton = nullptr; // "終了"
    QPushButton *m_registerButton = nullptr; // "登録"

    const DescriptionSheet &sheet() const { return m_sheet; }
    // The chosen row, 0 when none is.
    int chosenRow() const;

    void onRowChosen(int row);
    void onRegisterClicked();
    void onDeleteClicked();
    void onCloseClicked();
    void onScrolled(int value);
    void onWheel(int rows);

    void reject() override;

signals:
    // "終了" was pressed: the 45 cells for the panel in row order, an empty
    // cell where a row is empty.
    void descriptionsChosen(const QList<SettingsFiles::DescriptionCell> &cells);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Puts the sheet's rows in the list and redraws it.
    void showRows();
    // The checked colour choice; nothing when no button is checked.
    std::optional<int> checkedChoice() const;

    DescriptionSheet m_sheet;
    bool m_confirmed = false;
};
