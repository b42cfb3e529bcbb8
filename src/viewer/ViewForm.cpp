#include "ViewForm.h"

#include "shell/Form1.h"

ViewForm::ViewForm(Form1& form) : QWidget(nullptr), form_(form)
{
    setObjectName(QStringLiteral("ViewForm"));
}

void ViewForm::startFromMainWindow() {}
