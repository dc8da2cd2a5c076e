#include "redraw_owner.h"

#include <algorithm>

namespace vellumite::ui {

RedrawOwner::RedrawOwner(Views views, QObject* parent)
    : QObject(parent), views_(std::move(views)) {}

void RedrawOwner::changed(Changes changes) {
    if (changes.empty())
        return;
    const Batch batch(*this);
    reported_ |= changes;
    if (changes.has(Change::Colours))
        ask(Job::Panels);
    if (changes.has(Change::CurrentSprite) || changes.has(Change::Colours))
        ask(Job::Editor);
    else if (changes.has(Change::CurrentPicture))
        ask(Job::CurrentSprite);
    if (changes.has(Change::Bank))
        ask(Job::Browser);
}

void RedrawOwner::refreshEditor() {
    const Batch batch(*this);
    reported_ |= Change::CurrentSprite;
    ask(Job::Editor);
}

void RedrawOwner::refreshBrowser() {
    const Batch batch(*this);
    reported_ |= Change::Bank;
    ask(Job::Browser);
}

void RedrawOwner::redrawCurrentSprite() {
    const Batch batch(*this);
    reported_ |= Change::CurrentPicture;
    ask(Job::CurrentSprite);
}

bool RedrawOwner::pending(Job job) const {
    return std::find(queue_.begin(), queue_.begin() + queued_, job) != queue_.begin() + queued_;
}

void RedrawOwner::drop(Job job) {
    auto* end = queue_.begin() + queued_;
    auto* found = std::find(queue_.begin(), end, job);
    if (found == end)
        return;
    std::rotate(found, found + 1, end);
    --queued_;
}

void RedrawOwner::ask(Job job) {
    // The editor refresh draws the current sprite too, so it takes that redraw's place.
    if (job == Job::CurrentSprite && pending(Job::Editor))
        return;
    if (job == Job::Editor && pending(Job::CurrentSprite)) {
        *std::find(queue_.begin(), queue_.begin() + queued_, Job::CurrentSprite) = Job::Editor;
        return;
    }
    if (!pending(job))
        queue_[static_cast<std::size_t>(queued_++)] = job;
}

void RedrawOwner::leave() {
    if (depth_ > 1) {
        --depth_;
        return;
    }
    // Still inside: what the redraws ask for on the way joins this round.
    while (queued_ > 0) {
        const Job job = queue_[0];
        drop(job);
        run(job);
    }
    --depth_;
    const Changes reported = reported_;
    reported_ = {};
    if (!reported.empty())
        emit redrawn(reported);
}

void RedrawOwner::run(Job job) {
    switch (job) {
    case Job::Panels:
        views_.recolourPanels();
        return;
    case Job::Editor:
        // Setting the controls runs their handlers, which ask for refreshes of their own; the
        // drawing below already shows what they changed.
        // Should one of them move the current sprite on, the controls are set again, until a
        // round runs no handler.
        do {
            drop(Job::Editor);
            views_.syncEditorControls();
        } while (pending(Job::Editor));
        drop(Job::CurrentSprite);
        ++counts_.editor;
        views_.redrawCurrentSprite();
        return;
    case Job::CurrentSprite:
        ++counts_.currentSprite;
        views_.redrawCurrentSprite();
        return;
    case Job::Browser:
        ++counts_.browser;
        views_.redrawBrowser();
        return;
    }
}

} // namespace vellumite::ui
