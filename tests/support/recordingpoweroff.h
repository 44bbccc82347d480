#pragma once

#include <QString>

#include "platform/poweroffcontrol.h"

// Records power-off questions and requests and answers them from the test's script.
// Nothing is ever powered off.
class RecordingPowerOff : public PowerOffControl {
public:
    void CanPowerOff(QObject* context, std::function<void(PowerOffPermission)> done) override;
    void PowerOff(QObject* context, std::function<void(bool accepted, const QString& reason)> done) override;

    PowerOffPermission permission = PowerOffPermission::Yes;
    bool accept = true;                                // answer to PowerOff
    QString reason = QStringLiteral("Access denied");  // given when not accepted
    int questions = 0;
    int requests = 0;
};
