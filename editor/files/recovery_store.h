// The folder of recovery copies: $XDG_STATE_HOME/vellumite/recovery (else under
// ~/.local/state, or the runtime folder for a user without a usable home), trusted only when
// nobody else can change it or anything on the way to it. Each running editor has its own copy,
// <id>.copy, beside <id>.lock, which it holds locked for as long as it runs: a copy whose lock
// is free was left by an editor that ended without removing it (killed, crashed, a power cut).
#pragma once

#include "recovery_copy.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vellumite {

class RecoveryStore {
public:
    RecoveryStore() = default;
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    // Opens (making it) the folder; false, with the reason, when there is no trusted one.
    bool open(std::string* reason = nullptr);
    const std::string& folder() const { return folder_; }

    // Replaces this run's copy whole (a scratch file, flushed, renamed over it). Taking this
    // run's lock the first time. Called from one thread at a time.
    bool write(std::span<const std::uint8_t> bytes);
    // Removes this run's copy and, with it, its lock.
    void removeOwn();

    struct Left {
        std::string id;
        RecoveryCopy copy;
    };
    // Copies left by editors that are gone: this user's regular files, whole (a damaged one is
    // left out, with a line in notes). Their locks are held from here on, so no other editor
    // starting now offers them too, until released by remove or by the end of this store.
    std::vector<Left> leftCopies(std::vector<std::string>* notes = nullptr);
    void remove(const std::string& id);

private:
    int folderFd_ = -1;
    std::string folder_;
    std::string ownId_;
    int ownLock_ = -1;
    std::vector<std::pair<std::string, int>> heldLocks_; // of left copies
};

} // namespace vellumite
