#pragma once

#include "music/SongList.h"
#include "music/SongTime.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// The modeless dialog that sets a song's start or end time. Its caption alone records which
// time of which list it changes: "Change Start Time" / "Change End Time" for the first list,
// the same with a full stop for the second.
class SongTimeDialog : public QWidget
{
    Q_OBJECT
public:
    // Stores a time typed in the boxes (its fraction in hundredths) as the start or end time of
    // the song selected in a list: whichList 0 the first list, any other the second.
    using Store = std::function<void(int whichList, SongList::WhichTime which,
                                     const SongTime::TimeParts& time)>;

    explicit SongTimeDialog(Store store, QWidget* parent = nullptr);

    // Prepares the dialog for one song: its length in whole seconds and which time to change.
    void prepare(int lengthSeconds, int whichList, bool endTime);

    QSlider* timeSlider = nullptr;
    QLineEdit* hoursBox = nullptr;
    QLineEdit* minutesBox = nullptr;
    QLineEdit* secondsBox = nullptr;
    QLineEdit* hundredthsBox = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void showSliderTime(int seconds);
    void accept();

    Store store_;
};
