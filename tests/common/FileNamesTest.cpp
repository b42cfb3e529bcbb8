#include "common/FileNames.h"
#include "TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

// Names as the system stores them, shown and opened by their very bytes.
class FileNamesTest : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("text"); // valid UTF-8: Qt's own reading of it
        QTest::newRow("plain") << QByteArray("plain.jpg") << true;
        QTest::newRow("accents in UTF-8") << QByteArray("caf\xC3\xA9.jpg") << true;
        QTest::newRow("beyond the first plane") << QByteArray("\xF0\x9F\x98\x80.jpg") << true;
        // Its second half is a low surrogate in the range kept bytes use.
        QTest::newRow("a pair whose half looks kept") << QByteArray("\xF0\x90\x82\x80.jpg") << true;
        QTest::newRow("the replacement character") << QByteArray("caf\xEF\xBF\xBD.jpg") << true;
        QTest::newRow("Latin-1") << QByteArray("caf\xE9.jpg") << false;
        QTest::newRow("Latin-1, another letter") << QByteArray("caf\xE8.jpg") << false;
        QTest::newRow("Latin-1 at both ends") << QByteArray("\xE9t\xE9") << false;
        QTest::newRow("a cut sequence") << QByteArray("a\xC3.jpg") << false;
        QTest::newRow("an encoded surrogate") << QByteArray("\xED\xA0\x80.jpg") << false;
        QTest::newRow("an overlong slash") << QByteArray("\xC0\xAF.jpg") << false;
        QTest::newRow("beyond Unicode") << QByteArray("\xF4\x90\x80\x80.jpg") << false;
        QTest::newRow("text beside a kept byte")
            << QByteArray("\xF0\x9F\x98\x80\xE9 caf\xC3\xA9") << false;
    }
    void roundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, text);
        const QString name = FileNames::decode(bytes);
        QCOMPARE(FileNames::encode(name), bytes);
        QCOMPARE(FileNames::holdsRawBytes(name), !text);
        if (text)
            QCOMPARE(name, QString::fromUtf8(bytes));
    }

    // Names that differ in their bytes differ as text, so no two files are taken for one.
    void namesStayApart()
    {
        const QByteArray names[] = {"caf\xE9.jpg", "caf\xE8.jpg", "caf\xEF\xBF\xBD.jpg",
                                    "caf\xC3\xA9.jpg", "caf.jpg"};
        QSet<QString> seen;
        for (const QByteArray& name : names)
            seen.insert(FileNames::decode(name));
        QCOMPARE(seen.size(), int(std::size(names)));
    }

    void openedByItsBytes()
    {
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.path()) + "/caf\xE9.jpg";
        const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "picture", 7), ssize_t(7));
        ::close(fd);
        const QString name = FileNames::decode(path);
        QVERIFY(FileNames::exists(name));
        QVERIFY(FileNames::isRegularFile(name));
        QFile file;
        QVERIFY(FileNames::openForReading(file, name));
        QCOMPARE(file.readAll(), QByteArray("picture"));
        // Its look-alike in valid text is another file, which is not there.
        const QString lookAlike = QFile::decodeName(path);
        QVERIFY(!FileNames::exists(lookAlike));
        QFile other;
        QVERIFY(!FileNames::openForReading(other, lookAlike));
    }
};

VISTAMARE_TEST(FileNamesTest)
#include "FileNamesTest.moc"
