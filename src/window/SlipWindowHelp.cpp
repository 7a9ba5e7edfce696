#include "window/SlipWindow.h"

#include "controls/ButtonPanel.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "dialogs/CalendarDialog.h"
#include "dialogs/ChangeDateDialog.h"
#include "dialogs/DescriptionEditor.h"
#include "dialogs/ExportDialog.h"
#include "dialogs/GuideWindow.h"
#include "dialogs/ReportWindow.h"
#include "dialogs/RestoreDialog.h"
#include "dialogs/SearchDialog.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QScrollBar>
#include <QTextBrowser>

namespace {
bool isHelpKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_F1 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
} // namespace

UserGuide::Place SlipWindow::guidePlaceOf(const QWidget *widget) const
{
    using Place = UserGuide::Place;
    // With no control at the keyboard, keys go to the current cell.
    if (!widget || widget == this)
        return Place::Keying;
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w == m_grid || w == m_cellEditor || w == m_gridScrollBar || w == m_accountPanel || w == m_descriptionPanel)
            return Place::Keying;
        if (qobject_cast<const CalendarDialog *>(w))
            return Place::Calendar;
        if (qobject_cast<const ChangeDateDialog *>(w) || qobject_cast<const DescriptionEditor *>(w))
            return Place::DateAndDescriptions;
        if (qobject_cast<const ExportDialog *>(w))
            return Place::Export;
        if (qobject_cast<const SearchDialog *>(w))
            return Place::Search;
        if (qobject_cast<const RestoreDialog *>(w))
            return Place::EarlierStates;
        if (qobject_cast<const ReportWindow *>(w))
            return Place::Reports;
        if (qobject_cast<const QPrintDialog *>(w) || qobject_cast<const QPageSetupDialog *>(w)
            || qobject_cast<const QPrintPreviewDialog *>(w))
            return Place::Printing;
    }
    return Place::Top;
}

void SlipWindow::showGuide(UserGuide::Place place, QWidget *owner)
{
    // A window under a modal one takes no keys or clicks: the guide goes
    // over the window it was asked from, which is the one in front.
    QWidget *over = owner ? owner->window() : this;
    if (!m_guideWindow)
        m_guideWindow = new GuideWindow(over);
    else if (m_guideWindow->parentWidget() != over)
        moveGuideTo(over);
    m_guideWindow->showPlace(place);
    m_guideWindow->show();
    m_guideWindow->raise();
    m_guideWindow->activateWindow();
    m_guideWindow->m_text->setFocus();
}

void SlipWindow::moveGuideTo(QWidget *owner)
{
    const bool shown = m_guideWindow->isVisible();
    // Once placed (shown before), it keeps its place and size; a guide
    // never shown is placed over its owner when it first shows.
    const bool placed = m_guideWindow->testAttribute(Qt::WA_Moved);
    const QRect geometry = m_guideWindow->geometry();
    m_guideWindow->setParent(owner, m_guideWindow->windowFlags());
    if (placed)
        m_guideWindow->setGeometry(geometry);
    if (shown) {
        // Back from a closed dialog, the guide stays open for reading, and
        // the keyboard goes back to the window the user returns to.
        m_guideWindow->setAttribute(Qt::WA_ShowWithoutActivating, true);
        m_guideWindow->show();
        m_guideWindow->setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
}

bool SlipWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isHelpKey(static_cast<QKeyEvent *>(event))) {
        auto *widget = qobject_cast<QWidget *>(watched);
        QWidget *window = widget ? widget->window() : nullptr;
        // This window's own F1 is its menu item's shortcut; menus and the
        // guide itself have no section.
        if (window && window != this && window->windowType() != Qt::Popup && !qobject_cast<GuideWindow *>(window)) {
            if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
                showGuide(guidePlaceOf(widget), window);
            return true;
        }
    } else if (event->type() == QEvent::Hide && m_guideWindow && watched != this
               && watched == m_guideWindow->parentWidget()) {
        moveGuideTo(this);
    }
    return QMainWindow::eventFilter(watched, event);
}
