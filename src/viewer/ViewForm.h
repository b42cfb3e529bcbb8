#pragma once

#include <QWidget>

class Form1;

// The slide-show viewer window.
class ViewForm : public QWidget {
    Q_OBJECT
public:
    explicit ViewForm(Form1& form);

private:
    Form1& form_;
};
