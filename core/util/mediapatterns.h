#pragma once

#include <QString>
#include <QStringList>

// The supported file patterns, built once at start-up: "*.mp3", "*.wav", "*.ogg",
// "*.flac", followed by 45 more when the all-formats setting is on at start-up.
QStringList BuildMediaPatterns(bool allFormats);
// The pattern's extension text: "*.mp3" gives ".mp3".
inline QString PatternExtension(const QString& pattern) { return pattern.mid(1); }
// True when "*" + lower-cased extension is one of patterns.
bool IsMediaExtension(const QString& extension, const QStringList& patterns);
