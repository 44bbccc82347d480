#pragma once

#include <QWidget>
#include <array>

#include "core/playlist/services.h"
#include "tools/tageditor/tagsheet.h"

class PanelStack;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

// The tag editor's seven collapsible panes on the shared panel stack: ID3v1, ID3v2, lyrics,
// comments, pictures, Ogg Vorbis and FLAC. They show a TagSheet and give it back as edited;
// the comment and picture buttons and the two copy buttons act on the panes alone. What
// needs the selection (the field shortcuts, "Update Now") is asked of the window by signals.
class TagPanes : public QWidget {
    Q_OBJECT
public:
    enum Pane { Id3v1Pane, Id3v2Pane, LyricsPane, CommentsPane, ImagesPane, OggPane, FlacPane, PaneCount };
    // Field kinds whose double-click the window answers.
    enum Shortcut { TitleField, FolderField, UrlField, SearchField };

    TagPanes(const QStringList& genres, const QStringList& pictureTypes, const Services& services,
             const QString& dataDir, QWidget* parent = nullptr);

    void setSheet(const TagSheet& sheet);
    TagSheet sheet() const;
    // Shows the panes of a type being edited (1: the five MP3 panes; 4: FLAC; 6: Ogg).
    void showPanesFor(int editType);
    PanelStack* stack() const { return stack_; }

    // Ticks "ID3v2 Tag Present" (the lyrics "Update Now" does when there are lyrics).
    void setId3v2Present(bool present);
    bool hasLyrics() const;
    void copyFromId3v1();
    void copyFromId3v2();
    // The image file the picture "Open" writes and hands to the desktop.
    QString openedPictureFile() const;

signals:
    void updateNowClicked(int pane);
    void shortcutRequested(int kind, QLineEdit* field, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildId3v1();
    QWidget* buildId3v2();
    QWidget* buildLyrics();
    QWidget* buildComments();
    QWidget* buildImages();
    QWidget* buildVorbis(bool flac);
    QLineEdit* field(const char* name, int maxLength = 0, int shortcut = -1);
    QPushButton* updateNowButton(int pane);
    void setComments(const std::vector<TagComment>& comments);
    std::vector<TagComment> comments() const;
    void addComment();
    void removeComment();
    void modifyComment();
    void showComment();
    void showPicture();
    void editPicture();
    void removePicture();
    void savePicture();
    void openPicture();
    void setPictureRow(int type, const TagPicture& picture);
    int currentPictureType() const;

    QStringList genres_;
    QStringList pictureTypes_;
    Services services_;
    QString dataDir_;
    PanelStack* stack_ = nullptr;

    QCheckBox* v1Present_ = nullptr;
    QLineEdit *v1Track_ = nullptr, *v1Title_ = nullptr, *v1Artist_ = nullptr, *v1Album_ = nullptr,
              *v1Comment_ = nullptr, *v1Year_ = nullptr;
    QComboBox* v1Genre_ = nullptr;
    QCheckBox* v2Present_ = nullptr;
    QLineEdit *v2Track_ = nullptr, *v2Title_ = nullptr, *v2Artist_ = nullptr, *v2Album_ = nullptr,
              *v2Composer_ = nullptr, *v2OrigArtist_ = nullptr, *v2Copyright_ = nullptr, *v2Encoder_ = nullptr,
              *v2Year_ = nullptr, *v2FileUrl_ = nullptr, *v2ArtistUrl_ = nullptr, *v2Publisher_ = nullptr,
              *v2Category_ = nullptr, *v2Tempo_ = nullptr, *v2Type_ = nullptr;
    QComboBox* v2Genre_ = nullptr;
    QPlainTextEdit* v2UserText_ = nullptr;
    QPlainTextEdit* lyrics_ = nullptr;
    QTreeWidget* comments_ = nullptr;
    QPlainTextEdit* commentText_ = nullptr;
    QTreeWidget* pictures_ = nullptr;
    QLabel* preview_ = nullptr;
    std::array<TagPicture, kPictureTypeCount> pictureData_;
    struct Vorbis {
        QCheckBox* present = nullptr;
        QLineEdit *track = nullptr, *title = nullptr, *artist = nullptr, *album = nullptr, *comment = nullptr,
                  *last = nullptr;  // Vendor (Ogg) or Copyright (FLAC)
        QComboBox* genre = nullptr;
    } ogg_, flac_;
    // Record fields without a pane field, written back as last read.
    OggTag oggRest_;
    FlacTag flacRest_;
    Id3v1Tag v1Rest_;
    // Multi-line texts as read: the text boxes keep only "\n" between lines, so a text that
    // was not edited is given back with its own line ends.
    QString lyricsRead_, userTextRead_;
};
