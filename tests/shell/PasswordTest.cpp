/*
 * Exercises the password code: PBKDF2 against fixed vectors, and PasswordStore's classifying,
 * matching and rewriting of stored lines. It also covers the start-up prompt of
 * PasswordPrompt::ask, the protection command PasswordPrompt::change, and the recovery file of
 * MasterPassword. Real dialogs are replaced by ScriptedDialogs, whose ask hands out queued answers
 * and records each prompt and title, and whose tell and showRecoveryCode record what the user
 * would see. initTestCase points the app folder at one temporary folder for the whole class and
 * writes the recovery file for kRecovery. Tests that rewrite that file restore its earlier bytes
 * through a scope guard.
 */
#include "TestRegistry.h"
#include "common/AppPaths.h"
#include "shell/MasterPassword.h"
#include "shell/PasswordPrompt.h"
#include "shell/PasswordStore.h"
#include "shell/Pbkdf2.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using Answers = QList<std::optional<QString>>;
// Registering the list of optional answers lets it serve as a QTest data column.
Q_DECLARE_METATYPE(Answers)

namespace
{

// A recovery code put in by hand: mixed case, so that the rows on case have something to change.
const QString kRecovery = QStringLiteral("K7qmx-3XRTA-plw9e-HN4CZ");
// "plain pw" hashed as earlier versions did (PBKDF2-HMAC-SHA256, 100,000 rounds, a fixed salt),
// worked out beforehand.
const QString kOlderHash = QStringLiteral("pbkdf2-sha256$100000$Dx4tPEtaaXiHlqW0w9Lh8A==$"
                                          "oDfSgArNC/yrwxQyIR1YziFafXAd0eAEETigg0oac3U=");
// Few rounds keep the tests quick; the rounds are part of the line, so nothing else changes.
constexpr int kQuick = 1000;

// An aggregate built as {answers, {}, {}, {}, {}}; the four lists fill up as the code under test
// calls the dialogs.
struct ScriptedDialogs {
    Answers answers;
    QStringList prompts;
    QStringList titles;
    QStringList messages;
    QStringList codesShown;

    // The lambdas capture this, so the returned PasswordDialogs must not be used after its
    // ScriptedDialogs is gone; every test keeps the script in scope for the whole call.
    PasswordDialogs dialogs()
    {
        PasswordDialogs d;
        d.ask = [this](const QString& prompt, const QString& title) -> std::optional<QString> {
            prompts << prompt;
            titles << title;
            // Once the queued answers run out, every further ask reports a cancel.
            return answers.isEmpty() ? std::nullopt : answers.takeFirst();
        };
        d.tell = [this](const QString& text) { messages << text; };
        d.showRecoveryCode = [this](const QString& code) { codesShown << code; };
        return d;
    }
};

// Only converts from Latin-1; it marks the rows whose line is malformed on purpose.
QString damaged(const char* line)
{
    return QString::fromLatin1(line);
}

} // namespace

class PasswordTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(appDir_.isValid());
        AppPaths::setAppDirForTesting(appDir_.path());
        QVERIFY(AppPaths::ensureFolders());
        // The same recovery password with fewer rounds, so that wrong answers are quick.
        QFile file(MasterPassword::path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The recovery line is written as Latin-1, ending in CR LF.
        file.write(PasswordStore::hashLine(kRecovery, kQuick).toLatin1() + "\r\n");
    }
    void cleanupTestCase() { AppPaths::setAppDirForTesting(QString()); }

    void knownDerivations_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<QByteArray>("expected");
        // RFC 7914, section 11.
        QTest::newRow("one round")
            << QByteArray("passwd") << QByteArray("salt") << 1
            << QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e6"
                          "8b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c71"
                          "b845b1e30bd509112041d3a19783");
        QTest::newRow("80000 rounds") << QByteArray("Password") << QByteArray("NaCl") << 80000
                                      << QByteArray("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c04"
                                                    "14aeff08876b34ab56a1d425a1225833549adb841b51c9"
                                                    "b3176a272bdebba1d078478f62b397f33c8d");
    }
    void knownDerivations()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(QByteArray, expected);
        // The 64-byte output is compared as lower-case hex, which is what toHex produces.
        QCOMPARE(Pbkdf2::hmacSha256(password, salt, iterations, 64).toHex(), expected);
    }

    void matching_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("match");
        // Leading and trailing spaces are part of this password, so each row that differs only in
        // spaces or case must fail.
        const QString spaced = PasswordStore::hashLine(" pass word ", kQuick);
        QTest::newRow("hash, exact") << spaced << " pass word " << true;
        QTest::newRow("hash, spaces left out") << spaced << "pass word" << false;
        QTest::newRow("hash, other case") << spaced << " Pass word " << false;
        QTest::newRow("hash, empty answer") << spaced << "" << false;
        // A plain stored line is the password itself, compared exactly, with no trimming on either
        // side.
        QTest::newRow("plain, exact") << " old "
                                      << " old " << true;
        QTest::newRow("plain, trimmed answer") << " old "
                                               << "old" << false;
        QTest::newRow("plain, empty line and empty answer") << ""
                                                            << "" << true;
        // A 100 kB plain line must not match one of its own characters.
        QTest::newRow("plain 100 kB") << QString(100 * 1024, 'x') << "x" << false;
        QTest::newRow("plain binary") << QString::fromLatin1("\x01\x7f\xff\x02", 4) << "" << false;
        // Damaged hash lines: nothing typed opens them, and none stalls on its round count.
        QTest::newRow("damaged base64") << damaged("pbkdf2-sha256$1000$@@@$@@@") << "" << false;
        QTest::newRow("no rounds") << damaged("pbkdf2-sha256$0$c2FsdA==$c2FsdA==") << "" << false;
        // Two billion rounds: the row finishing with false at normal speed shows the count is
        // refused rather than run.
        QTest::newRow("absurd rounds") << damaged("pbkdf2-sha256$2000000000$c2FsdA==$"
                                                  "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=")
                                       << "" << false;
        // The hash part here is shorter than the digest, so no typed text can match it.
        QTest::newRow("short hash")
            << damaged("pbkdf2-sha256$1000$c2FsdA==$c2FsdA==") << "" << false;
        QTest::newRow("missing part") << damaged("pbkdf2-sha256$1000$c2FsdA==") << "" << false;
        // Lines that earlier versions wrote, of 100,000 rounds, still open with their password.
        QTest::newRow("older form, exact") << kOlderHash << "plain pw" << true;
        QTest::newRow("older form, other case") << kOlderHash << "Plain pw" << false;
    }
    void matching()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, match);
        QCOMPARE(PasswordStore::matches(typed, stored), match);
    }

    void storedFormNeverHoldsThePassword_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("kind");
        // A plain line is rewritten as a hash; Hash and Unusable lines come back unchanged.
        QTest::newRow("plain") << " pw " << int(PasswordStore::Kind::Plain);
        QTest::newRow("100 kB") << QString(100 * 1024, 'y') << int(PasswordStore::Kind::Plain);
        QTest::newRow("hash") << PasswordStore::hashLine("pw", kQuick)
                              << int(PasswordStore::Kind::Hash);
        QTest::newRow("damaged") << damaged("pbkdf2-sha256$x$y$z")
                                 << int(PasswordStore::Kind::Unusable);
    }
    void storedFormNeverHoldsThePassword()
    {
        QFETCH(QString, stored);
        QFETCH(int, kind);
        QCOMPARE(int(PasswordStore::kindOf(stored)), kind);
        const QString written = PasswordStore::storedForm(stored);
        if (PasswordStore::Kind(kind) == PasswordStore::Kind::Plain) {
            QCOMPARE(PasswordStore::kindOf(written), PasswordStore::Kind::Hash);
            // For " pw ", the rewritten line must not hold the password text, yet must still match
            // it.
            QVERIFY(!written.contains(stored));
            QVERIFY(PasswordStore::matches(stored, written));
        } else {
            QCOMPARE(written, stored);
        }
    }

    // Only a hash of today's rounds is left as it is; anything else is made again once its
    // password is typed.
    void currentForm_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("current");
        // A line made with hashLine's default rounds counts as current.
        QTest::newRow("made now") << PasswordStore::hashLine("pw") << true;
        QTest::newRow("older rounds") << kOlderHash << false;
        // A count above today's also counts as current, so such a line is never rewritten
        // downwards.
        QTest::newRow("more rounds than today's")
            << damaged("pbkdf2-sha256$700000$c2FsdA==$"
                       "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=")
            << true;
        // Without its $-separated parts this text is a plain line, so it is not current.
        QTest::newRow("plain") << "pbkdf2-sha256" << false;
        // Today's rounds are not enough: a malformed line is never current.
        QTest::newRow("damaged") << damaged("pbkdf2-sha256$600000$c2FsdA==$c2FsdA==") << false;
    }
    void currentForm()
    {
        QFETCH(QString, stored);
        QFETCH(bool, current);
        QCOMPARE(PasswordStore::isCurrent(stored), current);
    }

    void hashesAreSalted()
    {
        const QString a = PasswordStore::hashLine("same", kQuick);
        const QString b = PasswordStore::hashLine("same", kQuick);
        // Two hashes of one password differ, so each line carries its own salt, yet both still
        // match.
        QVERIFY(a != b);
        QVERIFY(PasswordStore::matches("same", a) && PasswordStore::matches("same", b));
        QVERIFY(a.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
    }

    void startUpPrompt_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<int>("asked");
        const QString hash = PasswordStore::hashLine("open sesame", kQuick);
        QTest::newRow("right at once") << hash << Answers{"open sesame"} << true << 1;
        // A cancel uses up one of the three tries, as a wrong answer does.
        QTest::newRow("right at the third try")
            << hash << Answers{"a", std::nullopt, "open sesame"} << true << 3;
        QTest::newRow("three wrong") << hash << Answers{"a", "b", "c"} << false << 3;
        QTest::newRow("cancelled three times")
            << hash << Answers{std::nullopt, std::nullopt, std::nullopt} << false << 3;
        // Only three tries are given; the right answer queued fourth is never read.
        QTest::newRow("a fourth answer is never asked")
            << hash << Answers{"a", "b", "c", "open sesame"} << false << 3;
        QTest::newRow("old plain line") << "plain" << Answers{"plain"} << true << 1;
        // Only the answer with the exact spaces passes, on the third try.
        QTest::newRow("spaces count") << " pw " << Answers{"pw", " pw", " pw "} << true << 3;
        // An empty stored line lets a cancel at the first prompt through.
        QTest::newRow("empty line opens on cancel") << "" << Answers{std::nullopt} << true << 1;
        QTest::newRow("recovery password") << hash << Answers{kRecovery} << true << 1;
        // A line that cannot be matched still yields to the recovery code once the first, empty
        // answer fails.
        QTest::newRow("recovery opens a damaged line")
            << damaged("pbkdf2-sha256$1$$") << Answers{"", kRecovery} << true << 2;
        QTest::newRow("recovery is case-sensitive")
            << hash << Answers{kRecovery.toLower(), kRecovery.toUpper(), " " + kRecovery} << false
            << 3;
    }
    void startUpPrompt()
    {
        QFETCH(QString, stored);
        QFETCH(Answers, answers);
        QFETCH(bool, passes);
        QFETCH(int, asked);
        ScriptedDialogs script{answers, {}, {}, {}, {}};
        QCOMPARE(PasswordPrompt::ask(script.dialogs(), stored), passes);
        QCOMPARE(script.prompts.size(), asked);
        // Only the first prompt and title are checked, and no row expects a message from the
        // start-up prompt.
        QCOMPARE(script.prompts.first(), QStringLiteral("Enter Password To Continue:"));
        QCOMPARE(script.titles.first(), QStringLiteral("PassWord"));
        QVERIFY(script.messages.isEmpty());
    }

    void recoveryFileIsOnlyAHash()
    {
        // The scope guard writes the earlier bytes back even when a check fails and the test
        // returns early.
        const QByteArray kept = contentOf(MasterPassword::path());
        const auto restore = qScopeGuard([&] { writeRecoveryFile(kept); });

        // A damaged file opens nothing, not even its own text.
        writeRecoveryFile("damaged\r\n");
        // A file that is not a hash line matches neither the recovery code nor its own text, and
        // counts as no code of the user's own.
        QVERIFY(!MasterPassword::matches(kRecovery));
        QVERIFY(!MasterPassword::matches("damaged"));
        QVERIFY(!MasterPassword::hasOwnCode());

        // Another hash line changes the recovery code.
        writeRecoveryFile(PasswordStore::hashLine("new recovery", kQuick).toLatin1() + "\r\n");
        QVERIFY(MasterPassword::matches("new recovery"));
        QVERIFY(MasterPassword::hasOwnCode());
    }

    // Turning protection on with no code of the user's own makes a random one, shows it once
    // and keeps only its hash; a code of the user's own is kept and not shown again.
    void recoveryCodeMadeWhenProtectionIsFirstTurnedOn_data()
    {
        QTest::addColumn<QByteArray>("before"); // what MasterPassword.dat held; empty: no file
        QTest::addColumn<bool>("newCode");
        QTest::newRow("no file") << QByteArray() << true;
        QTest::newRow("damaged file") << QByteArray("damaged\r\n") << true;
        // Earlier versions wrote this at the first start, for a password their README printed.
        QTest::newRow("the published recovery password")
            << QByteArray("pbkdf2-sha256$100000$kyrUvtNgEGpFcGhnUjxT5g==$"
                          "TZiK8jxZBxeWqDTAiypiUMgBvz+ZcUWVC7SBZrabycQ=\r\n")
            << true;
        QTest::newRow("a code of the user's own")
            << PasswordStore::hashLine("own code", kQuick).toLatin1() + "\r\n"
            << false;
    }
    void recoveryCodeMadeWhenProtectionIsFirstTurnedOn()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, newCode);
        const QByteArray kept = contentOf(MasterPassword::path());
        const auto restore = qScopeGuard([&] { writeRecoveryFile(kept); });
        // An empty before column means the file is removed and not written again.
        QFile::remove(MasterPassword::path());
        if (!before.isEmpty())
            writeRecoveryFile(before);

        // The same "pw" twice passes both the setting box and the reconfirm box.
        ScriptedDialogs script{{"pw", "pw"}, {}, {}, {}, {}};
        // {false, QString()}: protection was off and there is no previous password.
        const auto result = PasswordPrompt::change(script.dialogs(), {false, QString()});
        QVERIFY(result.on);
        QVERIFY(script.messages.isEmpty());
        if (!newCode) {
            QVERIFY(script.codesShown.isEmpty());
            // The user's own recovery line is left byte for byte.
            QCOMPARE(contentOf(MasterPassword::path()), before);
            return;
        }
        QCOMPARE(script.codesShown.size(), 1);
        const QString code = script.codesShown.first();
        // Four groups of five characters joined by hyphens, drawn from A to H, J to N, P to Z and
        // 2 to 9.
        QVERIFY(QRegularExpression("^[A-HJ-NP-Z2-9]{5}(-[A-HJ-NP-Z2-9]{5}){3}$")
                    .match(code)
                    .hasMatch());
        const QByteArray stored = contentOf(MasterPassword::path());
        QVERIFY(stored.startsWith("pbkdf2-sha256$"));
        // The file keeps a hash line and never the code's own text.
        QVERIFY(!stored.contains(code.toLatin1()));
        QVERIFY(MasterPassword::hasOwnCode());
        // The code opens the start-up prompt; a second turning on shows nothing new.
        ScriptedDialogs prompt{{code}, {}, {}, {}, {}};
        // The new code opens the password line that change returned for "pw".
        QVERIFY(PasswordPrompt::ask(prompt.dialogs(), result.password));
        ScriptedDialogs again{{"pw", "pw"}, {}, {}, {}, {}};
        QVERIFY(PasswordPrompt::change(again.dialogs(), {false, QString()}).on);
        QVERIFY(again.codesShown.isEmpty());
        // Turning protection on again shows no code and leaves the file byte for byte.
        QCOMPARE(contentOf(MasterPassword::path()), stored);
        // Two codes are never the same.
        QFile::remove(MasterPassword::path());
        ScriptedDialogs other{{"pw", "pw"}, {}, {}, {}, {}};
        PasswordPrompt::change(other.dialogs(), {false, QString()});
        QCOMPARE(other.codesShown.size(), 1);
        QVERIFY(other.codesShown.first() != code);
    }

    void recoveryCodeThatCannotBeStoredLeavesProtectionOff()
    {
        const QByteArray kept = contentOf(MasterPassword::path());
        const auto restore = qScopeGuard([&] {
            // The folder is removed first so that writeRecoveryFile can create the file in its
            // place again.
            QDir().rmdir(MasterPassword::path());
            writeRecoveryFile(kept);
        });
        QFile::remove(MasterPassword::path());
        // With a folder in its place, the file cannot be written; change then leaves protection
        // off, shows no code and tells the user once, naming the path.
        QVERIFY(QDir().mkdir(MasterPassword::path())); // a folder in the file's place
        ScriptedDialogs script{{"pw", "pw"}, {}, {}, {}, {}};
        const auto result = PasswordPrompt::change(script.dialogs(), {false, QString()});
        QVERIFY(!result.on);
        QVERIFY(script.codesShown.isEmpty());
        QCOMPARE(script.messages.size(), 1);
        QVERIFY(script.messages.first().contains(MasterPassword::path()));
    }

    void protectionCommand_data()
    {
        QTest::addColumn<bool>("wasOn");
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("opensWith"); // empty: the password is unchanged
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("asked");
        // Turning off asks nothing and returns the previous password unchanged.
        QTest::newRow("turning off asks nothing") << true << Answers{} << false << ""
                                                  << "" << 0;
        // The spaces are kept: the resulting hash matches " new pw " exactly.
        QTest::newRow("set") << false << Answers{" new pw ", " new pw "} << true << " new pw "
                             << "" << 2;
        QTest::newRow("first box cancelled") << false << Answers{std::nullopt} << false << ""
                                             << "Password Protection Aborted" << 1;
        // An empty first answer aborts the same way a cancel does.
        QTest::newRow("first box empty") << false << Answers{""} << false << ""
                                         << "Password Protection Aborted" << 1;
        QTest::newRow("second box differs")
            << false << Answers{"abc", "abd"} << false << ""
            << "Password's Don't Match, Password Protection Aborted" << 2;
        QTest::newRow("second box cancelled")
            << false << Answers{"abc", std::nullopt} << false << ""
            << "Password's Don't Match, Password Protection Aborted" << 2;
        // The reconfirm answer is compared without trimming, so " abc" and "abc" differ.
        QTest::newRow("second box trimmed")
            << false << Answers{" abc", "abc"} << false << ""
            << "Password's Don't Match, Password Protection Aborted" << 2;
    }
    void protectionCommand()
    {
        QFETCH(bool, wasOn);
        QFETCH(Answers, answers);
        QFETCH(bool, on);
        QFETCH(QString, opensWith);
        QFETCH(QString, message);
        QFETCH(int, asked);
        // Every row with an empty opensWith expects this line back untouched.
        const QString previous = PasswordStore::hashLine("previous", kQuick);
        ScriptedDialogs script{answers, {}, {}, {}, {}};
        const auto result = PasswordPrompt::change(script.dialogs(), {wasOn, previous});
        QCOMPARE(result.on, on);
        QCOMPARE(script.prompts.size(), asked);
        // Exactly one message, or none when the row's message is empty.
        QCOMPARE(script.messages, message.isEmpty() ? QStringList{} : QStringList{message});
        if (opensWith.isEmpty()) {
            QCOMPARE(result.password, previous);
            return;
        }
        // A successful set asks twice, with these prompts and titles in this order.
        QCOMPARE(script.prompts, (QStringList{"Enter Password", "ReEnter Password:"}));
        QCOMPARE(script.titles, (QStringList{"Password Setting", "Password Reconfirm"}));
        QCOMPARE(PasswordStore::kindOf(result.password), PasswordStore::Kind::Hash);
        // The returned line is a hash that opens with the typed password.
        QVERIFY(PasswordStore::matches(opensWith, result.password));
    }

private:
    static QByteArray contentOf(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty, so "no file" and an empty file read alike.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void writeRecoveryFile(const QByteArray& content)
    {
        QFile file(MasterPassword::path());
        // A failing QVERIFY here returns only from this helper, and the calling test goes on.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // Created with the test object; initTestCase checks it is valid before using its path.
    QTemporaryDir appDir_;
};

VISTAMARE_TEST(PasswordTest)
#include "PasswordTest.moc"
