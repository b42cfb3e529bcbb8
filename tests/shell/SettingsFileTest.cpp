/*
 * Checks SettingsFile three ways: fromLines against hand-made line lists, read against files on
 * disk including missing, unreadable and binary ones, and write by reading back the bytes and then
 * the settings. The lines hold top, left, width, height, the two thumbnail options, password
 * protection and an eighth line, the password, which counts only while the seventh reads 1. The
 * values helper builds the expected AppSettings from those fields in that order.
 */
#include "shell/SettingsFile.h"
#include "TestRegistry.h"
#include "shell/PasswordStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Lets AppSettings serve as a column type in the QTest data tables below.
Q_DECLARE_METATYPE(AppSettings)

namespace
{

AppSettings values(double top, double left, double width, double height, bool loading, bool saving,
                   bool protection = false, const QString& password = {})
{
    AppSettings s;
    s.top = top;
    s.left = left;
    s.width = width;
    s.height = height;
    s.thumbnailLoading = loading;
    s.thumbnailSaving = saving;
    s.passwordProtection = protection;
    s.password = password;
    return s;
}

// The four geometry lines as the files hold them, each number framed by spaces, shared by most
// rows.
const QStringList kGeometry{" 600 ", " 300 ", " 12000 ", " 7000 "};

} // namespace

class SettingsFileTest : public QObject
{
    Q_OBJECT
private slots:
    void readsLines_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<AppSettings>("expected");
        QTest::newRow("seven lines") << kGeometry + QStringList{" 1 ", " 0 ", " 0 "}
                                     << values(600, 300, 12000, 7000, true, false);
        // The password keeps its surrounding spaces, while the numeric lines are read through
        // them.
        QTest::newRow("eight lines")
            << kGeometry + QStringList{" 0 ", " 1 ", " 1 ", " secret "}
            << values(600, 300, 12000, 7000, false, true, true, " secret ");
        QTest::newRow("ends after line 6: protection stays off")
            << kGeometry + QStringList{" 1 ", " 1 "} << values(600, 300, 12000, 7000, true, true);
        QTest::newRow("line 8 ignored while line 7 is 0")
            << kGeometry + QStringList{" 1 ", " 1 ", " 0 ", "pw"}
            << values(600, 300, 12000, 7000, true, true);
        QTest::newRow("line 7 is 1 with no line 8: its own text is the password")
            << kGeometry + QStringList{" 1 ", " 1 ", " 1 "}
            << values(600, 300, 12000, 7000, true, true, true, " 1 ");
        QTest::newRow("line 7 is 1 with an empty line 8")
            << kGeometry + QStringList{" 1 ", " 1 ", " 1 ", ""}
            << values(600, 300, 12000, 7000, true, true, true, "");
        // An option is on only when its line starts with a number equal to 1: 2, 1.5 and words
        // leave it off, while the next row shows that 1abc, 1.0 and 1 x all count.
        QTest::newRow("only 1 checks an option") << kGeometry + QStringList{" 2 ", "yes", " 1.5 "}
                                                 << values(600, 300, 12000, 7000, false, false);
        QTest::newRow("leading number read")
            << kGeometry + QStringList{"1abc", " 1.0 ", "1 x", "p"}
            << values(600, 300, 12000, 7000, true, true, true, "p");
        QTest::newRow("empty lines")
            << QStringList{"", "", "", "", "", ""} << values(0, 0, 0, 0, false, false);
        QTest::newRow("truncated after line 2")
            << QStringList{" 600 ", " 300 "} << values(600, 300, 0, 0, false, false);
        QTest::newRow("empty file") << QStringList{} << values(0, 0, 0, 0, false, false);
        QTest::newRow("negative and fractional")
            << QStringList{"-30 ", " 12.5 ", " 9570 ", " 6345 ", " 1 ", " 1 ", " 0 "}
            << values(-30, 12.5, 9570, 6345, true, true);
    }
    void readsLines()
    {
        QFETCH(QStringList, lines);
        QFETCH(AppSettings, expected);
        QCOMPARE(SettingsFile::fromLines(&lines), expected);
    }

    void readsFiles_data()
    {
        QTest::addColumn<QByteArray>("content"); // "<none>": no file; "<folder>": a folder
        QTest::addColumn<AppSettings>("expected");
        // Only a missing file gives the default AppSettings; every file that is present, even one
        // that cannot be read, gives zeros and false like the empty one.
        QTest::newRow("fresh install") << QByteArray("<none>") << AppSettings{};
        QTest::newRow("unreadable") << QByteArray("<folder>") << values(0, 0, 0, 0, false, false);
        QTest::newRow("empty") << QByteArray() << values(0, 0, 0, 0, false, false);
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x01garbage\x00\x00\x7f", 14)
                                << values(0, 0, 0, 0, false, false);
        QTest::newRow("lf only, no final ending")
            << QByteArray(" 1\n 2\n 3\n 4\n 1\n 1\n 0") << values(1, 2, 3, 4, true, true);
        QTest::newRow("truncated mid-line")
            << QByteArray(" 600 \r\n 300 \r\n 120") << values(600, 300, 120, 0, false, false);
    }
    void readsFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(AppSettings, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("Settings.dat");
        // The "<folder>" marker puts a directory at the settings path, so something exists there
        // but cannot be read as a file.
        if (content == "<folder>") {
            QVERIFY(QDir().mkpath(path));
        } else if (content != "<none>") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QCOMPARE(SettingsFile::read(path), expected);
    }

    void writesSevenOrEightLines_data()
    {
        QTest::addColumn<AppSettings>("settings");
        QTest::addColumn<QByteArray>("firstSeven");
        // With protection off, seven lines are written and the password stays out of the file.
        QTest::newRow("protection off")
            << values(525, 165, 9570, 6345, true, false, false, "kept in memory only")
            << QByteArray(" 525 \r\n 165 \r\n 9570 \r\n 6345 \r\n 1 \r\n 0 \r\n 0 \r\n");
        // A negative number loses its leading space to the minus sign, and a fraction such as
        // 8000.5 is written as it is.
        QTest::newRow("protection on")
            << values(-15, 0, 8000.5, 5000, false, true, true, " typed pw ")
            << QByteArray("-15 \r\n 0 \r\n 8000.5 \r\n 5000 \r\n 0 \r\n 1 \r\n 1 \r\n");
    }
    void writesSevenOrEightLines()
    {
        QFETCH(AppSettings, settings);
        QFETCH(QByteArray, firstSeven);
        QTemporaryDir dir;
        const QString path = dir.filePath("Settings.dat");
        QVERIFY(SettingsFile::write(path, settings));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QVERIFY(written.startsWith(firstSeven));
        const QList<QByteArray> lines = written.split('\n');
        // Splitting on '\n' leaves an empty piece after the final CRLF, so one is taken off the
        // count.
        QCOMPARE(lines.size() - 1, settings.passwordProtection ? 8 : 7);
        // In neither case may the typed password appear in the clear.
        QVERIFY(!written.contains(settings.password.toUtf8()));

        // Read back: the same settings, the password now in its hashed form.
        const AppSettings back = SettingsFile::read(path);
        if (settings.passwordProtection) {
            // The stored hash matches the password with its spaces but not the trimmed text, so
            // the spaces are part of what was hashed.
            QVERIFY(PasswordStore::matches(settings.password, back.password));
            QVERIFY(!PasswordStore::matches(settings.password.trimmed(), back.password));
            // The hash is copied over the typed text so that the final comparison checks every
            // other field.
            settings.password = back.password;
        } else {
            // Without protection no password is stored, so the one read back is expected to be
            // empty.
            settings.password.clear();
        }
        QCOMPARE(back, settings);
    }
};

VISTAMARE_TEST(SettingsFileTest)
#include "SettingsFileTest.moc"
