// libFuzzer target for the settings file: any bytes must read into settings (the numbers by the
// leading-number parse, line 8 as a password hash or an old plain line) and write back, without a
// crash, a leak or a hang.
//   FUZZ_SECONDS=600 bash scripts/fuzz.sh settings_file
#include "common/TextFile.h"
#include "shell/PasswordStore.h"
#include "shell/SettingsFile.h"

#include <QByteArray>
#include <QStringList>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = TextFile::splitLines(content);
    AppSettings settings = SettingsFile::fromLines(&lines);
    // Writing hashes an old plain password: slow by design, and not a parse. A hash made once
    // stands in for it.
    static const QString hashed = PasswordStore::hashLine(QStringLiteral("fuzz"), 1);
    if (PasswordStore::kindOf(settings.password) == PasswordStore::Kind::Plain)
        settings.password = hashed;
    SettingsFile::toLines(settings);
    return 0;
}
