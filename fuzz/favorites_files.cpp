// libFuzzer target for the favourites files: the input is a list file, then after the first zero
// byte the category file of the first listed favourite. Reading, counting, adding and removing
// must never crash, leak, hang or touch a file outside the favourites folder, whatever a hand
// edit or a cut-short write left in them.
//   FUZZ_SECONDS=600 bash scripts/fuzz.sh favorites_files
#include "common/TextFile.h"
#include "organise/FavoritesStore.h"
#include "organise/NameRules.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace
{

void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // In memory where there is a tmpfs: every run rewrites files.
    static QTemporaryDir root(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/fuzz-favorites-XXXXXX")
                                                        : QDir::tempPath() + "/fuzz-favorites-XXXXXX");
    const QString folder = root.filePath("Favorites");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + "/Categories");

    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = content.indexOf('\0');
    const FavoritesStore store(folder);
    writeRaw(store.listFile(), split < 0 ? content : content.left(split));

    const QStringList names = store.ReadFavoritesList();
    if (names.isEmpty())
        return 0;
    const QString first = names.first();
    if (split >= 0 && NameRules::refusalOf(first).isEmpty())
        writeRaw(store.categoryFile(first), content.mid(split + 1));

    for (const QString& name : names.mid(0, 20))
        store.CountFavoritePictures(name);
    const QStringList pictures = store.LoadFavorite(first);
    store.AddPictureToFavorite(QStringLiteral("/photos/added.jpg"), first);
    if (!pictures.isEmpty())
        store.RemovePictureFromFavorite(pictures.first(), first);
    store.CreateFavorite(first);
    store.DeleteFavorite(first);
    return 0;
}
