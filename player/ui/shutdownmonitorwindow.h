#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class ShutdownMonitor;

// The shutdown monitor's window (frmEXWIN): a heading, the progress of the silent ticks,
// the monitor's label, "&Pause>" and "&X". It only shows what the monitor announces and
// hands the buttons and the close box to it; the monitor decides when it shows and hides.
class ShutdownMonitorWindow : public QDialog {
    Q_OBJECT
public:
    explicit ShutdownMonitorWindow(ShutdownMonitor& monitor, QWidget* parent = nullptr);

    // Client area of 5175 x 1455 twips.
    static constexpr int kWidth = 345;
    static constexpr int kHeight = 97;

    // Starts the monitor afresh and shows the window with its state.
    void showMonitor();

public slots:
    // Escape: as "&X".
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ShutdownMonitor& monitor_;
    QLabel* label_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* pause_ = nullptr;
    QPushButton* abort_ = nullptr;
};
