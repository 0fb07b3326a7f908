/*
 * Turns field values into display text. formatValue picks the path by the value's type. Numbers
 * pass through formatNumberWithSections, which chooses a section by sign and zero. formatNumber
 * then parses that section into a NumberPattern and renders it with the default QLocale. Dates
 * become wall-clock date-times shown in the short date format, and any other type uses QVariant's
 * own text.
 */
#include "display_format.h"

#include "date_format.h"
#include "platform/db/wall_clock.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <cmath>

namespace pcp::ui {

namespace {

struct NumberPattern {
    QString prefix;
    QString suffix;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
};

// The body runs from the first to the last pattern character, so literal text between them counts
// as part of the body. For "Total:,0" the prefix is "Total:" and the body is ",0", with grouping
// and one required integer digit. For "#.0#" there is one minimum and two maximum decimals.
NumberPattern parsePattern(const QString& section)
{
    NumberPattern p;
    static const QString kPatternChars = QStringLiteral("0#,.");
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < section.size(); ++i)
        if (kPatternChars.contains(section[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    if (first < 0) {
        p.prefix = section;
        return p;
    }
    p.prefix = section.left(first);
    p.suffix = section.mid(last + 1);
    const QString body = section.mid(first, last - first + 1);
    const qsizetype dot = body.indexOf(u'.');
    const QString integer = dot < 0 ? body : body.left(dot);
    const QString decimals = dot < 0 ? QString() : body.mid(dot + 1);
    p.grouping = integer.contains(u',');
    p.minIntegerDigits = int(integer.count(u'0'));
    p.minDecimals = int(decimals.count(u'0'));
    p.maxDecimals = int(decimals.count(u'0') + decimals.count(u'#'));
    return p;
}

QString formatNumber(double value, const QString& section)
{
    const NumberPattern p = parsePattern(section);
    // No pattern character was found, so the whole section went into the prefix and is shown as it
    // stands.
    if (p.minIntegerDigits == 0 && p.maxDecimals == 0 && !p.grouping && p.prefix == section)
        return section;  // a section of literal text only (the blank zero of ";; ")
    QLocale locale;
    if (!p.grouping)
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // The sign is left out here; the caller adds it, or a negative section supplies its own.
    // Rounding happens at the maximum number of decimals.
    QString text = locale.toString(std::abs(value), 'f', p.maxDecimals);
    const QChar point = locale.decimalPoint().at(0);
    // Trailing zeros are trimmed only down to the required decimals. With "0.0#", 1.5 gives "1.50"
    // then "1.5", and 2 gives "2.00" then "2.0". With "0.##", 3 gives "3.00", then "3.", then "3".
    if (p.maxDecimals > p.minDecimals) {
        while (text.endsWith(u'0') && text.size() - text.indexOf(point) - 1 > p.minDecimals)
            text.chop(1);
        if (text.endsWith(point))
            text.chop(1);
    }
    const qsizetype integerDigits = text.contains(point) ? text.indexOf(point) : text.size();
    // Pads with leading zeros up to the required digits, so "0000" with 42 gives "0042".
    if (integerDigits < p.minIntegerDigits)
        text.prepend(QString(p.minIntegerDigits - integerDigits, u'0'));
    if (!p.grouping && p.minIntegerDigits == 0 && text.startsWith(u'0') && text.size() > 1 &&
        text[1] == point)
        text.remove(0, 1);  // "#.00" shows ".50"
    return p.prefix + text + p.suffix;
}

QString formatNumberWithSections(double value, const QString& format)
{
    if (format.isEmpty())
        return QLocale().toString(value, 'g', 15);
    const QStringList sections = format.split(u';');
    // When there are three sections, the zero section wins over the others.
    if (value == 0 && sections.size() > 2)
        return formatNumber(0, sections[2]);
    // The negative section gets the value without its sign, so it must write any minus itself, as
    // in "-#,0". An empty negative section falls through to the positive one with '-' prepended.
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty())
        return formatNumber(value, sections[1]);
    if (sections[0].isEmpty())
        return QLocale().toString(value, 'g', 15);
    const QString text = formatNumber(value, sections[0]);
    return value < 0 ? u'-' + text : text;
}

} // namespace

QString formatValue(const QVariant& value, const QString& displayFormat)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return formatNumberWithSections(value.toDouble(), displayFormat);
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
        // Plain dates and date-times both go through the wall-clock conversion. A given display
        // format is used as a Qt date-time pattern. Without one, a midnight time shows the date
        // only.
        const QDateTime dt = db::toWallClock(value);
        if (!displayFormat.isEmpty())
            return dt.toString(displayFormat);
        return dt.time() == QTime(0, 0) ? formatShortDate(dt)
                                        : formatShortDate(dt) + dt.toString(QStringLiteral(" hh:mm:ss"));
    }
    default: break;
    }
    return value.toString();
}

} // namespace pcp::ui
