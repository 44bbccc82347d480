#pragma once

#include <QDate>
#include <QString>

// Version texts and the daily rule of the update check.

// Twelve digits: major, minor and revision, each padded to four ("000300000051" for 3.0
// revision 51).
QString VersionText(int major, int minor, int revision);
// The running program's version text.
QString LocalVersionText();
// Remote is newer than local: for two twelve-digit texts, the character order is numeric order.
bool IsNewerVersion(const QString& remote, const QString& local);

// The date text stored as RF/UPD: "2026-12-13".
QString UpdateDateText(const QDate& day);
// The automatic check runs at start when it is on and the day of the last check differs from
// today. A missing day counts as today, so the first automatic check only follows a manual one.
bool AutomaticCheckDue(bool automaticOn, const QString& lastCheck, const QDate& today);

// The page an update is announced on: the version file's folder, "http://host/krv/download/".
QString ReleasePageUrl(const QString& versionUrl);
