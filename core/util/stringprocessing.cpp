/*
 * Turns numbers, byte counts and second counts into the fixed texts the program shows. Every
 * duration passes through WholeSeconds, which rounds halves to even, while FormatFileSize rounds
 * halves away from zero. FormatThousands builds every grouped number, and the rest are small
 * helpers for padding, trimming, Yes/No, check values and random picks.
 */
#include "core/util/stringprocessing.h"

#include <QRandomGenerator>
#include <charconv>
#include <cmath>

namespace {

// Whole seconds from a duration that may carry fractions; negative lengths count as none.
std::int64_t WholeSeconds(double seconds) {
    // NaN, infinities and zero or negative lengths all give 0 seconds, so the formatters never see
    // a negative count.
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    return RoundHalfEven(seconds);
}

QString TwoDigits(std::int64_t n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

}  // namespace

std::int64_t RoundHalfEven(double value) {
    if (!std::isfinite(value)) return 0;
    const double lower = std::floor(value);
    const double diff = value - lower;
    double result = lower;
    // A half goes up only from an odd floor. 2.5 has floor 2, so it gives 2; 3.5 gives 4; -2.5 has
    // floor -3, which is odd, so it gives -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(lower, 2.0) != 0.0)) result = lower + 1.0;
    return static_cast<std::int64_t>(result);
}

QString FormatThousands(std::int64_t n) {
    // Built in a buffer and made a text once: every row's size goes through here.
    const bool negative = n < 0;
    // Negating in unsigned arithmetic keeps the smallest int64 value, whose magnitude no int64 can
    // hold.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    char digits[24];
    const auto length = std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits;
    char text[32];
    char* out = text;
    if (negative) *out++ = '-';
    // The first group takes the leftover digits. 1234567 has 7 digits and lead 1, so commas go
    // before digits 1 and 4: "1,234,567". With 6 digits lead is 0 and the one comma goes before
    // digit 3.
    const auto lead = length % 3;
    for (std::ptrdiff_t i = 0; i < length; ++i) {
        if (i > 0 && (i - lead) % 3 == 0) *out++ = ',';
        *out++ = digits[i];
    }
    return QString::fromLatin1(text, out - text);
}

QString FormatFileSize(std::int64_t bytes) {
    if (bytes == 0) return QStringLiteral("0 Bytes");
    // Only 1 and negative sizes reach this.
    if (bytes < 2) return QString();
    // Halves round away from zero, as the size texts always have.
    if (bytes > 16777216)
        return FormatThousands(std::llround(static_cast<double>(bytes) / 1048576.0)) + QStringLiteral(" Mb");
    // The limits are strict, so 16384 stays "16,384 Bytes" and 16385 gives "16 Kb".
    if (bytes > 16384)
        return FormatThousands(std::llround(static_cast<double>(bytes) / 1024.0)) + QStringLiteral(" Kb");
    return FormatThousands(bytes) + QStringLiteral(" Bytes");
}

std::int64_t BytesToMegabytes(double bytes) { return RoundHalfEven(bytes / 1048576.0); }

QString FormatDuration(double seconds) {
    // Built in a buffer and made a text once: every row's time goes through here.
    const std::int64_t total = WholeSeconds(seconds);
    const std::int64_t s = total % 60;
    const std::int64_t m = (total % 3600) / 60;
    const std::int64_t h = total / 3600;
    char text[40];
    char* const end = text + sizeof text;
    // Writes exactly two digits, which holds because minutes and seconds are below 60 here.
    const auto twoDigits = [](char* at, std::int64_t n) {
        *at++ = char('0' + n / 10);
        *at++ = char('0' + n % 10);
        return at;
    };
    char* out = text;
    // Without hours the minutes go unpadded: 187 s gives "3:07". With hours they get two digits,
    // and hours have no upper bound, so 90000 s gives "25:00:00".
    if (h == 0) {
        out = std::to_chars(out, end, m).ptr;
    } else {
        out = std::to_chars(out, end, h).ptr;
        *out++ = ':';
        out = twoDigits(out, m);
    }
    *out++ = ':';
    out = twoDigits(out, s);
    return QString::fromLatin1(text, out - text);
}

QString FormatLongDuration(double seconds) {
    const std::int64_t total = WholeSeconds(seconds);
    const std::int64_t s = total % 60;
    const std::int64_t m = (total % 3600) / 60;
    const std::int64_t h = (total % 86400) / 3600;
    const std::int64_t d = total / 86400;
    const QString sText = TwoDigits(s) + QLatin1Char('s');
    // Minutes are padded only when hours are nonzero, so with days but zero hours they are not:
    // 86700 s gives "1d:00h:5m:00s".
    const QString mText = (h >= 1 ? TwoDigits(m) : QString::number(m)) + QStringLiteral("m:");
    if (d >= 1)
        return QString::number(d) + QStringLiteral("d:") + TwoDigits(h) + QStringLiteral("h:") + mText +
               sText;
    if (h >= 1) return QString::number(h) + QStringLiteral("h:") + mText + sText;
    return mText + sText;
}

QString PadNumber(std::int64_t n, std::int64_t maximum) {
    // The width counts the digits of maximum, and a "-" too when it is negative. A longer n is not
    // cut.
    const qsizetype width = QString::number(maximum).size();
    return QString::number(n).rightJustified(width, QLatin1Char('0'));
}

QString PadLeftToLength(const QString& text, int length) {
    if (text.size() >= length) return text;
    // Text already at or over length comes back unchanged.
    return QString(length - text.size(), QChar(143)) + text;
}

QString FixedWidthField(const QString& text, int width) {
    if (width <= 0) return QString();
    // Width 1 gives a single space.
    return text.left(width - 1).leftJustified(width - 1, QLatin1Char(' ')) + QLatin1Char(' ');
}

QString YesNo(bool flag) { return flag ? QStringLiteral("Yes") : QStringLiteral("No"); }

int BoolToCheckValue(bool flag) { return flag ? 1 : 0; }

// Any value other than 1 reads as false.
bool CheckValueToBool(int value) { return value == 1; }

int RandomNumber(int low, int count) {
    // bounded(count) gives 0 to count - 1, so the result runs from low to low + count - 1.
    if (count <= 0) return low;
    // The shared generator is seeded once from the system; seeding again from the clock on
    // every call would hand out the same number to every call within one clock tick.
    return low + static_cast<int>(QRandomGenerator::global()->bounded(count));
}

QString TrimSpaces(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' ')) ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' ')) --end;
    // Text made only of spaces gives "".
    return text.mid(start, end - start);
}
