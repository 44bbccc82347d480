/*
 * Validates values and names received over D-Bus. Each check returns false instead of converting
 * loosely. Unwrapped() removes one variant layer and is used by ToMap() and ToInt64(). The
 * bus-name checks share one element walker, which differs only in whether an element may start
 * with a digit.
 */
#include "platform/dbus/dbusanswers.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <limits>

namespace DBusAnswers {

namespace {

// This is the D-Bus limit on a bus name's length.
constexpr qsizetype kMaxNameLength = 255;

bool IsNameCharacter(QChar c, bool allowDash) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') ||
           (allowDash && c == QLatin1Char('-'));
}

// Dot-separated elements of name characters, at least two, none empty.
bool HasBusNameElements(QStringView name, bool digitMayLead) {
    // Names longer than 255 characters are rejected before any element is examined.
    if (name.isEmpty() || name.size() > kMaxNameLength) return false;
    int elements = 0;
    qsizetype start = 0;
    // The loop runs one step past the end, so the last element is closed the same way a dot closes
    // the others.
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name.at(i) == QLatin1Char('.')) {
            // An empty element (a leading dot, a trailing dot or "..") fails here. Because of this
            // check, start is always a valid index on the next line.
            if (i == start) return false;
            // Unique names have elements such as "1" in ":1.42", so only they may start an element
            // with a digit.
            if (!digitMayLead && name.at(start).isDigit()) return false;
            ++elements;
            start = i + 1;
        } else if (!IsNameCharacter(name.at(i), true)) {
            return false;
        }
    }
    // "org.mpris" has 2 elements and passes; "org" alone has 1 and fails.
    return elements >= 2;
}

}  // namespace

QVariant Unwrapped(const QVariant& value) {
    // Only one layer is removed; a variant nested inside a variant stays wrapped.
    if (value.metaType() == QMetaType::fromType<QDBusVariant>()) return value.value<QDBusVariant>().variant();
    return value;
}

bool ToMap(const QVariant& value, QVariantMap& map) {
    const QVariant inner = Unwrapped(value);
    if (inner.metaType() == QMetaType::fromType<QVariantMap>()) {
        map = inner.toMap();
        return true;
    }
    if (inner.metaType() != QMetaType::fromType<QDBusArgument>()) return false;
    const QDBusArgument argument = inner.value<QDBusArgument>();
    // The signature is checked before extracting, so an array of another type is never streamed
    // into the map.
    if (argument.currentSignature() != QLatin1String("a{sv}")) return false;
    map.clear();
    argument >> map;
    return true;
}

bool ToInt64(const QVariant& value, qint64& number) {
    const QVariant inner = Unwrapped(value);
    // Only integer types pass. Doubles, booleans and strings fall to default and return false.
    switch (inner.metaType().id()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UInt:
        case QMetaType::UChar:
            number = inner.toLongLong();
            return true;
        case QMetaType::ULongLong: {
            const qulonglong u = inner.toULongLong();
            // An unsigned value above 9,223,372,036,854,775,807 has no qint64 form and is refused
            // rather than wrapped to a negative number.
            if (u > qulonglong(std::numeric_limits<qint64>::max())) return false;
            number = qint64(u);
            return true;
        }
        default:
            return false;
    }
}

bool IsObjectPath(const QString& path) {
    if (path == QLatin1String("/")) return true;
    // A trailing "/" is refused here and an inner "//" in the loop, so no component is empty.
    // Dashes are not allowed in object paths.
    if (!path.startsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('/'))) return false;
    for (qsizetype i = 1; i < path.size(); ++i) {
        const QChar c = path.at(i);
        if (c == QLatin1Char('/')) {
            if (path.at(i - 1) == QLatin1Char('/')) return false;
        } else if (!IsNameCharacter(c, false)) {
            return false;
        }
    }
    return true;
}

bool IsUniqueName(const QString& name) {
    // The leading ":" is removed before the elements are checked, so ":1.42" is checked as "1.42".
    return name.startsWith(QLatin1Char(':')) && HasBusNameElements(QStringView(name).mid(1), true);
}

bool IsWellKnownName(const QString& name) {
    return !name.startsWith(QLatin1Char(':')) && HasBusNameElements(name, false);
}

}  // namespace DBusAnswers
