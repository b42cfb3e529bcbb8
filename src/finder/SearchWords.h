#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// How a file name is compared with the search text.
enum class MatchOption { AnyOfTheWords, AllOfTheWords, ExactMatch, Contains };

// What a file name is compared with: a list of words, or a single phrase, that must all occur in
// the lower-cased name (All) or of which one is enough (Any).
struct SearchWords {
    enum class Rule { Any, All };

    QStringList words;
    Rule rule = Rule::Any;

    // The words for a search text under one of the four options. A text with no words (empty or
    // only spaces) gives an empty list, which matches nothing.
    static SearchWords fromText(const QString& text, MatchOption option);

    bool isEmpty() const { return words.isEmpty(); }
    // lowerName is the file name already lower-cased.
    bool matches(const QString& lowerName) const;
};

// A music file is one whose name ends, in any case, in ".mp3", ".mpg", ".wav" or "mpeg", or in
// one of the newer endings the player also plays: ".ogg", ".oga", ".opus", ".flac", ".m4a".
bool isMusicFile(const QString& fileName);
// The same test on a name as the file system gives it, so that a folder walk can pass over other
// files without decoding their names.
bool isMusicFile(QByteArrayView localName);
