#pragma once

#include <QTimer>
#include <QWidget>

// A pair of up and down arrows with a position, not attached to any box.
// A press on an arrow steps at once and repeats while held; the position
// stops at its bounds (no wrap). `clicked` follows only steps that moved the
// position; `pressed` and `released` report the mouse. Up and Down keys step
// as clicks do while the spinner has the focus.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(int minimum, int maximum, int increment, QWidget* parent = nullptr);

    int position() const { return position_; }
    // Sets the position from code: clamped, no signal.
    void setPosition(int value);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }

    // One user step up or down, as a click on that arrow.
    void step(bool up);

signals:
    void clicked();
    void pressed();
    void released();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void endHold();

    int minimum_;
    int maximum_;
    int increment_;
    int position_;
    bool heldUp_ = false;
    bool held_ = false;
    QTimer repeat_;
};
