#include "core/playlist/listingcommand.h"

#include <QDir>

#include "core/playlist/addstuff.h"
#include "core/playlist/mainlist.h"
#include "core/util/pathtext.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"

int RunListCommand(const QStringList& names, QTextStream& out) {
    AudioComponent component(AudioComponent::Access::ReadOnly);  // listing only reads
    MediaInfoService media(component);
    return RunListCommand(names, out, &media);
}

int RunListCommand(const QStringList& names, QTextStream& out, MediaInfoService* media) {
    MainList list;
    list.setMediaInfoService(media);
    list.StatusUpdateInterval = 10000;  // as while the command-line names are added at start-up
    // Reading a playlist moves the current folder; every name means the folder the
    // command was started in.
    QStringList absolute;
    for (const QString& name : names)
        absolute << AbsoluteFromCurrentFolder(name);
    for (const QString& name : absolute) {
        int insertPoint = 0;
        AddStuff(list, name, false, insertPoint);
    }
    for (const PlaylistRow& row : list.model()->rows()) {
        out << int(row.state) << '\t' << (row.ghosted ? '1' : '0');
        for (const QString& text : row.texts) out << '\t' << text;
        out << '\n';
    }
    out.flush();
    return 0;
}
