#pragma once

#include <QWidget>

class Form1;

// The music play-list editor window.
class Music : public QWidget {
    Q_OBJECT
public:
    explicit Music(Form1& form);

    // The Music button: opens the editor on the main window's current play list.
    void openFromMainWindow();

private:
    Form1& form_;
};
