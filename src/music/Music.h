#pragma once

#include <QWidget>

class Form1;

// The music play-list editor window.
class Music : public QWidget {
    Q_OBJECT
public:
    explicit Music(Form1& form);

private:
    Form1& form_;
};
