#pragma once

#include <QStringList>
#include <QTextStream>

class MediaInfoService;

// "krvple30 --report SETTINGS.rpt OUTPUT NAME...": adds every NAME as the editor would
// (media file, playlist or folder) and writes the report of those items to OUTPUT with the
// settings of SETTINGS.rpt ("-" takes the wizard's defaults). Prints nothing on success and
// returns 0; a settings file that cannot be read gives 2, an OUTPUT that cannot be written 1
// (an old OUTPUT stays as it was), each with its message on err. No setting is read or written.
int RunReportCommand(const QStringList& arguments, QTextStream& err);
int RunReportCommand(const QStringList& arguments, QTextStream& err, MediaInfoService& media);
