/*
 * Turns reports of what changed in the model into as few redraws of the views as possible.
 * changed() translates the change flags into jobs, and ask() queues each once, merging a smaller
 * job into the larger one that covers it. When the outermost batch ends, leave() runs the queue in
 * order and then emits redrawn() with everything reported meanwhile. Until attach() has supplied
 * the views, jobs and reports simply accumulate.
 */
#include "redraw_owner.h"

#include "pictures/sprite_pictures.h"

#include <algorithm>

namespace vellumite::ui {

using vellumite::Change;
using vellumite::Changes;

RedrawOwner::RedrawOwner(const vellumite::EditorModel& model, QObject* parent)
    : QObject(parent), model_(model) {}

// Keeps plain pointers, so the views must outlive their use here. Nothing is drawn by this call;
// jobs already waiting run when the next outermost batch ends.
void RedrawOwner::attach(EditorView& editor, BrowserView& browser, WindowView& window) {
    editor_ = &editor;
    browser_ = &browser;
    window_ = &window;
}

// Jobs run in the order they are asked for here. A palette change, for instance, queues Strip,
// Panels and Editor, then Browser if that page is in front.
void RedrawOwner::changed(Changes changes, const vellumite::ChangedSprites& sprites) {
    if (changes.empty())
        return;
    const Batch batch(*this);
    reported_ |= changes;
    reportedSprites_ |= sprites;
    const bool current = sprites.test(static_cast<std::size_t>(model_.currentSprite()));
    const bool currentAttribute = changes.has(Change::Attributes) && current;
    // Every picture drawn from here on takes the new colours; each one showing is drawn again.
    if (changes.has(Change::Palette)) {
        pictures::showPalette(model_.palette());
        ask(Job::Strip);
    }
    if (changes.has(Change::Page))
        ask(Job::Page);
    if (changes.has(Change::Document))
        ask(Job::Title);
    if (changes.has(Change::Pens))
        ask(Job::Pens);
    if (changes.has(Change::SharedColours) || changes.has(Change::Palette) || currentAttribute)
        ask(Job::Panels);
    if (changes.has(Change::ShownSprite) || changes.has(Change::SharedColours) ||
        changes.has(Change::Grid) || changes.has(Change::Palette) || currentAttribute)
        ask(Job::Editor);
    else if (changes.has(Change::Records) && current)
        ask(Job::CurrentSprite);
    // The browser's pictures are drawn while its page is in front, and afresh whenever it comes
    // there; its scroll bars follow the model in any case.
    if (model_.page() == vellumite::Page::Browser &&
        (changesRecords(changes) || changes.has(Change::BrowserView) || changes.has(Change::Page) ||
         changes.has(Change::Palette)))
        ask(Job::Browser);
    else if (changes.has(Change::BrowserView))
        ask(Job::BrowserControls);
}

// Passed on at once, outside the queue; before attach() the report is not kept.
void RedrawOwner::enabledChanged(vellumite::ModelCommand command, bool enabled) {
    if (window_)
        window_->setCommandEnabled(command, enabled);
}

// Only the first queued_ entries are live. Those behind them are leftovers and must not be found.
bool RedrawOwner::pending(Job job) const {
    return std::find(queue_.begin(), queue_.begin() + queued_, job) != queue_.begin() + queued_;
}

void RedrawOwner::drop(Job job) {
    auto* end = queue_.begin() + queued_;
    auto* found = std::find(queue_.begin(), end, job);
    if (found == end)
        return;
    // Moves the later jobs up without changing their order: dropping Page from Page, Title, Pens
    // leaves Title, Pens, with Page behind the live end.
    std::rotate(found, found + 1, end);
    --queued_;
}

// Keeps part and whole from both being queued. With CurrentSprite, Panels waiting, asking for
// Editor gives Editor, Panels: the larger job inherits the earlier place. False means that ask()
// still has to queue the job itself.
bool RedrawOwner::joined(Job part, Job whole, Job job) {
    if (job == part && pending(whole))
        return true;
    if (job == whole && pending(part)) {
        *std::find(queue_.begin(), queue_.begin() + queued_, part) = whole;
        return true;
    }
    return false;
}

void RedrawOwner::ask(Job job) {
    // The editor refresh draws the current sprite too, and the browser's redraw its controls,
    // so each takes the smaller job's place.
    if (joined(Job::CurrentSprite, Job::Editor, job) ||
        joined(Job::BrowserControls, Job::Browser, job))
        return;
    if (!pending(job))
        queue_[static_cast<std::size_t>(queued_++)] = job;
}

void RedrawOwner::leave() {
    if (depth_ > 1 || !editor_) {
        --depth_;
        return;
    }
    // Still inside: a change reported while drawing joins this round.
    while (queued_ > 0) {
        const Job job = queue_[0];
        // Taken out before it runs, so that the same job asked for while drawing is queued again
        // instead of being found pending and lost.
        drop(job);
        run(job);
    }
    // Lowered only after the loop, so batches opened while drawing end as inner ones. The reports
    // are then copied and cleared before the signal, so a slot that reports a change starts a
    // fresh round.
    --depth_;
    const Changes reported = reported_;
    const vellumite::ChangedSprites sprites = reportedSprites_;
    reported_ = {};
    reportedSprites_.reset();
    if (!reported.empty())
        emit redrawn(reported, sprites);
}

void RedrawOwner::run(Job job) {
    switch (job) {
    case Job::Page:
        window_->syncPage();
        return;
    case Job::Title:
        window_->syncTitle();
        return;
    case Job::Pens:
        editor_->syncPens();
        return;
    case Job::Panels:
        editor_->recolourPanels();
        return;
    case Job::Strip:
        editor_->redrawColourStrip();
        return;
    case Job::Editor:
        // Counted as an editor refresh only, although the current sprite is redrawn with it.
        ++counts_.editor;
        editor_->syncEditorControls();
        editor_->redrawCurrentSprite();
        return;
    case Job::CurrentSprite:
        ++counts_.currentSprite;
        editor_->redrawCurrentSprite();
        return;
    case Job::BrowserControls:
        browser_->syncBrowserControls();
        return;
    case Job::Browser:
        ++counts_.browser;
        browser_->syncBrowserControls();
        browser_->redrawBrowser();
        return;
    }
}

} // namespace vellumite::ui
