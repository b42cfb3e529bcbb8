#pragma once

#include <QWidget>

// The splash window: the program's title on red, centred, with no frame or controls.
class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap title_;
};
