#pragma once

// What a RecordingSurface recorded, written out as text, so that a test
// compares a drawing as a list of readable lines; and the recorded items a
// test expects, built by hand. One line per item:
//   line x1,y1-x2,y2 rgb(r,g,b)
//   rect x,y wxh rgb(r,g,b)
//   fill x,y wxh rgb(r,g,b)
//   text "caption" x,baseline rgb(r,g,b)
//   image x,y wxh from sx,sy
// Fonts are not written; tests that care read them from the item.

#include "platform/RecordingSurface.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace SurfaceDescription {

QString describe(const RecordingSurface::Item &item);
QStringList describeAll(const QList<RecordingSurface::Item> &items);
QStringList describeAll(const RecordingSurface &surface);

// Every item but the texts, in the order drawn.
QList<RecordingSurface::Item> withoutText(const RecordingSurface &surface);

// A line from (x1, y1) to (x2, y2) as the surface records it.
RecordingSurface::Item lineItem(int x1, int y1, int x2, int y2, const QColor &color);
// A filled rectangle at (x, y), w × h, as the surface records it.
RecordingSurface::Item fillItem(int x, int y, int w, int h, const QColor &color);

} // namespace SurfaceDescription
