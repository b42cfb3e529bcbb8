#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class HoverHelp;
class QAbstractButton;
class QFrame;
class QLabel;
class QSlider;
class QWidget;

// The viewer's toolbar: the play-list, full-screen, orientation and speed buttons, the play panel
// (its label over the play and step buttons, or the speed slider in their place) and the
// bubble-help line, placed in twips as the window narrows and widens. It shows and tells; what
// its buttons do is the window's.
class ViewerToolbar : public QObject
{
    Q_OBJECT
    // First of the members: the controls below are made on it.
    QWidget& window_;

public:
    // What the help lines say that depends on the show.
    struct Show {
        std::function<QString()> speedText;
        std::function<bool()> musicRunning;
        // The step buttons step through pictures (otherwise through the songs).
        std::function<bool()> stepsPictures;
    };

    // The controls are made on window, which also gets to watch the pointer over each of them.
    ViewerToolbar(QWidget& window, Show show);

    // Places every control for a window of this outer width.
    void layout(double windowWidthTwips);
    // During a full-screen show the toolbar steps aside for the pictures and comes back as it was.
    void stepAside();
    void comeBack();
    // The play panel: the play and step buttons, or the speed slider (at value) in their place.
    void showPlayButtons();
    void showSpeedSlider(int value);
    bool showsPlayButtons() const;
    // Writes a line of help, as hovering a control does.
    void tell(const QString& text);

    QAbstractButton* const viewPlayList;
    QAbstractButton* const screen;
    QAbstractButton* const orientation;
    QAbstractButton* const speed;
    QAbstractButton* const playClick;
    QAbstractButton* const play;
    QAbstractButton* const stop;
    QAbstractButton* const pause;
    QAbstractButton* const rewind;
    QAbstractButton* const rewindFive;
    QAbstractButton* const forwardFive;
    QAbstractButton* const forward;
    QSlider* const speedSlider;

private:
    QAbstractButton* button(const char* name, const QString& text, int icon,
                            const QString& accessibleName);
    QFrame* frame(const char* name, const QString& style);
    QList<QAbstractButton*> playButtons() const;
    void attachHelp(QWidget* widget, std::function<QString()> text);

    Show show_;
    HoverHelp* help_;
    QLabel* playLabel_;
    QFrame* backDrop_;
    QFrame* topLine_;
    QFrame* playPanelFrame_;
    QFrame* bubbleFrame_;
    QList<QPointer<QWidget>> steppedAside_;
};
