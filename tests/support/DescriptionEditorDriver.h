#pragma once

// Drives the description editor as a user would, for the tests of the
// editor itself and of the window that opens it.

#include "controls/GridControl.h"
#include "controls/geometry/GridGeometry.h"
#include "dialogs/DescriptionEditor.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace DescriptionEditorDriver {

// Scrolls the row into view when it is not and clicks it.
inline void clickRow(DescriptionEditor *editor, int row)
{
    GridControl *list = editor->m_list;
    if (row < list->topRow() || row > list->topRow() + list->lastScreenRow())
        editor->m_listScrollBar->setValue(qMin(row, editor->m_listScrollBar->maximum()));
    const GridGeometry g = list->gridGeometry();
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(g.columnLeft(1) + 5, g.screenRowTop(row - list->topRow()) + 5));
}

// Clicks a button; a window it closes is gone afterwards.
inline void press(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace DescriptionEditorDriver
