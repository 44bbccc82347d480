#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "core/commands/commandid.h"
#include "core/playlist/services.h"
#include "tools/tageditor/mainlisttagrows.h"
#include "tools/tageditor/tagsheet.h"

class MainList;
class ProgressBarReporter;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTabWidget;
class QTreeWidget;
class TagPanes;
struct KrvpleSettings;
struct TagWriteFlags;

// frmId3Info, "File Info/Tag Editor": the stream properties of the selected rows and their
// tags, for one file or several files of one type. Modal over the main window; closing only
// hides it, so the panes and the copy buffer last until the program ends.
class TagEditorWindow : public QDialog {
    Q_OBJECT
public:
    enum Page { FileInformationPage = 0, MediaFileTagsPage = 1 };

    TagEditorWindow(MainList& list, const Services& services, const KrvpleSettings& settings,
                    const QString& dataDir, std::function<void(CommandId)> invokeCommand, QWidget* mainWindow);
    ~TagEditorWindow() override;

    // Loads the selection and shows the window on a page.
    void openOn(Page page);
    // Loads the selection again (every opening, Reload, Up and Down).
    void loadSelection();

    int editType() const { return editType_; }
    const QStringList& editFiles() const { return edit_.files; }
    TagPanes* panes() const { return panes_; }
    // The scratch file pictures pass through, in the data folder.
    QString pictureFile() const;

    void copyTag();
    void pasteTag();
    void updateAll();
    void updatePane(int pane);
    void navigate(int step);

private:
    void buildToolbar(QWidget* host);
    void setPanes();
    void showRows(const std::vector<struct InfoRow>& rows);
    void save(const TagWriteFlags& flags);
    void fieldShortcut(int kind, QLineEdit* field, const QString& text);
    bool prompting() const;

    MainList& list_;
    Services services_;
    const KrvpleSettings& settings_;
    QString dataDir_;
    std::function<void(CommandId)> invokeCommand_;
    QWidget* mainWindow_ = nullptr;

    QTabWidget* tabs_ = nullptr;
    QTreeWidget* info_ = nullptr;
    TagPanes* panes_ = nullptr;
    QLabel* tagInfo_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* statusText_ = nullptr;
    std::unique_ptr<ProgressBarReporter> progress_;

    int editType_ = 0;
    TagEditRows edit_;
    bool haveCopy_ = false;
    TagSheet copyBuffer_;
};
