#include "OrganiseController.h"

#include "shell/Form1.h"

OrganiseController::OrganiseController(Form1& form) : QObject(&form), form_(form) {}

void OrganiseController::closeWindows() {}
