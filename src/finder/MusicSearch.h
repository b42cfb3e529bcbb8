#pragma once

#include "finder/SearchWords.h"

#include <QObject>
#include <QStringList>
#include <memory>

struct SearchChannel;

// Runs a search of the folder entries off the UI thread and hands the matches back, in the order
// the walk finds them, in batches through found(). One search at a time: starting another stops
// the one running. Work already sent to the search thread never refers to this object, so it may
// be destroyed at any time.
class MusicSearch : public QObject
{
    Q_OBJECT
public:
    explicit MusicSearch(QObject* parent = nullptr);
    ~MusicSearch() override;

    // folderEntries are lines of the folder list (a path, with the sub-folder marker when its
    // sub-folders are searched too), searched in order.
    void start(const QStringList& folderEntries, const SearchWords& words);
    void stop();
    bool isRunning() const { return running_; }

signals:
    void found(const QStringList& paths);
    // The search has ended: it went through every folder, or was stopped.
    void finished(bool stopped);

private:
    Q_INVOKABLE void takeResults();
    void detach();

    std::shared_ptr<SearchChannel> channel_;
    bool running_ = false;
};
