#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// Checks on what a peer on the bus sent, before any of it is used.
namespace DBusAnswers {

// The value inside a D-Bus variant (a property read with Properties.Get); other values
// as they are.
QVariant Unwrapped(const QVariant& value);
// A dictionary of type a{sv}, whether still marshalled or already read. False for
// anything else.
bool ToMap(const QVariant& value, QVariantMap& map);
// A whole number of any of the D-Bus integer types; false for anything else (no text or
// floating-point number is read as a number).
bool ToInt64(const QVariant& value, qint64& number);

// "/" or "/a/b_2": components of letters, digits and "_", no empty component.
bool IsObjectPath(const QString& path);
// A unique connection name (":1.42").
bool IsUniqueName(const QString& name);
// A well-known bus name ("org.mpris.MediaPlayer2.vlc").
bool IsWellKnownName(const QString& name);

}  // namespace DBusAnswers
