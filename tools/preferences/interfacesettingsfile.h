#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The look of the main list as an interface settings file (".dps"): one 120-byte little-endian
// record at offset 0, without header or version.
//   0  100  font name, Windows-1252, padded with blanks
// 100    2  font size in points
// 102    2  bold, 104 italic, 106 strikethrough, 108 underline, 110 grid lines (-1 / 0)
// 112    4  background colour, 116 text colour (0x00BBGGRR or one of the two system colours)
// The second background colour, "2 Color Table" and hot tracking are not in the file.
struct InterfaceSettings {
    QString fontName;
    int fontSize = 8;
    bool bold = false;
    bool italic = false;
    bool strikethrough = false;
    bool underline = false;
    bool gridLines = false;
    int background = 0;
    int text = 0;

    friend bool operator==(const InterfaceSettings&, const InterfaceSettings&) = default;
};

inline constexpr int InterfaceSettingsFileSize = 120;
inline constexpr int InterfaceFontNameLength = 100;

// The record's 120 bytes.
QByteArray InterfaceSettingsBytes(const InterfaceSettings& settings);
// Reads a record. False, with out untouched, for anything but 120 bytes, a flag other than -1 or
// 0, a font size outside 1..1638 or a colour whose high byte is neither 0 nor one of the two
// system colours.
bool ParseInterfaceSettings(QByteArrayView bytes, InterfaceSettings& out);

// Replaces the whole file with the record (through a temporary file). False when it failed; the
// old file is then unchanged.
bool SaveInterfaceSettingsFile(const QString& path, const InterfaceSettings& settings);
// Reads a regular file of exactly 120 bytes. False, with out untouched, when it is missing, not a
// regular file, of another size or refused by ParseInterfaceSettings.
bool LoadInterfaceSettingsFile(const QString& path, InterfaceSettings& out);
