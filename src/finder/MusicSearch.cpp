#include "MusicSearch.h"

#include "finder/FolderEntry.h"
#include "finder/FolderSearch.h"

#include <QDir>
#include <QThreadPool>
#include <atomic>
#include <mutex>

// What the search thread and the window share. The thread only ever touches the receiver under
// the lock, and the receiver is cleared under the same lock before it goes away.
struct SearchChannel {
    std::atomic<bool> cancel{false};
    std::mutex lock;
    QObject* receiver = nullptr;
    QStringList pending;
    bool announced = false; // a takeResults call is already on its way
    bool done = false;

    void announce()
    {
        if (!announced && receiver) {
            announced = true;
            QMetaObject::invokeMethod(receiver, "takeResults", Qt::QueuedConnection);
        }
    }
    void add(const QString& path)
    {
        std::lock_guard guard(lock);
        pending.append(path);
        announce();
    }
    void finish()
    {
        std::lock_guard guard(lock);
        done = true;
        announce();
    }
};

namespace
{

// Searches run on their own threads so that a long walk never holds up the shared pool that
// decodes pictures; two threads let a stopped search wind down while the next one starts.
QThreadPool& searchThreads()
{
    static QThreadPool pool;
    pool.setMaxThreadCount(2);
    return pool;
}

void runSearch(const std::shared_ptr<SearchChannel>& channel, const QStringList& folderEntries,
               const SearchWords& words)
{
    FolderSearch search(
        words, [&channel](const QString& path) { channel->add(path); }, &channel->cancel);
    for (const QString& line : folderEntries) {
        const FolderEntry entry = FolderEntry::parse(line);
        // Only whole paths: a blank or relative line would search wherever the program runs.
        if (!QDir::isAbsolutePath(entry.path))
            continue;
        if (!search.searchFolder(entry.path, entry.withSubFolders))
            break;
    }
    channel->finish();
}

} // namespace

MusicSearch::MusicSearch(QObject* parent) : QObject(parent) {}

MusicSearch::~MusicSearch()
{
    detach();
}

void MusicSearch::start(const QStringList& folderEntries, const SearchWords& words)
{
    detach();
    auto channel = std::make_shared<SearchChannel>();
    channel->receiver = this;
    channel_ = channel;
    running_ = true;
    searchThreads().start(
        [channel, folderEntries, words] { runSearch(channel, folderEntries, words); });
}

void MusicSearch::stop()
{
    if (!running_)
        return;
    // What was found before the stop is still handed over.
    QStringList batch;
    {
        std::lock_guard guard(channel_->lock);
        batch.swap(channel_->pending);
    }
    detach();
    if (!batch.isEmpty())
        emit found(batch);
    emit finished(true);
}

// Cuts the running search loose: it is told to stop, and nothing it still finds arrives here.
void MusicSearch::detach()
{
    running_ = false;
    if (!channel_)
        return;
    channel_->cancel = true;
    {
        std::lock_guard guard(channel_->lock);
        channel_->receiver = nullptr;
    }
    channel_.reset();
}

void MusicSearch::takeResults()
{
    const std::shared_ptr<SearchChannel> channel = channel_;
    if (!channel)
        return;
    QStringList batch;
    bool done = false;
    {
        std::lock_guard guard(channel->lock);
        batch.swap(channel->pending);
        channel->announced = false;
        done = channel->done;
    }
    if (!batch.isEmpty())
        emit found(batch);
    // A receiver of found() may have stopped this search or started another.
    if (done && channel_ == channel) {
        channel_.reset();
        running_ = false;
        emit finished(channel->cancel);
    }
}
