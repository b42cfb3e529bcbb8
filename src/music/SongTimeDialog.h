#pragma once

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
    // Stores a time: whichList 0 the first list, whichTime 0 the start time.
    using Store = std::function<void(qint16 whichList, qint16 whichTime, qint16 hours,
                                     qint16 minutes, qint16 seconds, qint16 hundredths)>;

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
