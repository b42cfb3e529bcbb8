#pragma once

#include <QDialog>

// Shows a new recovery code once, with a Copy button and the advice to keep it.
class RecoveryCodeDialog : public QDialog
{
    Q_OBJECT
public:
    RecoveryCodeDialog(const QString& code, QWidget* parent = nullptr);

    static void showOnce(QWidget* parent, const QString& code);
};
