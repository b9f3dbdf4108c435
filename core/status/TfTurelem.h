#pragma once

#include <QWidget>

class QTimer;

// An analog clock face showing the current time; it takes the keyboard focus.
class AnalogClock : public QWidget {
    Q_OBJECT
public:
    explicit AnalogClock(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {120, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* tick_;
};

// The waiting window "Az adatok betöltése folyik" with an analog clock, which gets the focus whenever
// the window is activated.
class TfTurelem : public QWidget {
    Q_OBJECT
public:
    explicit TfTurelem(QWidget* parent = nullptr);

    AnalogClock* clock() const { return clock_; }

protected:
    bool event(QEvent* event) override;

private:
    AnalogClock* clock_;
};
