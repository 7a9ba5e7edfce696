#pragma once

#include <QWidget>

// The light green rectangle with a black one-pixel border behind a total.
class TotalBox : public QWidget
{
    Q_OBJECT

public:
    explicit TotalBox(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
