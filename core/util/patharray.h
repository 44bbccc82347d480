#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <iterator>
#include <vector>

// An ordered list of paths kept as one block of characters and the end of each entry.
// A playlist of 100,000 entries is then two allocations rather than 100,000 texts, so it
// is quick to fill, to hand over and to throw away. Entries are read as views, valid until
// the array next changes, or copied out as texts.
class PathArray {
public:
    PathArray() = default;
    PathArray(const QStringList& paths);  // NOLINT: the array stands in for a list of texts

    qsizetype size() const { return qsizetype(ends_.size()); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return ends_.empty(); }

    QStringView view(qsizetype i) const {
        const std::size_t start = i == 0 ? 0 : ends_[std::size_t(i) - 1];
        return QStringView(chars_.data() + start, qsizetype(ends_[std::size_t(i)] - start));
    }
    QString at(qsizetype i) const { return view(i).toString(); }
    QString operator[](qsizetype i) const { return at(i); }
    QString first() const { return at(0); }

    void append(QStringView path);
    void append(const QStringList& paths);
    // Appends bytes taken as Latin-1, widened straight into the array.
    void appendLatin1(const char* bytes, qsizetype n);
    PathArray& operator<<(QStringView path) {
        append(path);
        return *this;
    }
    PathArray& operator<<(const QString& path) {
        append(QStringView(path));
        return *this;
    }
    PathArray& operator<<(const QStringList& paths) {
        append(paths);
        return *this;
    }

    // Room for this many more entries of about this many characters in all.
    void reserve(qsizetype entries, qsizetype characters = 0);
    void clear();
    // Keeps the first n entries.
    void truncate(qsizetype n);

    QStringList toStringList() const;

    bool operator==(const PathArray& other) const { return ends_ == other.ends_ && chars_ == other.chars_; }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = QStringView;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = QStringView;

        const_iterator(const PathArray* array, qsizetype i) : array_(array), i_(i) {}
        QStringView operator*() const { return array_->view(i_); }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return i_ == other.i_; }
        bool operator!=(const const_iterator& other) const { return i_ != other.i_; }

    private:
        const PathArray* array_;
        qsizetype i_;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

private:
    std::vector<char16_t> chars_;
    std::vector<std::size_t> ends_;  // one past each entry's last character
};
