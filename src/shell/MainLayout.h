#pragma once

#include <QObject>

class Form1;

// Moves and sizes the main window's controls when the window changes size.
class MainLayout : public QObject {
    Q_OBJECT
public:
    explicit MainLayout(Form1& form);

    void windowResized();

private:
    Form1& form_;
};
