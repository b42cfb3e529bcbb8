#pragma once

class QWidget;

// scripts/screenshots.sh sets VISTAMARE_SCREENSHOTS to a folder to collect the README's pictures
// from the end-to-end tests; otherwise nothing is saved.
namespace Screenshot
{

void save(QWidget& window, const char* name);

} // namespace Screenshot
