/*
 * Checks date field text in order: three numbers split by "/", then the year range, the month, and
 * the day against that month's length. The first check that fails gives a two-line refusal naming
 * the value, and the date stays null; only text that passes all of them gives a date.
 */
#include "controls/geometry/DateCheck.h"

#include "controls/geometry/DateSteps.h"

#include <QStringList>

namespace DateCheck {

namespace {

// Character 13 separates the refusal's two lines.
QString twoLines(const QString &first, const QString &second) { return first + QChar(13) + second; }

} // namespace

Reading read(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    bool yearRead = false;
    bool monthRead = false;
    bool dayRead = false;
    const int year = parts.value(0).toInt(&yearRead);
    const int month = parts.value(1).toInt(&monthRead);
    const int day = parts.value(2).toInt(&dayRead);
    // Missing parts come back as empty strings that fail toInt, and extra parts fail the size
    // check: "2001/9" and "2001/9/3/4" are both refused here.
    if (parts.size() != 3 || !yearRead || !monthRead || !dayRead)
        return {{}, twoLines(QStringLiteral("日付が読めません。"), QStringLiteral("年/月/日 の形で入れてください。"))};

    // The year bounds are the ones the date steps keep, so a date taken here can always be stepped
    // to.
    if (year < DateSteps::kFirstYear || year > DateSteps::kLastYear)
        return {{}, twoLines(QStringLiteral("%1年の日付は選べません。").arg(year),
                             QStringLiteral("%1年から%2年までの日付を入れてください。")
                                 .arg(DateSteps::kFirstYear)
                                 .arg(DateSteps::kLastYear))};
    if (month < 1 || month > 12)
        return {{}, twoLines(QStringLiteral("%1月という月はありません。").arg(month),
                             QStringLiteral("月は1から12までで入れてください。"))};
    const int last = DateSteps::daysInMonth(year, month);
    // 2001/2/29 finds last = 28 and is refused with "2001年2月は28日までです。".
    if (day < 1 || day > last)
        return {{}, twoLines(QStringLiteral("%1年%2月%3日という日はありません。").arg(year).arg(month).arg(day),
                             QStringLiteral("%1年%2月は%3日までです。").arg(year).arg(month).arg(last))};
    // Only here is the date filled in and the refusal empty.
    return {QDate(year, month, day), {}};
}

} // namespace DateCheck
