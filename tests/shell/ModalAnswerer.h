#pragma once

#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;

// Answers the input and message boxes a test provokes, in order, as a user would: types the
// scripted text into an input box and presses OK, or presses Cancel (std::nullopt). Message
// boxes are acknowledged. What each box showed is recorded. A slow user (answerAfterMs) leaves
// each box open while the program's timers run.
class ModalAnswerer : public QObject
{
    Q_OBJECT
public:
    explicit ModalAnswerer(QList<std::optional<QString>> answers, int answerAfterMs = 0);
    ~ModalAnswerer() override;

    struct Seen {
        QString title;
        QString text;
        QLineEdit::EchoMode echo = QLineEdit::Normal;
    };
    QList<Seen> inputs;
    QStringList messages;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answer(QDialog* dialog);

    QList<std::optional<QString>> answers_;
    int answerAfterMs_ = 0;
};
