#pragma once

#include <QObject>

class QWidget;

// Tells once when a widget is first painted: what waits for it (a window
// that would otherwise be painted first) connects queued, so that it runs
// after that painting is on the screen.
class FirstPaint : public QObject
{
    Q_OBJECT

public:
    // Watches widget; owned by it.
    explicit FirstPaint(QWidget *widget);

signals:
    void happened();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
