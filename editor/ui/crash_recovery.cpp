/*
 * Model changes arrive on the window's thread, which encodes a snapshot and queues it as a job; a
 * worker thread takes the jobs in order and does the writes and removals on the store. The worker
 * also counts the delay before a snapshot, then queues a call back to this object, since the model
 * belongs to the window's thread. The mutex guards the job queue, the due time and the busy and
 * stopping flags, while the scheduled, have-copy and taken-over state is used without it, on the
 * window's side. At start-up a copy left by another run can be loaded into the model and replaced
 * by one of this run's own.
 */
#include "crash_recovery.h"

#include "file_commands.h"
#include "files/recovery_store.h"
#include "platform/dialogs.h"
#include "redraw_owner.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace vellumite::ui {

CrashRecovery::CrashRecovery(vellumite::EditorModel& model, RedrawOwner& redraws,
                             FileCommands& files, QWidget& window)
    : model_(model), files_(files), window_(window),
      store_(std::make_unique<vellumite::RecoveryStore>()) {
    std::string reason;
    if (!store_->open(&reason))
        std::fprintf(stderr, "cellforge: no recovery copies are kept: %s\n", reason.c_str());
    connect(
        &redraws, &RedrawOwner::redrawn, this,
        [this](vellumite::Changes changes, const vellumite::ChangedSprites&) { changed(changes); });
    // Takes the starting document's identity without waiting for a first redraw.
    changed(vellumite::Change::Document);
}

CrashRecovery::~CrashRecovery() {
    {
        // Set under the lock, so the worker cannot test its wait condition, miss the flag and then
        // sleep through the notify. Jobs still queued are finished before the worker returns.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

const std::string& CrashRecovery::folder() const {
    return store_->folder();
}

// On the path of every command: a flag and a timer, nothing more.
void CrashRecovery::changed(vellumite::Changes changes) {
    // The identity is looked up again only when the path differs, which keeps file access off
    // ordinary edits.
    if (changes.has(vellumite::Change::Document) && identityOf_ != model_.documentPath()) {
        // Which file the document is now, as it was loaded or saved.
        identityOf_ = model_.documentPath();
        documentFile_ = vellumite::identityOf(identityOf_).value_or(vellumite::FileIdentity{});
    }
    if (!model_.modified()) {
        scheduled_ = false;
        // Without this test every command on an unmodified document would queue another removal.
        if (haveCopy_ || !takenOver_.empty()) {
            post({std::nullopt, std::exchange(takenOver_, {})});
            haveCopy_ = false;
        }
        // A save to the same path leaves the path equal but changes the file, so its identity is
        // taken afresh.
        if (changes.has(vellumite::Change::Document))
            documentFile_ = vellumite::identityOf(identityOf_).value_or(vellumite::FileIdentity{});
        return;
    }
    writeSoon();
}

void CrashRecovery::writeSoon() {
    // Not put off by later changes: a long run of edits is still written every Delay.
    if (scheduled_)
        return;
    // An edit at 0 ms sets the due time to 500 ms; edits at 100 and 400 ms return above and are
    // part of that snapshot. An edit at 600 ms starts a new delay, ending at 1100 ms.
    scheduled_ = true;
    {
        const std::lock_guard lock(mutex_);
        due_ = std::chrono::steady_clock::now() + Delay;
        if (!worker_.joinable())
            worker_ = std::thread([this] { work(); });
    }
    wake_.notify_one();
}

void CrashRecovery::snapshotDue() {
    if (!scheduled_)
        return; // taken already (flush), or the document was saved meanwhile
    scheduled_ = false;
    snapshot();
}

void CrashRecovery::snapshot() {
    if (!model_.modified())
        return;
    vellumite::RecoveryCopy copy;
    copy.documentPath = model_.documentPath();
    copy.documentName = model_.documentName();
    // The identity from the last load or save, not the file's present one, so that a later change
    // by another program shows up when the copy is offered.
    copy.file = documentFile_;
    copy.editedAt = static_cast<std::int64_t>(std::time(nullptr));
    copy.colours = vellumite::sharedColoursOf(model_.penColours());
    copy.bank = model_.bank();
    haveCopy_ = true;
    // The exchange empties the taken-over id, so its removal travels with one job only.
    post({vellumite::encodeRecoveryCopy(copy), std::exchange(takenOver_, {})});
}

void CrashRecovery::post(Job job) {
    {
        const std::lock_guard lock(mutex_);
        // Only the newest copy matters; a removal or a take-over still has to happen.
        if (!jobs_.empty() && jobs_.back().copy && job.copy && jobs_.back().removeAfter.empty())
            jobs_.back() = std::move(job);
        else
            jobs_.push_back(std::move(job));
        if (!worker_.joinable())
            worker_ = std::thread([this] { work(); });
    }
    wake_.notify_one();
}

void CrashRecovery::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // A job that arrives during the delay ends the wait and is handled first; the due time
        // stays set and is waited for again afterwards.
        if (jobs_.empty() && due_ && !stopping_) {
            if (wake_.wait_until(lock, *due_) == std::cv_status::timeout ||
                std::chrono::steady_clock::now() >= *due_) {
                due_.reset();
                // The snapshot is the window's to take: its model is not shared.
                QMetaObject::invokeMethod(
                    this, [this] { snapshotDue(); }, Qt::QueuedConnection);
            }
            continue;
        }
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty() || due_.has_value(); });
        if (stopping_ && jobs_.empty())
            return;
        // Woken by a due time alone: back to the top for the timed wait.
        if (jobs_.empty())
            continue;
        Job job = std::move(jobs_.front());
        jobs_.erase(jobs_.begin());
        // The job has left the queue but is not done; without this flag a flush would see an empty
        // queue and return during the write.
        busy_ = true;
        lock.unlock();
        if (job.copy)
            store_->write(*job.copy);
        else
            store_->removeOwn();
        // Comes after the write: the other way round, a crash in between would leave neither copy.
        if (!job.removeAfter.empty())
            store_->remove(job.removeAfter);
        lock.lock();
        busy_ = false;
        if (jobs_.empty())
            idle_.notify_all();
    }
}

// Blocks the caller until the worker is idle. With nothing queued or running it returns at once,
// even if no worker was started.
void CrashRecovery::flush() {
    if (scheduled_) {
        scheduled_ = false;
        snapshot();
    }
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void CrashRecovery::closing() {
    // Must precede the flush, which would otherwise take the pending snapshot and write a copy
    // again after the removal.
    scheduled_ = false;
    post({std::nullopt, std::exchange(takenOver_, {})});
    haveCopy_ = false;
    flush();
}

bool CrashRecovery::offerLeftCopy() {
    std::vector<std::string> notes;
    std::vector<vellumite::RecoveryStore::Left> left = store_->leftCopies(&notes);
    // A copy for a file that changed since it was taken would undo those changes.
    std::erase_if(left, [&](const vellumite::RecoveryStore::Left& found) {
        // A document without a path has no file to compare, so its copy stays on offer. Where no
        // identity can be had for the path, the comparison is false and the copy is passed over.
        // Only the list entry goes, not the stored copy.
        if (found.copy.documentPath.empty() ||
            vellumite::identityOf(found.copy.documentPath) == found.copy.file)
            return false;
        notes.push_back(store_->folder() + "/" + found.id + ".copy is for " +
                        found.copy.documentPath + ", which changed since");
        return true;
    });
    for (const std::string& note : notes)
        std::fprintf(stderr, "cellforge: recovery copy not used: %s\n", note.c_str());
    if (left.empty())
        return false;
    const auto newest =
        std::max_element(left.begin(), left.end(), [](const auto& a, const auto& b) {
            return a.copy.editedAt < b.copy.editedAt;
        });
    const vellumite::RecoveryCopy& copy = newest->copy;
    const QString name = shownName(QFile::decodeName(QByteArray::fromStdString(copy.documentName)));
    const QString when = QDateTime::fromSecsSinceEpoch(copy.editedAt).toString("hh:mm");
    const Answer answer =
        showMessage(&window_, QString("Restore the unsaved changes to %1 from %2?").arg(name, when),
                    "Vellumite", ButtonSet::RestoreDiscard);
    if (answer == Answer::Discard) {
        // Waiting for the removal here means the discarded copy is dealt with before start-up goes
        // on.
        post({std::nullopt, newest->id});
        flush();
        return false;
    }
    if (answer != Answer::Restore)
        return false; // offered again next time
    if (!copy.documentPath.empty()) {
        // The file is loaded first so that the document takes on its path; the copy's bank and
        // colours then go over it.
        files_.loadSpriteFile(QByteArray::fromStdString(copy.documentPath));
        if (model_.documentPath() != copy.documentPath)
            return false; // the file could not be read: its box said why; the copy stays
    }
    {
        const vellumite::EditorModel::Transaction restore(model_);
        model_.openedBank(copy.bank, copy.colours, copy.documentName);
    }
    // This run's own copy replaces the one taken over, which goes once that is on disk.
    takenOver_ = newest->id;
    if (model_.modified()) {
        // The new copy is posted at once instead of after the delay, and clearing the flag makes a
        // callback already under way do nothing.
        scheduled_ = false;
        snapshot();
    } else {
        post({std::nullopt, std::exchange(takenOver_, {})});
    }
    return true;
}

} // namespace vellumite::ui
