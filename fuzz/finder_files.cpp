// libFuzzer target for the finder's files: the input is the search history, then after the first
// zero byte the list of folders to search. Reading them, parsing each folder entry, turning each
// remembered text into search words under the four options and adding to the history must never
// crash, leak or hang.
//   FUZZ_SECONDS=600 bash scripts/fuzz.sh finder_files
#include "common/AppPaths.h"
#include "finder/FinderStore.h"
#include "finder/FolderEntry.h"
#include "finder/SearchWords.h"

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
    static QTemporaryDir root(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/fuzz-finder-XXXXXX")
                                                        : QDir::tempPath() + "/fuzz-finder-XXXXXX");
    static const bool ready = [] {
        AppPaths::setAppDirForTesting(root.path());
        return AppPaths::ensureFolders();
    }();
    if (!ready)
        return 0;

    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = content.indexOf('\0');
    writeRaw(FinderStore::historyFile(), split < 0 ? content : content.left(split));
    writeRaw(FinderStore::folderFile(), split < 0 ? QByteArray() : content.mid(split + 1));

    const QStringList history = FinderStore::readHistory();
    for (const QString& text : history.mid(0, 10)) {
        for (MatchOption option : {MatchOption::AnyOfTheWords, MatchOption::AllOfTheWords,
                                   MatchOption::ExactMatch, MatchOption::Contains})
            SearchWords::fromText(text, option).matches(QStringLiteral("holiday song.mp3"));
    }
    FinderStore::AddSearchHistory(QStringLiteral("holiday"));

    QStringList entries;
    for (const QString& line : FinderStore::readFolderList()) {
        const FolderEntry entry = FolderEntry::parse(line);
        isMusicFile(entry.path);
        entries.append(entry.text());
    }
    FinderStore::SaveFolderList(entries);
    return 0;
}
