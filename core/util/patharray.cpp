/*
 * Each append copies an entry's characters onto the end of chars_ and records the new end in
 * ends_, so entry i runs from ends_[i-1] (or 0) up to ends_[i].
 */
#include "core/util/patharray.h"

PathArray::PathArray(const QStringList& paths) { append(paths); }

void PathArray::append(QStringView path) {
    const char16_t* text = path.utf16();
    // A view that points into chars_ is recognised by its address lying inside the buffer.
    if (!chars_.empty() && text >= chars_.data() && text < chars_.data() + chars_.size()) {
        // One of this array's own entries: copied first, as growing may move them.
        const QString copy = path.toString();
        append(QStringView(copy));
        return;
    }
    chars_.insert(chars_.end(), text, text + path.size());
    ends_.push_back(chars_.size());
}

void PathArray::append(const QStringList& paths) {
    qsizetype characters = 0;
    for (const QString& path : paths) characters += path.size();
    // Reserving the total size first means appending a list grows each vector at most once.
    reserve(paths.size(), characters);
    for (const QString& path : paths) append(QStringView(path));
}

// Each byte becomes one char16_t of the same value, which is how Latin-1 maps onto UTF-16, so n
// bytes give n characters.
void PathArray::appendLatin1(const char* bytes, qsizetype n) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    chars_.insert(chars_.end(), in, in + n);
    ends_.push_back(chars_.size());
}

void PathArray::reserve(qsizetype entries, qsizetype characters) {
    if (entries > 0) ends_.reserve(ends_.size() + std::size_t(entries));
    if (characters > 0) chars_.reserve(chars_.size() + std::size_t(characters));
}

void PathArray::clear() {
    // Given back, not kept: a big array read once should not stay allocated.
    std::vector<char16_t>().swap(chars_);
    std::vector<std::size_t>().swap(ends_);
}

void PathArray::truncate(qsizetype n) {
    if (n <= 0) {
        clear();
        return;
    }
    if (n >= size()) return;
    ends_.resize(std::size_t(n));
    // chars_ is cut at the end of the last entry kept: truncate(2) on ends 3, 7, 12 leaves 7
    // characters.
    chars_.resize(ends_.back());
}

QStringList PathArray::toStringList() const {
    QStringList paths;
    paths.reserve(size());
    for (QStringView path : *this) paths.append(path.toString());
    return paths;
}
