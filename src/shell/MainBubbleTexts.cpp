/*
 * Gives each named control of the main window its bubble-help lines. Most come from a fixed
 * three-line table. Check1 to Check6 get texts that depend on whether they are ticked. The grid
 * cells Image1 to Image20 and the preview Image35 get a picture text whose third line is the shown
 * picture's path. controlNames builds the full list of names once. textFor tries the table, then
 * the boxes, then the pictures, and returns nullopt for a grid cell of an unticked row or an
 * unknown name.
 */
#include "MainBubbleTexts.h"

#include <QHash>

namespace
{

const QString kEmpty = QStringLiteral("");

// A grid cell's number (1 to 20), or 0.
int gridCellNumber(const QString& name)
{
    if (!name.startsWith(QLatin1String("Image")))
        return 0;
    bool ok = false;
    const int n = name.mid(5).toInt(&ok);
    // The round-trip comparison rejects names that toInt still parses. For example, "Image05"
    // parses to 5, but "Image5" differs from it, so the result is 0.
    return ok && n >= 1 && n <= 20 && name == QStringLiteral("Image%1").arg(n) ? n : 0;
}

const QHash<QString, BubbleText>& fixedTexts()
{
    static const QHash<QString, BubbleText> texts{
        {"MakeList", {"Click to make a new play list", kEmpty, kEmpty}},
        {"ViewPlayList", {"Click to view saved playlist", kEmpty, kEmpty}},
        {"EditPlaylist", {"Click to edit a saved PlayList", kEmpty, kEmpty}},
        {"MakeThumbnailsButton",
         {"Click to automatically make thumbnails", "for current directory",
          "note: you must keep this screen active"}},
        {"SavePlayList", {"Click to Save current playlist", kEmpty, kEmpty}},
        {"Clear", {"Click to clear current playlist", kEmpty, kEmpty}},
        {"Advanced",
         {"Click to edit current playlist in advanced mode (highly recommended!!)", kEmpty,
          kEmpty}},
        {"Dir1", {"Change directory", kEmpty, kEmpty}},
        {"File1",
         {"Click to view image", "Right click for full options",
          "Double click to view full Screen"}},
        {"FavoritesLabel",
         {"Right Click to make or edit new favorites", "Move below to open favorites", kEmpty}},
        {"Insert", {"Will drop image into location", "pushing images after it forwards", {}}},
        {"CopyOver", {"This will replace the current", "picture with the image selected", {}}},
        {"Swap",
         {"This will interchange the position", "of the selected image with the ",
          "final selected image."}},
    };
    return texts;
}

BubbleText pictureText(const QString& path)
{
    return {QStringLiteral("Add to Playlist : Click and drag to empty location."),
            QStringLiteral("Full Options : Right Click"), path};
}

} // namespace

namespace MainBubbleTexts
{

const QStringList& controlNames()
{
    static const QStringList names = [] {
        // QHash keys come in no set order, so the list is sorted before it is stored.
        QStringList all = fixedTexts().keys();
        for (int n = 1; n <= 6; ++n)
            all << QStringLiteral("Check%1").arg(n);
        for (int n = 1; n <= 20; ++n)
            all << QStringLiteral("Image%1").arg(n);
        // Image35 is the preview rather than a grid cell, so it lies outside the 1 to 20 loop.
        all << QStringLiteral("Image35");
        all.sort();
        return all;
    }();
    return names;
}

int rowBoxOfGridCell(const QString& name)
{
    const int n = gridCellNumber(name);
    // There are four cells per row. Image1 to Image4 give 1, Image5 gives (4)/4+1 = 2, and Image20
    // gives 19/4+1 = 5.
    return n == 0 ? 0 : (n - 1) / 4 + 1;
}

std::optional<BubbleText> textFor(const QString& name, const Context& context)
{
    const auto fixed = fixedTexts().constFind(name);
    // A name found in the fixed table ignores the context entirely.
    if (fixed != fixedTexts().constEnd())
        return *fixed;
    if (name == QLatin1String("Check6"))
        return BubbleText{context.ticked ? QStringLiteral("Click to hide all pictures")
                                         : QStringLiteral("Click to show all pictures"),
                          kEmpty,
                          {}};
    // The size check accepts exactly Check1 to Check5 and rejects names such as "Check10". Check6
    // was handled above.
    if (name.startsWith(QLatin1String("Check")) && name.size() == 6 && name[5] >= u'1' &&
        name[5] <= u'5')
        return BubbleText{context.ticked ? QStringLiteral("Click to hide 4 pictures")
                                         : QStringLiteral("Click to show 4 pictures"),
                          kEmpty, kEmpty};
    if (name == QLatin1String("Image35"))
        return pictureText(context.picturePath);
    if (gridCellNumber(name) != 0) {
        // A grid cell in an unticked row says nothing, and the caller in MainBubbleHelp turns that
        // into an empty BubbleText.
        if (!context.ticked)
            return std::nullopt;
        return pictureText(context.picturePath);
    }
    return std::nullopt;
}

} // namespace MainBubbleTexts
