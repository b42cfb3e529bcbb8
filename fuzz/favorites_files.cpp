// libFuzzer target for the favourites files: the input is a list file, then after the first zero
// byte the category file of the first listed favourite. Reading, counting, adding and removing
// must never crash, leak, hang or touch a file outside the favourites folder, whatever a hand
// edit or a cut-short write left in them.
//   FUZZ_SECONDS=600 bash scripts/fuzz.sh favorites_files
#include "organise/FavoritesStore.h"
#include "organise/NameRules.h"
#include "support/ScratchFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString folder = ScratchFiles::folder("favorites") + QStringLiteral("/Favorites");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + "/Categories");

    const auto [listBytes, categoryBytes] = ScratchFiles::splitAtZero(data, size);
    const FavoritesStore store(folder);
    ScratchFiles::writeRaw(store.listFile(), listBytes);

    const QStringList names = store.readFavoritesList();
    if (names.isEmpty())
        return 0;
    const QString first = names.first();
    if (NameRules::refusalOf(first).isEmpty())
        ScratchFiles::writeRaw(store.categoryFile(first), categoryBytes);

    for (const QString& name : names.mid(0, 20))
        store.countFavoritePictures(name);
    const QStringList pictures = store.loadFavorite(first);
    store.addPictureToFavorite(QStringLiteral("/photos/added.jpg"), first);
    if (!pictures.isEmpty())
        store.removePictureFromFavorite(pictures.first(), first);
    store.createFavorite(first);
    store.deleteFavorite(first);
    return 0;
}
