/*
 * Encodes the title to MacJapanese, picks a blank count from its byte length, and rebuilds it with
 * that many blanks between its 2-byte pieces.
 */
#include "print/SpacedTitle.h"

#include "platform/MacJapanese.h"

QString spacedTitle(const QString &title)
{
    const QByteArray bytes = MacJapanese::encode(title);
    int gap = 0;
    switch (bytes.size()) {
    case 4:
        gap = 7;
        break;
    case 6:
        gap = 2;
        break;
    case 8:
        gap = 1;
        break;
    default:
        return title;
    }
    QByteArray spread;
    for (int i = 0; i < bytes.size(); i += 2) {
        if (i > 0)
            spread.append(QByteArray(gap, ' '));
        spread.append(bytes.mid(i, 2));
    }
    return MacJapanese::decode(spread);
}
