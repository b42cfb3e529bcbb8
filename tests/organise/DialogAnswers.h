#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QInputDialog>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>

// Answers the input and message boxes a test provokes, in order, as the user would: an input
// box gets the scripted text and OK ("<cancel>" presses Cancel); a message box gets the button
// named by the script ("Yes", "No", "Retry", "Cancel", "OK"). Texts of the boxes are recorded,
// and the width each box needs (at least as wide as shown, and never narrower than its layout).
class DialogAnswers : public QObject
{
public:
    explicit DialogAnswers(QStringList answers) : answers_(std::move(answers))
    {
        qApp->installEventFilter(this);
    }
    ~DialogAnswers() override { qApp->removeEventFilter(this); }

    QStringList seen;
    QList<int> widths;
    bool finished() const { return answers_.isEmpty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show &&
            (qobject_cast<QInputDialog*>(watched) || qobject_cast<QMessageBox*>(watched))) {
            QPointer<QDialog> dialog = static_cast<QDialog*>(watched);
            QMetaObject::invokeMethod(
                this,
                [this, dialog] {
                    if (dialog)
                        answer(dialog);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void answer(QDialog* dialog)
    {
        const QString next = answers_.isEmpty() ? QStringLiteral("<cancel>") : answers_.takeFirst();
        widths << std::max(dialog->frameGeometry().width(), dialog->minimumSizeHint().width());
        if (auto* input = qobject_cast<QInputDialog*>(dialog)) {
            seen << input->windowTitle() + ": " + input->labelText();
            if (next == QLatin1String("<cancel>")) {
                input->reject();
            } else {
                input->setTextValue(next);
                input->accept();
            }
            return;
        }
        auto* box = static_cast<QMessageBox*>(dialog);
        seen << box->windowTitle() + ": " + box->text();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text().remove('&').compare(next, Qt::CaseInsensitive) == 0) {
                button->click();
                return;
            }
        }
        box->reject();
    }

    QStringList answers_;
};
