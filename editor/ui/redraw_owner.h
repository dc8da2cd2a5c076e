// The one place that turns what changed into redraws. Model operations report their changes, and
// commands ask for the main window's refreshes by name; inside a batch (one command) every request
// is kept, each view is drawn once at its end, in the order first asked for, and a refresh asked
// for while another runs is folded into the running one instead of re-entering it. Widgets are
// only marked for painting, so Qt paints and flushes everything one event changed together.
//
// Other views (tool windows) connect to redrawn() and hear, once per command, what changed.
#pragma once

#include "changes.h"

#include <QObject>

#include <array>
#include <functional>

namespace vellumite::ui {

class RedrawOwner : public QObject {
    Q_OBJECT
public:
    // The main window's three redraws and what its editor refresh does before drawing.
    struct Views {
        std::function<void()> syncEditorControls;  // the editor's widgets from the current sprite
        std::function<void()> redrawCurrentSprite; // sprite image, preview, number, editor picture
        std::function<void()> redrawBrowser;       // the 25 thumbnails
        std::function<void()> recolourPanels;      // the four pen swatches
    };

    explicit RedrawOwner(Views views, QObject* parent = nullptr);

    // A model operation's report, turned into the refreshes that show it.
    void changed(Changes changes);
    // The refreshes as commands name them: now, or at the end of the open batch.
    void refreshEditor();
    void refreshBrowser();
    void redrawCurrentSprite();

    // One command: everything asked for while it is open is drawn once, when it closes.
    class Batch {
    public:
        explicit Batch(RedrawOwner& owner) : owner_(owner) { ++owner_.depth_; }
        ~Batch() { owner_.leave(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        RedrawOwner& owner_;
    };

    // How often each redraw ran since the window was made: the editor refresh, the current
    // sprite's redraw on its own (as painting asks for it) and the browser.
    struct Counts {
        unsigned editor = 0, currentSprite = 0, browser = 0;
    };
    const Counts& counts() const { return counts_; }

signals:
    // After the window's own redraws: what one command changed, reported once.
    void redrawn(vellumite::Changes changes);

private:
    enum class Job { Panels, Editor, CurrentSprite, Browser };

    void ask(Job job);
    bool pending(Job job) const;
    void drop(Job job);
    void leave();
    void run(Job job);

    Views views_;
    std::array<Job, 4> queue_{};
    int queued_ = 0;
    int depth_ = 0;
    Changes reported_;
    Counts counts_;
};

} // namespace vellumite::ui
