#include "tools/report/reportcommand.h"

#include <QDir>

#include "core/playlist/addstuff.h"
#include "core/playlist/mainlist.h"
#include "core/util/pathtext.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "tools/report/reportsettingsfile.h"
#include "tools/report/reportwriter.h"

namespace {

QString Absolute(const QString& name) {
    return IsRelativePath(name) && !name.isEmpty() ? QDir::current().absoluteFilePath(name) : name;
}

// The full paths of the rows the names make, as the dispatcher adds them; player-command rows
// name no file and are left out.
QStringList ItemsOf(const QStringList& names, MediaInfoService& media) {
    MainList list;
    list.setMediaInfoService(&media);
    for (const QString& name : names) {
        int insertPoint = 0;
        AddStuff(list, name, false, insertPoint);
    }
    QStringList items;
    for (int row = 0; row < list.count(); ++row)
        if (list.model()->row(row).state != RowCommand) items << list.model()->fullPath(row);
    return items;
}

}  // namespace

int RunReportCommand(const QStringList& arguments, QTextStream& err, MediaInfoService& media) {
    if (arguments.size() < 2) {
        err << "usage: krvple30 --report SETTINGS.rpt OUTPUT NAME..." << Qt::endl;
        return 2;
    }
    ReportSettings settings = DefaultReportSettings();
    if (arguments.at(0) != QStringLiteral("-") && !LoadReportSettings(arguments.at(0), settings)) {
        err << "Could not read the file!" << Qt::endl;
        return 2;
    }
    // Names are taken against the folder the command was started in, before a playlist moves
    // the current folder.
    const QString output = Absolute(arguments.at(1));
    QStringList names;
    for (const QString& name : arguments.mid(2)) names << Absolute(name);
    const QStringList items = ItemsOf(names, media);
    if (!WriteReport(output, items, settings, media)) {
        err << "The file :" << output << " could not be written." << Qt::endl;
        return 1;
    }
    return 0;
}

int RunReportCommand(const QStringList& arguments, QTextStream& err) {
    AudioComponent component(AudioComponent::Access::ReadOnly);  // the report only reads
    MediaInfoService media(component);
    return RunReportCommand(arguments, err, media);
}
