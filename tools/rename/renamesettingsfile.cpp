/*
 * Turns a RenameSettings record into the 4521-byte .rps record and back, and reads and writes such
 * files. Encode writes every field at a fixed offset into a zero-filled buffer. Decode checks size
 * and version stamp first, then fills a fresh record that it assigns to the caller's settings only
 * at the end. Load and Save wrap the two with QFile and QSaveFile.
 */
#include "tools/rename/renamesettingsfile.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include "core/util/stringprocessing.h"
#include "core/util/textfile.h"

namespace {

constexpr int kFlagsOffset = 0;
// The layout follows from the field sizes: four 2-byte flags end at 8, 21 find texts of 100 bytes
// end at 2108, 21 with texts end at 4208, 21 rule flags end at 4250, and the direct string's 255
// bytes from 4266 end at 4521, the record size.
constexpr int kFindTextOffset = 8;
constexpr int kWithTextOffset = 2108;
constexpr int kRuleFieldSize = 100;
constexpr int kRuleActiveOffset = 4208;
constexpr int kTruncateOffset = 4250;
// TruncateLength is a 32-bit integer, so it fills 4252 to 4256.
constexpr int kTruncateLengthOffset = 4252;
constexpr int kLowerFilenameOffset = 4256;
constexpr int kTagRenameOffset = 4258;
constexpr int kRemoveNumbersOffset = 4260;
constexpr int kVersionStampOffset = 4262;
constexpr int kDirectRenameOffset = 4264;
constexpr int kDirectStringOffset = 4266;
constexpr char kRulePad = char(0x8F);

void PutFlag(QByteArray& record, int offset, bool flag) {
    // True is written as -1, all bits set; GetFlag reads any non-zero value as true.
    qToLittleEndian<qint16>(flag ? -1 : 0, record.data() + offset);
}

bool GetFlag(const QByteArray& record, int offset) {
    return qFromLittleEndian<qint16>(record.constData() + offset) != 0;
}

// A rule text sits right-aligned behind pad bytes 8F; an empty slot is all spaces.
void PutRuleText(QByteArray& record, int offset, const QString& text) {
    char* field = record.data() + offset;
    // The cap of 99 bytes keeps at least one pad byte, e.g. "ab" gives 98 pad bytes followed by
    // the two text bytes.
    const QByteArray bytes = EncodeWindows1252(text).left(kRenameRuleTextMax);
    if (bytes.isEmpty()) {
        std::fill(field, field + kRuleFieldSize, ' ');
        return;
    }
    const int pad = kRuleFieldSize - int(bytes.size());
    std::fill(field, field + pad, kRulePad);
    std::copy(bytes.cbegin(), bytes.cend(), field + pad);
}

QString GetRuleText(const QByteArray& record, int offset) {
    QByteArray field = record.mid(offset, kRuleFieldSize);
    // A field with no pad byte, such as the spaces of an empty slot, reads as an empty text.
    if (!field.contains(kRulePad)) return QString();
    // Every pad byte is removed, not only the leading run.
    field.replace(QByteArray(1, kRulePad), QByteArray());
    // A NUL byte would end the name at the system's door: it is no character of a rule.
    field.replace(QByteArray(1, '\0'), QByteArray());
    return DecodeWindows1252(field);
}


}  // namespace

QByteArray EncodeRenameSettings(const RenameSettings& settings) {
    QByteArray record(kRenameSettingsRecordSize, '\0');
    PutFlag(record, kFlagsOffset, settings.Capitalise);
    PutFlag(record, kFlagsOffset + 2, settings.LowerExtension);
    PutFlag(record, kFlagsOffset + 4, settings.AddNumbers);
    PutFlag(record, kFlagsOffset + 6, settings.NumbersAtStart);
    for (int slot = 0; slot < kRenameRuleSlots; ++slot) {
        PutRuleText(record, kFindTextOffset + slot * kRuleFieldSize, settings.FindText[slot]);
        PutRuleText(record, kWithTextOffset + slot * kRuleFieldSize, settings.WithText[slot]);
        PutFlag(record, kRuleActiveOffset + slot * 2, settings.RuleActive[slot]);
    }
    PutFlag(record, kTruncateOffset, settings.Truncate);
    qToLittleEndian<qint32>(settings.TruncateLength, record.data() + kTruncateLengthOffset);
    PutFlag(record, kLowerFilenameOffset, settings.LowerFilename);
    PutFlag(record, kTagRenameOffset, settings.TagRename);
    PutFlag(record, kRemoveNumbersOffset, settings.RemoveNumbers);
    // Cut or padded with spaces to exactly the 2 bytes that Decode compares.
    const QByteArray stamp = RenameVersionStamp().toLatin1().leftJustified(2, ' ', true);
    std::copy(stamp.cbegin(), stamp.cend(), record.data() + kVersionStampOffset);
    PutFlag(record, kDirectRenameOffset, settings.DirectRename);
    const QByteArray direct =
        EncodeWindows1252(settings.DirectString).leftJustified(kRenameDirectStringMax, ' ', true);
    std::copy(direct.cbegin(), direct.cend(), record.data() + kDirectStringOffset);
    return record;
}

bool DecodeRenameSettings(const QByteArray& record, RenameSettings& settings) {
    if (record.size() < kRenameSettingsRecordSize) return false;
    const QString stamp = QString::fromLatin1(record.mid(kVersionStampOffset, 2));
    // Checked before any field is read, so a refused record leaves settings as they were.
    if (stamp != RenameVersionStamp()) return false;
    RenameSettings read;
    read.Capitalise = GetFlag(record, kFlagsOffset);
    read.LowerExtension = GetFlag(record, kFlagsOffset + 2);
    read.AddNumbers = GetFlag(record, kFlagsOffset + 4);
    read.NumbersAtStart = GetFlag(record, kFlagsOffset + 6);
    for (int slot = 0; slot < kRenameRuleSlots; ++slot) {
        read.FindText[slot] = GetRuleText(record, kFindTextOffset + slot * kRuleFieldSize);
        read.WithText[slot] = GetRuleText(record, kWithTextOffset + slot * kRuleFieldSize);
        read.RuleActive[slot] = GetFlag(record, kRuleActiveOffset + slot * 2);
    }
    read.Truncate = GetFlag(record, kTruncateOffset);
    read.TruncateLength = qFromLittleEndian<qint32>(record.constData() + kTruncateLengthOffset);
    read.LowerFilename = GetFlag(record, kLowerFilenameOffset);
    read.TagRename = GetFlag(record, kTagRenameOffset);
    read.RemoveNumbers = GetFlag(record, kRemoveNumbersOffset);
    read.VersionStamp = stamp;
    read.DirectRename = GetFlag(record, kDirectRenameOffset);
    read.DirectString =
        TrimSpaces(DecodeWindows1252(record.mid(kDirectStringOffset, kRenameDirectStringMax).replace('\0', "")));
    settings = read;
    return true;
}

bool LoadRenameSettings(const QString& path, RenameSettings& settings) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // Only the first 4521 bytes are read; a shorter file fails the size check in
    // DecodeRenameSettings.
    const QByteArray record = file.read(kRenameSettingsRecordSize);
    return DecodeRenameSettings(record, settings);
}

bool SaveRenameSettings(const QString& path, RenameSettings& settings) {
    // The stamp is set on the caller's record even when the write then fails.
    settings.VersionStamp = RenameVersionStamp();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray record = EncodeRenameSettings(settings);
    // Returning without commit leaves any existing file as it was, since QSaveFile writes to a
    // temporary file until commit.
    if (file.write(record) != record.size()) return false;
    return file.commit();
}
