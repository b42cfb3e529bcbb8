#pragma once

#include <QObject>

class Form1;

// Favourites and the file and folder operations of the main window.
class OrganiseController : public QObject
{
    Q_OBJECT
public:
    explicit OrganiseController(Form1& form);

    void closeWindows();

private:
    Form1& form_;
};
