/*
 * Closes the dialogs a test provokes while an instance lives. It watches Show events across the
 * whole application and, after answerAfterMs_, answers each dialog by its kind. Message boxes are
 * accepted and their text recorded. Input dialogs are either filled from the queue of scripted
 * answers and accepted, or cancelled. Any other dialog is rejected.
 */
#include "ModalAnswerer.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

ModalAnswerer::ModalAnswerer(QList<std::optional<QString>> answers, int answerAfterMs)
    : answers_(std::move(answers)), answerAfterMs_(answerAfterMs)
{
    // Filtering on qApp catches Show events of every object, including dialogs created after
    // construction; the destructor removes the filter.
    qApp->installEventFilter(this);
}

ModalAnswerer::~ModalAnswerer()
{
    qApp->removeEventFilter(this);
}

bool ModalAnswerer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* dialog = qobject_cast<QDialog*>(watched)) {
            // Answer once the dialog's own event loop runs.
            QPointer<QDialog> guarded(dialog);
            // The timer has this as its context, so it never fires after the answerer is gone, and
            // the QPointer skips any dialog deleted in the meantime.
            QTimer::singleShot(answerAfterMs_, this, [this, guarded] {
                if (guarded)
                    answer(guarded);
            });
        }
    }
    // The event is always passed on and never consumed, so the dialog shows normally.
    return QObject::eventFilter(watched, event);
}

void ModalAnswerer::answer(QDialog* dialog)
{
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        messages << box->text();
        box->accept();
        return;
    }
    auto* input = qobject_cast<QInputDialog*>(dialog);
    if (!input) {
        dialog->reject();
        return;
    }
    inputs.append({input->windowTitle(), input->labelText(), input->textEchoMode()});
    // Once the scripted answers run out, each further input box is cancelled.
    const std::optional<QString> reply = answers_.isEmpty() ? std::nullopt : answers_.takeFirst();
    if (!reply) {
        input->reject();
        return;
    }
    auto* edit = input->findChild<QLineEdit*>();
    edit->clear();
    // Typing key by key makes the line edit see the text as it would from a user.
    QTest::keyClicks(edit, *reply);
    input->accept();
}
