#pragma once

#include <QDialog>

class QLabel;
class QTimer;

// The about box: a borderless picture window shown modal; a click anywhere closes it. Two lines
// scroll one character every 100 ms.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    static QString UpperPattern();
    // 44 spaces, BaseCaption, " Build:", the revision and the acknowledgements.
    static QString LowerText();

    explicit AboutBox(QWidget* parent = nullptr);
    QString upperLine() const;
    QString lowerLine() const;
    // One 100 ms step of both lines.
    void step();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString upper_;
    QString lower_;
    QTimer* timer_;
};
