#pragma once

#include "core/settings/krvplesettings.h"

class SettingsStore;

// Reading and writing the settings block under the program's application name.

// Reads every key of the block in table order. A key that is absent or whose text does not
// convert leaves the field as it is, so the caller decides the starting state (defaults or the
// empty state). Afterwards an empty DefSName reads as "%0", RCount is kept within
// 0..MaxRecentFiles and, when both the menu and the toolbar would be hidden, the menu is shown.
// The window placement is checked separately (ApplyPlacementSanity), as it needs the screen.
void LoadSettings(const SettingsStore& store, KrvpleSettings& settings);
// Writes every key of the block in its stored form. True when every write succeeded.
bool SaveSettings(SettingsStore& store, const KrvpleSettings& settings);

// Conversions between a field and its stored text. The From... functions return false and leave
// the value untouched when the text does not convert.
QString StoredText(bool value, StoredForm form);
QString StoredText(int value, StoredForm form);
QString StoredText(const QString& value, StoredForm form);
bool FromStoredText(const QString& text, StoredForm form, bool& value);
bool FromStoredText(const QString& text, StoredForm form, int& value);
bool FromStoredText(const QString& text, StoredForm form, QString& value);
