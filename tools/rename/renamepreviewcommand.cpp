/*
 * Prints a rename preview from the command line. The first argument names a settings file, and
 * each later argument is a file name whose new name is printed on its own line, with nothing on
 * disk changed.
 */
#include "tools/rename/renamepreviewcommand.h"

#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "tools/rename/renamesettingsfile.h"
#include "tools/rename/renametagreader.h"

int RunRenamePreview(const QStringList& arguments, QTextStream& out, QTextStream& err,
                     const RenameTagReader& tags) {
    RenameSettings settings;
    // A missing first argument, or a settings file that cannot be read, writes the error and
    // returns exit code 2. Nothing goes to out in that case.
    if (arguments.isEmpty() || !LoadRenameSettings(arguments.first(), settings)) {
        err << "An error occured reading this file!" << Qt::endl;
        return 2;
    }
    const QStringList names = arguments.mid(1);
    for (int i = 0; i < names.size(); ++i) {
        // widthRef is reset to the name count for each item, because RenameByRules may raise it.
        // For example, 3 names start at 3, which is raised to 10.
        int widthRef = int(names.size());
        out << RenameByRules(settings, names.at(i), i + 1, widthRef, false, tags) << '\n';
    }
    out.flush();
    return 0;
}

// Uses the program's media-information service as the tag reader for the overload above.
int RunRenamePreview(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    AudioComponent component(AudioComponent::Access::ReadOnly);  // the tags are only read
    MediaInfoService media(component);
    return RunRenamePreview(arguments, out, err, MediaInfoTagReader(&media));
}
