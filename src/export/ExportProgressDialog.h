#pragma once

#include "export/VideoExport.h"

#include <QDialog>
#include <QElapsedTimer>
#include <atomic>

class QLabel;
class QProgressBar;
class QThread;

// The export at work, off the user-interface thread: the time of the show done, the time left
// and Cancel, which stops the export and removes the partial file. The rest of the program goes
// on meanwhile. When the export ends the dialog tells how it went and closes.
class ExportProgressDialog : public QDialog
{
    Q_OBJECT
public:
    ExportProgressDialog(const ViewerState& show, const ExportSettings& settings, QWidget* parent);
    ~ExportProgressDialog() override;

    void start();
    const VideoExport::Result& result() const { return result_; }
    // Whether any export is under way in the program, so that quitting can ask first.
    static bool anyRunning();

signals:
    void exportEnded();

public slots:
    void reject() override;

private:
    void showProgress(double done, double length);
    void finish();

    VideoExport job_;
    QString output_;
    VideoExport::Result result_;
    std::atomic<bool> cancel_{false};
    QThread* worker_ = nullptr;
    QElapsedTimer clock_;
    QLabel* done_ = nullptr;
    QLabel* left_ = nullptr;
    QProgressBar* bar_ = nullptr;
};
