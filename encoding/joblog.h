#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// The job log: the lines of the current job in memory (JobLog), and, when the
// job writes a log file, Enc_Dec.log on disc as the job goes, so the file shows what ran
// even when the program does not reach the job's end.
//
// Why appending is safe here: the job's first line replaces the previous job's log through
// a temporary file renamed into place (the old log stays whole until then). Every later
// line is appended with O_APPEND, which only ever extends the file: no byte already written
// is rewritten, truncated or moved, so a failing append (a full disc) can at worst leave a
// torn last line behind, never lose an earlier one. After a failed append nothing more is
// appended, and the end of the job rewrites the whole log through a temporary file; if
// that fails too, the lines written so far stay as they are.
class JobLog {
public:
    // Starts a job's log with its first line. filePath "" keeps the log in memory only.
    void start(const QString& firstLine, const QString& filePath);
    void add(const QString& line);
    // Appends the lines not yet on disc.
    void flush();
    // Flushes and closes the file. True when the file holds every line (or there is none).
    bool finish();

    const QStringList& lines() const { return lines_; }
    QString filePath() const { return path_; }

private:
    QStringList lines_;
    QString path_;
    QFile file_;
    qsizetype written_ = 0;  // lines already on disc
    bool failed_ = false;
};
