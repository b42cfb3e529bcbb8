// libFuzzer target for the finder's files: the input is the search history, then after the first
// zero byte the list of folders to search. Reading them, parsing each folder entry, turning each
// remembered text into search words under the four options and adding to the history must never
// crash, leak or hang.
//   FUZZ_SECONDS=600 bash scripts/fuzz.sh finder_files
#include "common/AppPaths.h"
#include "finder/FinderStore.h"
#include "finder/FolderEntry.h"
#include "finder/SearchWords.h"
#include "support/ScratchFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        AppPaths::setAppDirForTesting(ScratchFiles::folder("finder"));
        return AppPaths::ensureFolders();
    }();
    if (!ready)
        return 0;

    const auto [historyBytes, folderBytes] = ScratchFiles::splitAtZero(data, size);
    ScratchFiles::writeRaw(FinderStore::historyFile(), historyBytes);
    ScratchFiles::writeRaw(FinderStore::folderFile(), folderBytes);

    const QStringList history = FinderStore::readHistory();
    for (const QString& text : history.mid(0, 10)) {
        for (MatchOption option : {MatchOption::AnyOfTheWords, MatchOption::AllOfTheWords,
                                   MatchOption::ExactMatch, MatchOption::Contains})
            SearchWords::fromText(text, option).matches(QStringLiteral("holiday song.mp3"));
    }
    FinderStore::addSearchHistory(QStringLiteral("holiday"));

    QStringList entries;
    for (const QString& line : FinderStore::readFolderList()) {
        const FolderEntry entry = FolderEntry::parse(line);
        isMusicFile(entry.path);
        entries.append(entry.text());
    }
    FinderStore::saveFolderList(entries);
    return 0;
}
