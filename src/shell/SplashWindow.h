#pragma once

#include <QWidget>

// The splash window: the program's title on red, centred, with no frame or controls.
class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap title_;
};
