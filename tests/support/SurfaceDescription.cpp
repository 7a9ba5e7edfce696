/*
 * Turns recorded surface items into one readable line each, and builds the items a test expects,
 * so drawings compare as string lists or as item lists. describe picks a format by the item's op.
 * describeAll maps it over a list or over a surface's items, and withoutText filters the recording
 * in order. The expected items come from shape, which sets only the op, the four numbers and the
 * colour.
 */
#include "SurfaceDescription.h"

namespace SurfaceDescription {

using Item = RecordingSurface::Item;
using Op = RecordingSurface::Op;

namespace {

QString rgb(const QColor &color)
{
    // Alpha is not written, so colours that differ only in alpha describe alike.
    return QStringLiteral("rgb(%1,%2,%3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

Item shape(Op op, int x1, int y1, int x2, int y2, const QColor &color)
{
    Item item;
    item.op = op;
    item.x1 = x1;
    item.y1 = y1;
    // For rects and fills, x2 and y2 hold width and height, which is how describe prints them.
    item.x2 = x2;
    item.y2 = y2;
    item.color = color;
    return item;
}

} // namespace

QString describe(const Item &item)
{
    switch (item.op) {
    case Op::Line:
        return QStringLiteral("line %1,%2-%3,%4 %5").arg(item.x1).arg(item.y1).arg(item.x2).arg(item.y2).arg(rgb(item.color));
    case Op::Rect:
        return QStringLiteral("rect %1,%2 %3x%4 %5").arg(item.x1).arg(item.y1).arg(item.x2).arg(item.y2).arg(rgb(item.color));
    case Op::Fill:
        return QStringLiteral("fill %1,%2 %3x%4 %5").arg(item.x1).arg(item.y1).arg(item.x2).arg(item.y2).arg(rgb(item.color));
    case Op::Text:
        // One pass, so that a % in the text is never taken for a placeholder.
        return QStringLiteral("text \"%1\" %2,%3 %4")
            .arg(item.text, QString::number(item.x1), QString::number(item.y1), rgb(item.color));
    // Images carry no colour; their line ends with the source point instead.
    case Op::Image:
        return QStringLiteral("image %1,%2 %3x%4 from %5,%6")
            .arg(item.x1).arg(item.y1).arg(item.x2).arg(item.y2).arg(item.source.x()).arg(item.source.y());
    }
    return QStringLiteral("unknown item %1").arg(int(item.op));
}

QStringList describeAll(const QList<Item> &items)
{
    QStringList all;
    for (const Item &item : items)
        all.append(describe(item));
    return all;
}

QStringList describeAll(const RecordingSurface &surface) { return describeAll(surface.items()); }

QList<Item> withoutText(const RecordingSurface &surface)
{
    QList<Item> result;
    for (const Item &item : surface.items())
        if (item.op != Op::Text)
            result.append(item);
    return result;
}

Item lineItem(int x1, int y1, int x2, int y2, const QColor &color) { return shape(Op::Line, x1, y1, x2, y2, color); }

Item fillItem(int x, int y, int w, int h, const QColor &color) { return shape(Op::Fill, x, y, w, h, color); }

} // namespace SurfaceDescription
