#pragma once

#include <QString>
#include <QStringList>

// The picture files of a folder as the file list shows them: names matching "*.jpg", "*.gif" or
// "*.bmp", or the kinds cameras and the web give today, "*.png", "*.webp", "*.tif" and "*.tiff",
// in any letter case, hidden files included, sorted by name ignoring case.
class FolderListing
{
public:
    static inline const QStringList Patterns = {QStringLiteral("*.jpg"),  QStringLiteral("*.gif"),
                                                QStringLiteral("*.bmp"),  QStringLiteral("*.png"),
                                                QStringLiteral("*.webp"), QStringLiteral("*.tif"),
                                                QStringLiteral("*.tiff")};

    // The names; an unreadable or missing folder lists nothing.
    static QStringList list(const QString& folder, const QStringList& patterns = Patterns);
    // A folder path as CurrentFolder holds it: always ending with "/".
    static QString withTrailingSlash(const QString& folder);
    // The grid scroll bar's Max for a source list: count - 20 when there are at least 20 items.
    static int scrollMax(int count) { return count >= 20 ? count - 20 : 0; }
};
