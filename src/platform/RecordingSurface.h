#pragma once

#include "platform/Surface.h"

#include <QFont>
#include <QList>

// A Surface that records what is drawn, for tests that assert the exact
// coordinates, colours and fonts. Text metrics come from the real fonts.
class RecordingSurface : public Surface
{
public:
    enum class Op { Line, Rect, Fill, Text, Image };

    struct Item
    {
        Op op = Op::Line;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // Line: both ends; Rect, Fill, Image: x, y, w, h
        QColor color;
        QString text;     // Text only
        QString fontName; // Text only
        double fontSize = 0;
        bool bold = false;
        QRect source;     // Image only
    };

    RecordingSurface(int width, int height);

    int width() const override;
    int height() const override;
    void setColor(const QColor &color) override;
    void setFont(const QString &platformName, double pixelSize) override;
    void setBold(bool bold) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawRect(int x, int y, int w, int h) override;
    void fillRect(int x, int y, int w, int h) override;
    void drawText(const QString &text, int x, int baseline) override;
    void drawImage(int x, int y, const QImage &image, const QRect &source) override;
    double textWidth(const QString &text) const override;
    double textHeight() const override;
    double textAscent() const override;

    const QList<Item> &items() const;
    QList<Item> items(Op op) const;
    // The first Text item whose text is text; nullptr when none.
    const Item *findText(const QString &text) const;
    void clear();

private:
    int m_width;
    int m_height;
    QColor m_color;
    QString m_fontName;
    double m_fontSize = 12;
    bool m_bold = false;
    QFont m_font;
    QList<Item> m_items;
};
