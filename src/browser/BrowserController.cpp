#include "BrowserController.h"

#include "shell/Form1.h"

BrowserController::BrowserController(Form1& form) : QObject(&form), form_(form) {}

void BrowserController::LoadFolder() {}

void BrowserController::showBrowser() {}

void BrowserController::closeWindows() {}
