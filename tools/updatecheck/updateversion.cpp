/*
 * Version and date texts for the update check. Version numbers become padded digit strings
 * compared as text, and the last-check day is an ISO date. The file also decides whether the
 * automatic check is due and derives the release page from the version file's address.
 */
#include "tools/updatecheck/updateversion.h"

#include "core/settings/applicationname.h"
#include "core/util/stringprocessing.h"

QString VersionText(int major, int minor, int revision) {
    return PadNumber(major, 9999) + PadNumber(minor, 9999) + PadNumber(revision, 9999);
}

QString LocalVersionText() { return VersionText(KrvpleMajorVersion, KrvpleMinorVersion, KrvpleRevision); }

// This is a plain text comparison. It orders like the numbers only when both are digit strings of
// the same length.
bool IsNewerVersion(const QString& remote, const QString& local) { return remote > local; }

QString UpdateDateText(const QDate& day) { return day.toString(Qt::ISODate); }

bool AutomaticCheckDue(bool automaticOn, const QString& lastCheck, const QDate& today) {
    // With no stored day the check is never due, so the automatic check waits until some check has
    // received a version text. After that it is due on any day but the stored one.
    if (!automaticOn || lastCheck.isEmpty()) return false;
    return lastCheck != UpdateDateText(today);
}

QString ReleasePageUrl(const QString& versionUrl) {
    const qsizetype scheme = versionUrl.indexOf(QLatin1String("://"));
    const qsizetype hostStart = scheme < 0 ? 0 : scheme + 3;
    const qsizetype slash = versionUrl.lastIndexOf(QLatin1Char('/'));
    if (slash < hostStart) return versionUrl + QLatin1Char('/');
    return versionUrl.left(slash + 1);
}
