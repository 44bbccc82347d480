#include "encoding/joblog.h"

#include "core/util/safewrite.h"

namespace {

QByteArray Encoded(const QStringList& lines, qsizetype from) {
    QByteArray bytes;
    for (qsizetype i = from; i < lines.size(); ++i) {
        bytes += lines[i].toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace

void JobLog::start(const QString& firstLine, const QString& filePath) {
    if (file_.isOpen()) file_.close();
    lines_ = QStringList{firstLine};
    path_ = filePath;
    written_ = 0;
    failed_ = false;
    if (path_.isEmpty()) return;
    if (!WriteFileSafely(path_, Encoded(lines_, 0))) {
        failed_ = true;
        return;
    }
    written_ = 1;
    file_.setFileName(path_);
    // Unbuffered, so a short write is seen at once (Qt's buffer would hide it).
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) failed_ = true;
}

void JobLog::add(const QString& line) { lines_.append(line); }

void JobLog::flush() {
    if (path_.isEmpty() || failed_ || written_ == lines_.size()) return;
    const QByteArray bytes = Encoded(lines_, written_);
    if (file_.write(bytes) != bytes.size()) {
        failed_ = true;
        return;
    }
    written_ = lines_.size();
}

bool JobLog::finish() {
    if (path_.isEmpty()) return true;
    flush();
    if (file_.isOpen()) file_.close();
    if (!failed_) return true;
    // Something did not reach the disc: the whole log once more, through a temporary file.
    if (!WriteFileSafely(path_, Encoded(lines_, 0))) return false;
    failed_ = false;
    written_ = lines_.size();
    return true;
}
