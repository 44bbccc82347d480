#pragma once

#include <QLabel>

#include "core/util/statusticker.h"

// Status-bar panel 4: the messages of the other Parts ("Extracting file info: ", ...).
class MessagePanel : public QLabel, public StatusPanel {
    Q_OBJECT
public:
    explicit MessagePanel(QWidget* parent = nullptr);
    void showStatus(const QString& text) override;
};
