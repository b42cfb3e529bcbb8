#include "PasswordPrompt.h"

namespace PasswordPrompt {

bool ask(QWidget*, const QString&)
{
    return true;
}

} // namespace PasswordPrompt
