#include "redraw_owner.h"

#include "pictures/sprite_pictures.h"

#include <algorithm>

namespace vellumite::ui {

using vellumite::Change;
using vellumite::Changes;

RedrawOwner::RedrawOwner(const vellumite::EditorModel& model, QObject* parent)
    : QObject(parent), model_(model) {}

void RedrawOwner::attach(EditorView& editor, BrowserView& browser, WindowView& window) {
    editor_ = &editor;
    browser_ = &browser;
    window_ = &window;
}

void RedrawOwner::changed(Changes changes) {
    if (changes.empty())
        return;
    const Batch batch(*this);
    reported_ |= changes;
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
    if (changes.has(Change::Colours) || changes.has(Change::Palette))
        ask(Job::Panels);
    if (changes.has(Change::CurrentSprite) || changes.has(Change::Colours) ||
        changes.has(Change::Grid) || changes.has(Change::Palette))
        ask(Job::Editor);
    else if (changes.has(Change::CurrentPicture))
        ask(Job::CurrentSprite);
    // The browser is drawn afresh whenever its page comes to the front.
    const bool browserShown =
        changes.has(Change::Page) && model_.page() == vellumite::Page::Browser;
    if (changes.has(Change::Bank) || changes.has(Change::BrowserView) ||
        changes.has(Change::Palette) || browserShown)
        ask(Job::Browser);
}

void RedrawOwner::enabledChanged(vellumite::ModelCommand command, bool enabled) {
    if (window_)
        window_->setCommandEnabled(command, enabled);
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
    if (depth_ > 1 || !editor_) {
        --depth_;
        return;
    }
    // Still inside: a change reported while drawing joins this round.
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
        ++counts_.editor;
        editor_->syncEditorControls();
        editor_->redrawCurrentSprite();
        return;
    case Job::CurrentSprite:
        ++counts_.currentSprite;
        editor_->redrawCurrentSprite();
        return;
    case Job::Browser:
        ++counts_.browser;
        browser_->syncBrowserControls();
        browser_->redrawBrowser();
        return;
    }
}

} // namespace vellumite::ui
