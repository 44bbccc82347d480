/*
 * Turns column texts into the numbers and flags a row caches. WholeNumberFromText reads
 * "HiddenLen" and "HiddenSize". ReadNameFacts scans "Filename" once for its extension, separators
 * and whether it is plain ASCII.
 */
#include "core/playlist/playlistrow.h"

#include <cmath>

std::int64_t WholeNumberFromText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    // An exact integer text is taken first; only otherwise is it read as a decimal, so "12.7"
    // gives 12 and "-3.9" gives -3.
    const qlonglong whole = t.toLongLong(&ok);
    if (ok) return whole;
    const double value = t.toDouble(&ok);
    // The bound keeps the truncated value inside the int64 range; NaN and infinities give 0.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 9.0e18) return 0;
    return std::int64_t(std::trunc(value));
}

std::uint8_t ReadNameFacts(const QString& name) {
    std::uint8_t facts = 0;
    qsizetype dot = -1;
    char16_t bits = 0;
    const QChar* data = name.constData();
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = data[i].unicode();
        // OR-ing every code unit stays below 0x80 only when each unit does.
        bits |= c;
        if (c == u'.')
            dot = i;
        else if (c == u'/' || c == u'\\')
            facts |= NameHasSeparator;
    }
    if (bits < 0x80) facts |= NameAscii;
    if (dot < 0) return facts;
    // The extension lower-cased as GetFileExtension(name).toLower() would give it; only
    // plain letters and digits can make one of the four.
    const qsizetype length = name.size() - dot;
    // The last dot counts; with it the extension is 4 or 5 characters: "a.mp3" has its dot at 1,
    // length 4.
    if (length != 4 && length != 5) return facts;
    char ext[4] = {};
    for (qsizetype i = 1; i < length; ++i) {
        const QChar lower = data[dot + i].toLower();
        if (lower.unicode() > 0x7f) return facts;
        ext[i - 1] = char(lower.unicode());
    }
    const QLatin1StringView text(ext, length - 1);
    if (text == QLatin1StringView("mp3"))
        facts |= NameMp3;
    else if (text == QLatin1StringView("ogg"))
        facts |= NameOgg;
    else if (text == QLatin1StringView("wav"))
        facts |= NameWav;
    else if (text == QLatin1StringView("flac"))
        facts |= NameFlac;
    return facts;
}
