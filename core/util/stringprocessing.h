#pragma once

#include <QString>
#include <cstdint>

// Number, size and duration texts exactly as the program shows them, whatever the
// desktop's locale: "," between thousands.

// "0 Bytes" for 0; "16,384 Bytes" up to 16384 bytes; then "16 Kb" (bytes/1024 rounded)
// up to 16777216 bytes; then "16 Mb" (bytes/1048576 rounded). 1 byte and negative sizes
// give "".
QString FormatFileSize(std::int64_t bytes);
// bytes / 1048576 rounded to the nearest whole number, halves to even.
std::int64_t BytesToMegabytes(double bytes);
// "3:07", "0:59", "1:00:00", "25:00:00".
QString FormatDuration(double seconds);
// "3m:07s", "1h:02m:03s", "2d:03h:04m:05s", "1d:00h:5m:00s".
QString FormatLongDuration(double seconds);
// n preceded by "0"s up to the number of digits of maximum: PadNumber(7, 120) = "007".
QString PadNumber(std::int64_t n, std::int64_t maximum);
// Text preceded by as many characters of code 143 as needed to reach length.
QString PadLeftToLength(const QString& text, int length);
// Exactly width characters: cut to or padded with spaces to width - 1, then one space.
QString FixedWidthField(const QString& text, int width);
QString YesNo(bool flag);
int BoolToCheckValue(bool flag);
bool CheckValueToBool(int value);
// low + whole part of (random fraction in [0,1) * count).
int RandomNumber(int low, int count);
// Whole number with "," between thousands: 1234567 gives "1,234,567".
QString FormatThousands(std::int64_t n);
// Text without the spaces at both ends; other white space is kept (a name format may end
// in a tab on purpose).
QString TrimSpaces(const QString& text);
// Rounds to the nearest whole number, halves to the even neighbour.
std::int64_t RoundHalfEven(double value);
