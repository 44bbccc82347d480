/*
 * Gives the list of supported file patterns and tests an extension against such a list by its
 * exact text.
 */
#include "core/util/mediapatterns.h"

QStringList BuildMediaPatterns(bool allFormats) {
    QStringList patterns{QStringLiteral("*.mp3"), QStringLiteral("*.wav"), QStringLiteral("*.ogg"),
                         QStringLiteral("*.flac")};
    if (allFormats) {
        static const char* const kMore[] = {
            "*.avr",  "*.caf", "*.htk", "*.iff", "*.mat", "*.paf", "*.pvf", "*.raw", "*.sd2",
            "*.sds",  "*.voc", "*.w64", "*.wma", "*.wmv", "*.asf", "*.asx", "*.cda", "*.mpg",
            "*.mpeg", "*.m2v", "*.avi", "*.mid", "*.rmi", "*.kar", "*.miz", "*.mod", "*.mdz",
            "*.nst",  "*.stm", "*.stz", "*.s3m", "*.itz", "*.xmz", "*.mtm", "*.ult", "*.669",
            "*.far",  "*.amf", "*.okt", "*.ptm", "*.mp2", "*.mp4", "*.nsv", "*.nsa", "*.sid"};
        for (const char* pattern : kMore) patterns.append(QLatin1String(pattern));
    }
    return patterns;
}

bool IsMediaExtension(const QString& extension, const QStringList& patterns) {
    if (extension.isEmpty()) return false;
    // Patterns are compared by exact text, so only the extension is lower-cased: ".MP3" matches
    // "*.mp3", while "mp3" without its dot matches nothing.
    return patterns.contains(QLatin1Char('*') + extension.toLower());
}
