// The one place that turns what changed into drawing. The model reports each operation's changes
// here; inside a batch (one command) every request is kept and each view is drawn once at its end,
// in the order first asked for. Widgets are brought in step from the model with their change
// signals blocked, and pictures are only marked for painting, so Qt paints and flushes everything
// one event changed together.
//
// Other views (tool windows) connect to redrawn() and hear, once per command, what changed and
// which sprites. A picture on a page that is not in front is not drawn: the page is drawn afresh
// when it comes to the front.
#pragma once

#include "model/changes.h"
#include "model/editor_model.h"

#include <QObject>

#include <array>

namespace vellumite::ui {

// The Editor page as the owner draws it.
class EditorView {
public:
    virtual void syncEditorControls() = 0;  // the page's widgets from the current sprite
    virtual void redrawCurrentSprite() = 0; // sprite image, preview, number, editor picture
    virtual void recolourPanels() = 0;      // the four pen swatches
    virtual void syncPens() = 0;            // the chosen pen, and which pens the mode offers
    virtual void redrawColourStrip() = 0;   // the 16 colours to pick from

protected:
    ~EditorView() = default;
};

// The Browser page as the owner draws it.
class BrowserView {
public:
    virtual void syncBrowserControls() = 0; // the scroll bars from the model
    virtual void redrawBrowser() = 0;       // the 25 thumbnails

protected:
    ~BrowserView() = default;
};

// What the window itself shows of the model: the page in front, the title, enabled commands.
class WindowView {
public:
    virtual void syncPage() = 0;
    virtual void syncTitle() = 0;
    virtual void setCommandEnabled(vellumite::ModelCommand command, bool enabled) = 0;

protected:
    ~WindowView() = default;
};

class RedrawOwner : public QObject, public vellumite::ModelObserver {
    Q_OBJECT
public:
    explicit RedrawOwner(const vellumite::EditorModel& model, QObject* parent = nullptr);
    // The views it draws; reports that come before are drawn once they are there.
    void attach(EditorView& editor, BrowserView& browser, WindowView& window);

    // A model operation's report, turned into the redraws that show it.
    void changed(vellumite::Changes changes, const vellumite::ChangedSprites& sprites) override;
    void enabledChanged(vellumite::ModelCommand command, bool enabled) override;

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
    void redrawn(vellumite::Changes changes, const vellumite::ChangedSprites& sprites);

private:
    enum class Job {
        Page,
        Title,
        Pens,
        Panels,
        Strip,
        Editor,
        CurrentSprite,
        BrowserControls,
        Browser
    };
    static constexpr std::size_t JobCount = 9;

    void ask(Job job);
    // A job that does part of another: asking for either while the other waits keeps the larger.
    bool joined(Job part, Job whole, Job job);
    bool pending(Job job) const;
    void drop(Job job);
    void leave();
    void run(Job job);

    const vellumite::EditorModel& model_;
    EditorView* editor_ = nullptr;
    BrowserView* browser_ = nullptr;
    WindowView* window_ = nullptr;
    std::array<Job, JobCount> queue_{};
    int queued_ = 0;
    int depth_ = 0;
    vellumite::Changes reported_;
    vellumite::ChangedSprites reportedSprites_;
    Counts counts_;
};

} // namespace vellumite::ui
