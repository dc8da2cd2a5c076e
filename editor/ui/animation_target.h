// What the animator needs of the window it plays in: which sprite is shown, showing another one,
// and bringing the Editor page to the front.
#pragma once

namespace vellumite::ui {

class AnimationTarget {
public:
    virtual int shownSprite() const = 0;
    // Shows sprite index as a choice of sprite does (the undo history goes with a change).
    virtual void showSprite(int index) = 0;
    virtual void showEditorPage() = 0;

protected:
    ~AnimationTarget() = default;
};

} // namespace vellumite::ui
