#include "MainLayout.h"

#include "shell/Form1.h"

MainLayout::MainLayout(Form1& form) : QObject(&form), form_(form) {}

void MainLayout::windowResized()
{
    form_.LastWidth = form_.frameTwips().width();
    form_.LastHeight = form_.frameTwips().height();
}
