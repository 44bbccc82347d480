#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class PlayerControl;

// Seeks a player that was just handed a file: waits until it reports that it plays (the
// track id to seek in exists only then), then jumps to the position. The wait is a timer
// that keeps the window alive; after the limit (10 s) the jump is sent anyway.
class PlayerSeek : public QObject {
    Q_OBJECT
public:
    explicit PlayerSeek(PlayerControl& player, QObject* parent = nullptr);

    void setWaitLimit(int ms) { waitLimitMs_ = ms; }
    void setPollInterval(int ms) { timer_.setInterval(ms); }

    // Starts waiting for player, then jumps to ms; replaces a wait still running.
    void Start(const QString& player, qint64 ms);
    void Cancel();
    bool isWaiting() const { return timer_.isActive(); }

signals:
    // The wait is over: jumped says whether the jump was sent (not when the player left
    // the bus meanwhile); timedOut whether it was sent after the limit.
    void finished(bool jumped, bool timedOut);

private:
    void poll();
    void jump(bool timedOut);

    PlayerControl& playerControl_;
    QTimer timer_;
    QDeadlineTimer deadline_;
    QString player_;
    qint64 ms_ = 0;
    int waitLimitMs_ = 10000;
    bool readingPending_ = false;
    int generation_ = 0;
};
