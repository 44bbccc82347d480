#pragma once

#include <QString>
#include <QStringList>

// Temporary files the program and its tools leave behind during a run (report previews, the tag
// picture); all are deleted at exit.
class TempFiles {
public:
    // Registers a file; a name already registered is not added twice.
    void Add(const QString& path);
    // Deletes every registered file that exists and forgets them all. Names are taken literally
    // (no wildcards). True when nothing failed to go.
    bool DeleteAll();
    const QStringList& Files() const { return files_; }

private:
    QStringList files_;
};
