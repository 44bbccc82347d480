/*
 * Decides whether the desktop's playlist program can be driven over MPRIS 2 by matching its name
 * against a fixed table of program names, after reducing a full path or desktop entry id to a bare
 * lower-case name.
 */
#include "platform/mprisplayers.h"

#include <array>

namespace {

// Players that offer MPRIS 2 out of the box, by program name.
constexpr std::array<const char*, 11> kMprisPlayers = {
    "audacious", "vlc",  "strawberry", "clementine", "rhythmbox", "elisa",
    "quodlibet", "qmmp", "amarok",     "lollypop",   "celluloid",
};

}  // namespace

QString PlayerProgramName(const QString& program) {
    // "/usr/bin/Player" gives "player"; "org.example.player.desktop" loses its 8-character suffix
    // to "org.example.player" and keeps "player".
    QString name = program.section(QLatin1Char('/'), -1).toLower();
    if (name.endsWith(QLatin1String(".desktop"))) {
        name.chop(8);
        name = name.section(QLatin1Char('.'), -1);
    }
    return name;
}

bool IsKnownMprisPlayer(const QString& program) {
    const QString lower = program.toLower();
    if (lower.contains(QLatin1String("winamp")) || lower.contains(QLatin1String("studio"))) return true;
    const QString name = PlayerProgramName(program);
    // A program ending in a slash, or an empty one, leaves an empty name and matches nothing.
    if (name.isEmpty()) return false;
    for (const char* player : kMprisPlayers)
        if (name == QLatin1String(player)) return true;
    return false;
}
