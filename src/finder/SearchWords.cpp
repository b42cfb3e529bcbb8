#include "SearchWords.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>

namespace
{

QStringList lowerWords(const QString& text)
{
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& word : words)
        word = word.toLower();
    return words;
}

// A phrase that ends in a four-letter extension ("song.mpeg") loses the extension but keeps its
// point, so that the phrase also finds the same song stored under another ending.
QString exactPhrase(const QString& text)
{
    QString phrase = text.toLower();
    if (phrase.size() > 4 && phrase.at(phrase.size() - 5) == QLatin1Char('.'))
        phrase.chop(4);
    return phrase;
}

} // namespace

SearchWords SearchWords::fromText(const QString& text, MatchOption option)
{
    SearchWords result;
    switch (option) {
    case MatchOption::AnyOfTheWords:
    case MatchOption::AllOfTheWords:
        result.words = lowerWords(text);
        // The last word must be followed by a space in the name: "love" finds "love song.mp3"
        // but not "love.mp3".
        if (!result.words.isEmpty())
            result.words.last().append(QLatin1Char(' '));
        result.rule = option == MatchOption::AnyOfTheWords ? Rule::Any : Rule::All;
        break;
    case MatchOption::ExactMatch:
        if (!text.isEmpty())
            result.words = QStringList{exactPhrase(text)};
        result.rule = Rule::Any;
        break;
    case MatchOption::Contains:
        result.words = lowerWords(text);
        result.rule = Rule::All;
        break;
    }
    return result;
}

bool SearchWords::matches(const QString& lowerName) const
{
    if (words.isEmpty())
        return false;
    const auto occurs = [&lowerName](const QString& word) { return lowerName.contains(word); };
    if (rule == Rule::Any)
        return std::any_of(words.cbegin(), words.cend(), occurs);
    return std::all_of(words.cbegin(), words.cend(), occurs);
}

bool isMusicFile(const QString& fileName)
{
    return isMusicFile(QByteArrayView(fileName.toLocal8Bit()));
}

bool isMusicFile(QByteArrayView localName)
{
    // The endings are plain ASCII, so comparing the last bytes, lower-cased, is the same as
    // comparing the last characters of the decoded name.
    const auto endsWith = [localName](std::initializer_list<const char*> endings) {
        for (const char* ending : endings) {
            const qsizetype size = qsizetype(std::strlen(ending));
            if (localName.size() < size)
                continue;
            bool same = true;
            for (qsizetype i = 0; i < size && same; ++i)
                same =
                    char(std::tolower(uchar(localName[localName.size() - size + i]))) == ending[i];
            if (same)
                return true;
        }
        return false;
    };
    return endsWith({".mp3", ".mpg", ".wav", "mpeg", ".ogg", ".oga", ".m4a", ".opus", ".flac"});
}
