/*
 * Holds every tag editor field in seven collapsible panels of a PanelStack: ID3v1, ID3v2, lyrics,
 * comments, images, Ogg Vorbis and FLAC. setSheet spreads a TagSheet over the widgets and keeps
 * the loaded structs, and sheet() rebuilds a TagSheet from those structs with the edited fields
 * laid over them, so the two round-trip. Fields built with a shortcut kind are watched by
 * eventFilter, which turns double-clicks into shortcutRequested. Update Now buttons emit
 * updateNowClicked with their pane number. showPanesFor chooses which panels the current file type
 * sees.
 */
#include "tools/tageditor/ui/tagpanes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "tools/tageditor/tagrules.h"
#include "widgets/formhelpers.h"
#include "widgets/panelstack.h"

namespace {

// Returns the loaded text unless the user changed it, so untouched text keeps its original line
// endings. Read "a\r\nb" normalises to "a\nb"; if the widget shows "a\nb" the result is "a\r\nb",
// and if it shows "a\nbc" the result is "a\nbc".
QString Unedited(const QString& shown, const QString& read) {
    QString plain = read;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown == plain ? read : shown;
}

// Expanded panel heights passed to addPanel; the ID3v2 panel has far more rows, so it gets more
// room.
constexpr int kPaneHeight = 262;
constexpr int kId3v2PaneHeight = 462;
// Dynamic property in which field() stores a shortcut kind and from which eventFilter reads it
// back.
constexpr const char* kShortcutProperty = "tagShortcut";

// ID3v1 boxes are fixed lists of the genres plus "N/A" at the end: with 3 genres, "N/A" is index
// 3. The other boxes are editable and start with a blank entry, so index 0 means no genre.
QComboBox* GenreBox(const char* name, const QStringList& genres, bool id3v1) {
    auto* box = Named(new QComboBox, name);
    if (id3v1) {
        box->addItems(genres);
        box->addItem(QStringLiteral("N/A"));
    } else {
        box->setEditable(true);
        box->addItem(QString());
        box->addItems(genres);
    }
    box->setCurrentIndex(0);
    return box;
}

// Each call appends a row at rowCount(). Every builder puts its present box in row 0 first, so the
// first AddRow lands in row 1.
void AddRow(QGridLayout* grid, const QString& caption, QWidget* widget) {
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(widget, row, 1);
}

}  // namespace

TagPanes::TagPanes(const QStringList& genres, const QStringList& pictureTypes, const Services& services,
                   const QString& dataDir, QWidget* parent)
    : QWidget(parent), genres_(genres), pictureTypes_(pictureTypes), services_(services), dataDir_(dataDir) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Collapsing a panel scrolls the stack back to the top.
    stack_ = Named(new PanelStack(this), "TagPaneStack");
    stack_->setCollapseScrollsToTop(true);
    layout->addWidget(stack_);
    // setPanelShown is given panel positions, so this order has to match the pane numbers that
    // showPanesFor and updatePane compare against.
    stack_->addPanel(QStringLiteral(" + - ID3v1 Tag Data"), buildId3v1(), kPaneHeight, true);
    stack_->addPanel(QStringLiteral(" + - ID3v2 Tag Data"), buildId3v2(), kId3v2PaneHeight, true);
    stack_->addPanel(QStringLiteral(" + - ID3v2 Lyrics"), buildLyrics(), kPaneHeight, true);
    stack_->addPanel(QStringLiteral(" + - ID3v2 Comments"), buildComments(), kPaneHeight, true);
    stack_->addPanel(QStringLiteral(" + - ID3v2 Images"), buildImages(), kPaneHeight, true);
    stack_->addPanel(QStringLiteral(" + - OGG Vorbis Tag Data"), buildVorbis(false), kPaneHeight, true);
    stack_->addPanel(QStringLiteral(" + - FLAC Tag Data"), buildVorbis(true), kPaneHeight, true);
}

QLineEdit* TagPanes::field(const char* name, int maxLength, int shortcut) {
    auto* edit = Named(new QLineEdit, name);
    // A length of 0 or less keeps Qt's default limit.
    if (maxLength > 0) edit->setMaxLength(maxLength);
    // Only fields given a kind of 0 or more carry the property and the filter; the filter is this
    // widget, so their double-clicks reach eventFilter.
    if (shortcut >= 0) {
        edit->setProperty(kShortcutProperty, shortcut);
        edit->installEventFilter(this);
    }
    return edit;
}

QPushButton* TagPanes::updateNowButton(int pane) {
    auto* button = new QPushButton(QStringLiteral("+ Update Now"));
    // The pane number is appended to the name, so each button's object name is unique.
    button->setObjectName(QStringLiteral("cmdUpdateNow%1").arg(pane));
    connect(button, &QPushButton::clicked, this, [this, pane] { emit updateNowClicked(pane); });
    return button;
}

QWidget* TagPanes::buildId3v1() {
    auto* body = new QWidget;
    auto* grid = new QGridLayout(body);
    v1Present_ = Named(new QCheckBox(QStringLiteral("ID3v1 Tag Present")), "chkV1Present");
    grid->addWidget(v1Present_, 0, 0, 1, 2);
    // The ID3v1 track takes at most 3 characters.
    v1Track_ = field("txtV1Track", 3);
    // The track takes digits only.
    v1Track_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), v1Track_));
    AddRow(grid, QStringLiteral("Track:"), v1Track_);
    // Title double-clicks fill from the file name, artist and album from the folder, and the
    // comment opens a web search.
    AddRow(grid, QStringLiteral("Title:"), v1Title_ = field("txtV1Title", 30, TitleField));
    AddRow(grid, QStringLiteral("Artist:"), v1Artist_ = field("txtV1Artist", 30, FolderField));
    AddRow(grid, QStringLiteral("Album:"), v1Album_ = field("txtV1Album", 30, FolderField));
    AddRow(grid, QStringLiteral("Comment:"), v1Comment_ = field("txtV1Comment", 30, SearchField));
    AddRow(grid, QStringLiteral("Genre:"), v1Genre_ = GenreBox("cboV1Genre", genres_, true));
    AddRow(grid, QStringLiteral("Year:"), v1Year_ = field("txtV1Year", 4));
    auto* copy = Named(new QPushButton(QStringLiteral("<<Copy from ID3v2")), "cmdCopyFromV2");
    connect(copy, &QPushButton::clicked, this, &TagPanes::copyFromId3v2);
    // The copy button takes a new row, and rowCount() - 1 is that row, so Update Now sits beside
    // it: present box at row 0, seven fields at rows 1 to 7, copy at row 8, rowCount() becomes 9,
    // and Update Now goes to 9 - 1 = 8.
    grid->addWidget(copy, grid->rowCount(), 0);
    grid->addWidget(updateNowButton(Id3v1Pane), grid->rowCount() - 1, 1, Qt::AlignRight);
    return body;
}

QWidget* TagPanes::buildId3v2() {
    auto* body = new QWidget;
    auto* grid = new QGridLayout(body);
    v2Present_ = Named(new QCheckBox(QStringLiteral("ID3v2 Tag Present")), "chkV2Present");
    grid->addWidget(v2Present_, 0, 0, 1, 2);
    // ID3v2 fields are given 0, so they keep the default length limit.
    AddRow(grid, QStringLiteral("Track:"), v2Track_ = field("txtV2Track"));
    AddRow(grid, QStringLiteral("Title:"), v2Title_ = field("txtV2Title", 0, TitleField));
    AddRow(grid, QStringLiteral("Artist:"), v2Artist_ = field("txtV2Artist", 0, FolderField));
    AddRow(grid, QStringLiteral("Album:"), v2Album_ = field("txtV2Album", 0, FolderField));
    AddRow(grid, QStringLiteral("Composer:"), v2Composer_ = field("txtV2Composer"));
    AddRow(grid, QStringLiteral("Orig Art:"), v2OrigArtist_ = field("txtV2OrigArtist"));
    AddRow(grid, QStringLiteral("Copyright:"), v2Copyright_ = field("txtV2Copyright"));
    AddRow(grid, QStringLiteral("Encoder:"), v2Encoder_ = field("txtV2Encoder"));
    AddRow(grid, QStringLiteral("Genre:"), v2Genre_ = GenreBox("cboV2Genre", genres_, false));
    AddRow(grid, QStringLiteral("Year:"), v2Year_ = field("txtV2Year"));
    v2UserText_ = Named(new QPlainTextEdit, "txtV2UserText");
    v2UserText_->setFixedHeight(48);
    AddRow(grid, QStringLiteral("UserText:"), v2UserText_);
    AddRow(grid, QStringLiteral("File URL:"), v2FileUrl_ = field("txtV2FileUrl", 0, UrlField));
    AddRow(grid, QStringLiteral("Artist URL:"), v2ArtistUrl_ = field("txtV2ArtistUrl", 0, UrlField));
    AddRow(grid, QStringLiteral("Publisher:"), v2Publisher_ = field("txtV2Publisher"));
    AddRow(grid, QStringLiteral("Category:"), v2Category_ = field("txtV2Category"));
    AddRow(grid, QStringLiteral("Tempo:"), v2Tempo_ = field("txtV2Tempo"));
    AddRow(grid, QStringLiteral("Type:"), v2Type_ = field("txtV2Type"));
    auto* copy = Named(new QPushButton(QStringLiteral("<<Copy from ID3v1")), "cmdCopyFromV1");
    connect(copy, &QPushButton::clicked, this, &TagPanes::copyFromId3v1);
    grid->addWidget(copy, grid->rowCount(), 0);
    grid->addWidget(updateNowButton(Id3v2Pane), grid->rowCount() - 1, 1, Qt::AlignRight);
    return body;
}

QWidget* TagPanes::buildLyrics() {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    lyrics_ = Named(new QPlainTextEdit, "txtLyrics");
    layout->addWidget(lyrics_);
    layout->addWidget(updateNowButton(LyricsPane), 0, Qt::AlignRight);
    return body;
}

QWidget* TagPanes::buildVorbis(bool flac) {
    // One builder serves both formats, filling ogg_ or flac_ through this reference.
    Vorbis& v = flac ? flac_ : ogg_;
    auto* body = new QWidget;
    auto* grid = new QGridLayout(body);
    const char* prefix = flac ? "Flac" : "Ogg";
    // Builds names such as "txtOggTitle" or "txtFlacTrack" from the prefix.
    const auto name = [prefix](const char* what) { return QByteArray("txt") + prefix + what; };
    v.present = new QCheckBox(flac ? QStringLiteral("FLAC Tag Present") : QStringLiteral("OGG Vorbis Tag Present"));
    v.present->setObjectName(QLatin1String("chk") + QLatin1String(prefix) + QLatin1String("Present"));
    grid->addWidget(v.present, 0, 0, 1, 2);
    AddRow(grid, QStringLiteral("Track:"), v.track = field(name("Track").constData(), 3));
    AddRow(grid, QStringLiteral("Title:"), v.title = field(name("Title").constData(), 30, TitleField));
    AddRow(grid, QStringLiteral("Artist:"), v.artist = field(name("Artist").constData(), 30));
    AddRow(grid, QStringLiteral("Album:"), v.album = field(name("Album").constData(), 30));
    AddRow(grid, QStringLiteral("Comment:"), v.comment = field(name("Comment").constData(), 30));
    v.genre = GenreBox(flac ? "cboFlacGenre" : "cboOggGenre", genres_, false);
    AddRow(grid, QStringLiteral("Genre:"), v.genre);
    AddRow(grid, flac ? QStringLiteral("Copyright:") : QStringLiteral("Vendor:"),
           v.last = field(name(flac ? "Copyright" : "Vendor").constData()));
    // Vorbis panels have no copy button, so Update Now goes on a fresh row below the last field.
    grid->addWidget(updateNowButton(flac ? FlacPane : OggPane), grid->rowCount(), 1, Qt::AlignRight);
    return body;
}

void TagPanes::setSheet(const TagSheet& s) {
    // The loaded structs are kept whole, so fields with no widget come back out of sheet()
    // unchanged.
    v1Rest_ = s.id3v1;
    v1Present_->setChecked(s.id3v1.Present);
    v1Track_->setText(s.id3v1.Track);
    v1Title_->setText(s.id3v1.Title);
    v1Artist_->setText(s.id3v1.Artist);
    v1Album_->setText(s.id3v1.Album);
    v1Comment_->setText(s.id3v1.Comment);
    // The ID3v1 genre is held by number; Id3v1GenrePosition turns it into a box index.
    v1Genre_->setCurrentIndex(Id3v1GenrePosition(s.id3v1.GenreID, genres_));
    v1Year_->setText(s.id3v1.Year);
    const Id3v2Tag& g = s.id3v2;
    v2Present_->setChecked(g.Present);
    v2Track_->setText(g.Track);
    v2Title_->setText(g.Title);
    v2Artist_->setText(g.Artist);
    v2Album_->setText(g.Album);
    v2Composer_->setText(g.Composer);
    v2OrigArtist_->setText(g.OriginalArtist);
    v2Copyright_->setText(g.Copyright);
    v2Encoder_->setText(g.Encoder);
    v2Genre_->setCurrentText(g.Genre);
    v2Year_->setText(g.Year);
    v2UserText_->setPlainText(g.Textwriter);
    // The loaded user text and lyrics are kept so that sheet() can tell, through Unedited, whether
    // they were changed.
    userTextRead_ = g.Textwriter;
    lyricsRead_ = g.Lyrics;
    v2FileUrl_->setText(g.AudiofileURL);
    v2ArtistUrl_->setText(g.ArtistURL);
    v2Publisher_->setText(g.Publisher);
    v2Category_->setText(g.Category);
    v2Tempo_->setText(g.BPM);
    v2Type_->setText(g.Mediatype);
    lyrics_->setPlainText(g.Lyrics);
    oggRest_ = s.ogg;
    ogg_.present->setChecked(s.ogg.Present);
    ogg_.track->setText(s.ogg.Track);
    ogg_.title->setText(s.ogg.Title);
    ogg_.artist->setText(s.ogg.Artist);
    ogg_.album->setText(s.ogg.Album);
    ogg_.comment->setText(s.ogg.Comment);
    ogg_.genre->setCurrentText(s.ogg.Genre);
    ogg_.last->setText(s.ogg.Vendor);
    flacRest_ = s.flac;
    flac_.present->setChecked(s.flac.Present);
    flac_.track->setText(s.flac.TrackNumber);
    flac_.title->setText(s.flac.Title);
    flac_.artist->setText(s.flac.Artist);
    flac_.album->setText(s.flac.Album);
    flac_.comment->setText(s.flac.Description);
    flac_.genre->setCurrentText(s.flac.Genre);
    flac_.last->setText(s.flac.Copyright);
    setComments(s.comments);
    // Every picture type gets a row from the sheet's picture array; the first row is then selected
    // and its picture shown.
    for (int type = 0; type < kPictureTypeCount; ++type) setPictureRow(type, s.pictures[size_t(type)]);
    if (pictures_->topLevelItemCount() > 0) pictures_->setCurrentItem(pictures_->topLevelItem(0));
    showPicture();
}

TagSheet TagPanes::sheet() const {
    TagSheet s;
    s.id3v1 = v1Rest_;
    s.id3v1.Present = v1Present_->isChecked();
    s.id3v1.Track = v1Track_->text();
    s.id3v1.Title = v1Title_->text();
    s.id3v1.Artist = v1Artist_->text();
    s.id3v1.Album = v1Album_->text();
    s.id3v1.Comment = v1Comment_->text();
    // Genre ID 255 gives an empty genre text; any other ID is looked up with QStringList::value,
    // which returns an empty string for an ID outside the list.
    s.id3v1.GenreID = std::int16_t(Id3v1GenreIdAt(v1Genre_->currentIndex(), genres_));
    s.id3v1.GenreText = s.id3v1.GenreID == 255 ? QString() : genres_.value(s.id3v1.GenreID);
    s.id3v1.Year = v1Year_->text();
    Id3v2Tag& g = s.id3v2;
    g.Present = v2Present_->isChecked();
    g.Track = v2Track_->text();
    g.Title = v2Title_->text();
    g.Artist = v2Artist_->text();
    g.Album = v2Album_->text();
    g.Composer = v2Composer_->text();
    g.OriginalArtist = v2OrigArtist_->text();
    g.Copyright = v2Copyright_->text();
    g.Encoder = v2Encoder_->text();
    g.Genre = v2Genre_->currentText();
    g.Year = v2Year_->text();
    g.Textwriter = Unedited(v2UserText_->toPlainText(), userTextRead_);
    g.AudiofileURL = v2FileUrl_->text();
    g.ArtistURL = v2ArtistUrl_->text();
    g.Publisher = v2Publisher_->text();
    g.Category = v2Category_->text();
    g.BPM = v2Tempo_->text();
    g.Mediatype = v2Type_->text();
    g.Lyrics = Unedited(lyrics_->toPlainText(), lyricsRead_);
    s.ogg = oggRest_;
    s.ogg.Present = ogg_.present->isChecked();
    s.ogg.Track = ogg_.track->text();
    s.ogg.Title = ogg_.title->text();
    s.ogg.Artist = ogg_.artist->text();
    s.ogg.Album = ogg_.album->text();
    s.ogg.Comment = ogg_.comment->text();
    s.ogg.Genre = ogg_.genre->currentText();
    s.ogg.Vendor = ogg_.last->text();
    s.flac = flacRest_;
    s.flac.Present = flac_.present->isChecked();
    s.flac.TrackNumber = flac_.track->text();
    s.flac.Title = flac_.title->text();
    s.flac.Artist = flac_.artist->text();
    s.flac.Album = flac_.album->text();
    s.flac.Description = flac_.comment->text();
    s.flac.Genre = flac_.genre->currentText();
    s.flac.Copyright = flac_.last->text();
    s.comments = comments();
    // Pictures come from pictureData_, not from any widget.
    s.pictures = pictureData_;
    return s;
}

void TagPanes::showPanesFor(int editType) {
    for (int pane = 0; pane < PaneCount; ++pane) {
        // Type 1 shows every pane up to ImagesPane, type 4 only FlacPane and type 6 only OggPane;
        // any other type hides all panes.
        const bool shown = (editType == 1 && pane <= ImagesPane) || (editType == 4 && pane == FlacPane) ||
                           (editType == 6 && pane == OggPane);
        stack_->setPanelShown(pane, shown);
    }
}

void TagPanes::setId3v2Present(bool present) { v2Present_->setChecked(present); }

bool TagPanes::hasLyrics() const { return !lyrics_->toPlainText().isEmpty(); }

void TagPanes::copyFromId3v1() {
    // The sheet is read, changed and written back whole, so pending edits in the other panes
    // survive the copy; with the source's present box unchecked, nothing happens.
    TagSheet s = sheet();
    if (!s.id3v1.Present) return;
    CopyId3v1ToId3v2(s, genres_);
    setSheet(s);
}

void TagPanes::copyFromId3v2() {
    TagSheet s = sheet();
    if (!s.id3v2.Present) return;
    CopyId3v2ToId3v1(s, genres_);
    setSheet(s);
}

bool TagPanes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        QObject* source = watched;
        // The comment text's double-clicks arrive at its viewport.
        if (watched == commentText_->viewport()) source = commentText_;
        // Widgets without the shortcut property fall through to the default handling.
        const QVariant kind = source->property(kShortcutProperty);
        if (kind.isValid()) {
            auto* edit = qobject_cast<QLineEdit*>(source);
            const QString text = edit ? edit->text() : commentText_->toPlainText();
            // For the comment text, edit is null and the text comes from commentText_. Returning
            // true consumes the double-click, so the field does not also select a word.
            emit shortcutRequested(kind.toInt(), edit, text);
            return true;
        }
    }
    // Releasing the mouse over the picture preview opens the picture, and the event is consumed.
    if (event->type() == QEvent::MouseButtonRelease && watched == preview_) {
        openPicture();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
