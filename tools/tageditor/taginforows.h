#pragma once

#include <QString>
#include <vector>

class MediaInfoService;
struct ClickProps;

// One row of the tag editor's "File Information" list.
struct InfoRow {
    QString name;
    QString value;
    bool bold = false;
};

// The rows for one file, reading it (ReadMediaInfo) when it exists. editType is updated as
// the window keeps it: the file's code, or left as it was when the file is missing.
std::vector<InfoRow> SingleFileInfoRows(MediaInfoService& media, const QString& path, const QString& folder,
                                        int& editType);

// The rows for several selected files, from the selection summary; editType becomes the
// common type (1, 6, 4 or 5) or 0.
std::vector<InfoRow> SeveralFilesInfoRows(const ClickProps& props, int& editType);
