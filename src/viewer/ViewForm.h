#pragma once

#include <QWidget>

class Form1;

// The slide-show viewer window.
class ViewForm : public QWidget {
    Q_OBJECT
public:
    explicit ViewForm(Form1& form);

    // View Playlist: shows the viewer on the main window's current play-list file.
    void startFromMainWindow();

private:
    Form1& form_;
};
