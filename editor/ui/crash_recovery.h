// Unsaved work survives a crash: while the document is modified, a copy of it (bank, shared
// colours, name and file) goes to the recovery folder at most half a second after a change,
// written on a thread of its own from a snapshot taken here, never while painting. A save, New or
// a load that leaves the document unmodified, and closing the window, remove it. At start-up a
// copy that another run left (killed, crashed) is offered back: "Restore the unsaved changes to
// ship.spr from 14:02?" (Restore, Discard); a damaged copy, another user's, or one for a file
// that changed since, is never applied.
#pragma once

#include "files/recovery_copy.h"
#include "model/changes.h"
#include "model/editor_model.h"

#include <QObject>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QWidget;

namespace vellumite {
class RecoveryStore;
}

namespace vellumite::ui {

class FileCommands;
class RedrawOwner;

class CrashRecovery : public QObject {
public:
    // How long after a change its copy is written, at most (the write itself follows at once).
    static constexpr std::chrono::milliseconds Delay{500};

    CrashRecovery(vellumite::EditorModel& model, RedrawOwner& redraws, FileCommands& files,
                  QWidget& window);
    ~CrashRecovery() override;

    // Offers back the newest copy left by another run, if one applies; true when restored.
    bool offerLeftCopy();
    // The window closes: this run's copy goes.
    void closing();
    // Waits until every copy asked for so far is on disk (tests, benchmarks).
    void flush();
    const std::string& folder() const;

private:
    struct Job {
        std::optional<std::vector<std::uint8_t>> copy; // none: remove this run's copy
        std::string removeAfter;                       // a left copy now taken over
    };

    void changed(vellumite::Changes changes);
    void writeSoon();
    void snapshot();
    void snapshotDue();
    void post(Job job);
    void work();

    vellumite::EditorModel& model_;
    FileCommands& files_;
    QWidget& window_;
    std::unique_ptr<vellumite::RecoveryStore> store_;
    vellumite::FileIdentity documentFile_;
    std::string identityOf_; // the path documentFile_ was taken of
    // A snapshot is due: the worker counts the delay and calls back (no timer of the event loop
    // to look at on every turn while the user draws).
    bool scheduled_ = false;
    bool haveCopy_ = false;
    std::string takenOver_;

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<Job> jobs_;
    std::optional<std::chrono::steady_clock::time_point> due_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_; // started with the first job
};

} // namespace vellumite::ui
