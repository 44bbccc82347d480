#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "tools/updatecheck/updatechecksettings.h"
#include "tools/updatecheck/urlfetch.h"
#include "widgets/tool.h"

class StatusWindow;

// The update check: Help > "Check for an Update..." (and toolbar button 16) and, once a day,
// the automatic check two seconds after start. The version file is fetched while the window
// keeps working; the command is greyed until the answer is in. A newer version is announced
// and "Yes" opens the release page in the browser and closes the editor: nothing is
// downloaded or run by the program itself.
class UpdateCheckTool : public QObject, public Tool {
    Q_OBJECT
public:
    static constexpr int kStartDelayMs = 2000;

    explicit UpdateCheckTool(const ToolContext& context);
    ~UpdateCheckTool() override;

    void run(CommandId command) override;
    void shutDown() override;
    // Starts the start timer when the automatic check is on and due today.
    void sessionStarted() override;

    // CheckForUpdate: starts a check; checkFinished tells how it ended. prompt also reports
    // "up to date" and every failure. Nothing happens while a check waits.
    void CheckForUpdate(bool prompt);
    bool isChecking() const { return fetch_.isRunning(); }

    // For tests: today's date and the fetch's time limit.
    void setClock(std::function<QDate()> today) { today_ = std::move(today); }
    void setTimeLimit(int milliseconds) { fetch_.setTimeLimit(milliseconds); }
    const QTimer& startTimer() const { return startTimer_; }
    StatusWindow* statusWindow() const;
    UpdateCheckSettings& record();

signals:
    // A check ended: received is true when a valid version text came back (whatever it said).
    void checkFinished(bool received);

private:
    void replied(const QByteArray& reply);
    // Steps 5-7 for a received version text.
    void announce(const QString& remote);
    void storeCheckDay();
    void endWait();

    ToolContext context_;
    UpdateCheckSettings ownRecord_;  // when the registry gave no group (tests)
    UrlFetch fetch_;
    QTimer startTimer_;
    QPointer<StatusWindow> status_;
    std::function<QDate()> today_;
    bool prompt_ = false;
};

ToolEntry UpdateCheckToolEntry();
