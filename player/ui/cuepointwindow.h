#pragma once

#include <QDialog>

#include "core/playlist/services.h"
#include "player/cuepointtool.h"

class MainList;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTreeWidget;
struct KrvpleSettings;

// "Edit/Recall Cue Points" (frmTPSI): the cue points of the file of the main list's last
// selected row, their ".tpi" file, the clipboard, seeking the player and the clock locked
// to it. Hidden, not destroyed, when closed; every opening (and Up or Down) reads the file
// again. The clock runs while the window is shown.
class CuePointWindow : public QDialog {
    Q_OBJECT
public:
    CuePointWindow(MainList& list, const Services& services, const KrvpleSettings& settings,
                   PlayerControl& player, TickSource& clockTicks, QWidget* parent = nullptr);

    // Activates the tool for the current file and shows it.
    void showTool();

    CuePointTool& tool() { return tool_; }

    // The credit written after the data line of a .tpi file.
    static QString Homepage();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* makePointsPage();
    QWidget* makeOptionsPage();
    void makeToolbar(QWidget* host);
    void wireTool();
    void activate();
    void moveSelection(int step);
    void playSelection();
    void fillPoints();
    int selectedPoint() const;
    void showPosition();
    void showPlayerState(bool found);

    MainList& list_;
    Services services_;
    const KrvpleSettings& settings_;
    CuePointTool tool_;
    QTabWidget* tabs_ = nullptr;
    QComboBox* hours_ = nullptr;
    QComboBox* minutes_ = nullptr;
    QComboBox* seconds_ = nullptr;
    QTreeWidget* points_ = nullptr;
    QLineEdit* position_ = nullptr;
    QPushButton* seek_ = nullptr;
    QCheckBox* lock_ = nullptr;
    QAction* write_ = nullptr;
    QStatusBar* status_ = nullptr;
};
