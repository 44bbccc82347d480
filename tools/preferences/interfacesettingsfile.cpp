/*
 * Converts InterfaceSettings to and from the fixed 120-byte little-endian record, and reads and
 * writes that record as a file. Writing starts from a blank-filled buffer, copies in the name and
 * then puts each number at its fixed offset. Parsing checks the size, the font size, every flag
 * and both colours before it changes out. Loading checks the file's type and size before it opens
 * the file.
 */
#include "tools/preferences/interfacesettingsfile.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "core/settings/krvplesettings.h"
#include "core/util/safewrite.h"
#include "core/util/textfile.h"

namespace {

// These helpers do no bounds checking. The offsets used in this file all lie within a 120-byte
// buffer.
void PutInt16(QByteArray& bytes, int offset, int value) {
    qToLittleEndian<qint16>(qint16(value), bytes.data() + offset);
}
void PutInt32(QByteArray& bytes, int offset, int value) {
    qToLittleEndian<qint32>(qint32(value), bytes.data() + offset);
}
int Int16At(QByteArrayView bytes, int offset) { return qFromLittleEndian<qint16>(bytes.data() + offset); }
int Int32At(QByteArrayView bytes, int offset) { return qFromLittleEndian<qint32>(bytes.data() + offset); }

// Only 0 and -1 are accepted, so a stored 1 is rejected. On rejection flag is left unchanged.
bool FlagAt(QByteArrayView bytes, int offset, bool& flag) {
    const int value = Int16At(bytes, offset);
    if (value != 0 && value != -1) return false;
    flag = value == -1;
    return true;
}

// A colour is accepted when its high byte is zero, as 0x00FF8000 is, or when it equals one of the
// two system colour constants.
bool AcceptableColour(int colour) {
    return (colour & 0xFF000000) == 0 || colour == SystemColourWindowBackground ||
           colour == SystemColourWindowText;
}

constexpr int kMaxFontSize = 1638;

}  // namespace

QByteArray InterfaceSettingsBytes(const InterfaceSettings& s) {
    // The buffer is pre-filled with blanks, so a name shorter than 100 bytes ends up blank-padded.
    // A longer name is cut at 100 encoded bytes by the left() call below.
    QByteArray bytes(InterfaceSettingsFileSize, ' ');
    const QByteArray name = EncodeWindows1252(s.fontName).left(InterfaceFontNameLength);
    std::copy(name.begin(), name.end(), bytes.begin());
    PutInt16(bytes, 100, s.fontSize);
    PutInt16(bytes, 102, s.bold ? -1 : 0);
    PutInt16(bytes, 104, s.italic ? -1 : 0);
    PutInt16(bytes, 106, s.strikethrough ? -1 : 0);
    PutInt16(bytes, 108, s.underline ? -1 : 0);
    PutInt16(bytes, 110, s.gridLines ? -1 : 0);
    PutInt32(bytes, 112, s.background);
    PutInt32(bytes, 116, s.text);
    return bytes;
}

bool ParseInterfaceSettings(QByteArrayView bytes, InterfaceSettings& out) {
    if (bytes.size() != InterfaceSettingsFileSize) return false;
    InterfaceSettings read;
    // Only the first 100 bytes are copied; the size check above makes them present.
    QByteArray name(bytes.data(), InterfaceFontNameLength);
    // Blanks pad the name; a file made by another writer may pad with NULs.
    while (!name.isEmpty() && (name.back() == ' ' || name.back() == '\0')) name.chop(1);
    read.fontName = DecodeWindows1252(name);
    read.fontSize = Int16At(bytes, 100);
    // A size of 0, or anything above 1638, rejects the whole record.
    if (read.fontSize < 1 || read.fontSize > kMaxFontSize) return false;
    if (!FlagAt(bytes, 102, read.bold) || !FlagAt(bytes, 104, read.italic) ||
        !FlagAt(bytes, 106, read.strikethrough) || !FlagAt(bytes, 108, read.underline) ||
        !FlagAt(bytes, 110, read.gridLines))
        return false;
    read.background = Int32At(bytes, 112);
    read.text = Int32At(bytes, 116);
    if (!AcceptableColour(read.background) || !AcceptableColour(read.text)) return false;
    // Out is assigned only after every check has passed, so any failure leaves the caller's value
    // untouched.
    out = read;
    return true;
}

bool SaveInterfaceSettingsFile(const QString& path, const InterfaceSettings& settings) {
    if (path.isEmpty()) return false;
    return WriteFileSafely(path, InterfaceSettingsBytes(settings));
}

bool LoadInterfaceSettingsFile(const QString& path, InterfaceSettings& out) {
    const QFileInfo info(path);
    // Checked before opening, so a FIFO or a device is never opened.
    if (!info.isFile() || info.size() != InterfaceSettingsFileSize) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // One byte more than the record size is requested. A file that has grown since the size check
    // then yields 121 bytes, which the parser's size check refuses.
    return ParseInterfaceSettings(file.read(InterfaceSettingsFileSize + 1), out);
}
