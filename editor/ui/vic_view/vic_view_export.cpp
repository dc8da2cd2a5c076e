/*
 * Both buttons take the same path: ask for a file name, read the view's state through shown_, copy
 * the sprites out of the model's bank, hand everything to the files layer and pass its result to
 * reportFailure. The state is read after the dialog returns, so the file holds the view as it
 * stands then. The model is held by reference and only read here; it must outlive the widget, as
 * must whatever shown_ captures.
 */
#include "vic_view/vic_view_export.h"

#include "files/block_picture.h"
#include "files/gif_animation.h"
#include "platform/dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>

namespace vellumite::ui {

namespace {

QPushButton* exportButton(QWidget* parent, const char* name, const char* caption, const char* tip) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setStatusTip(tip);
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::NoFocus); // the view's keys stay the view's
    return button;
}

// The document's name with the extension of what is written: ship.spr gives ship.gif.
QString proposedName(const vellumite::EditorModel& model, const char* extension) {
    // Only the last suffix is dropped, so ship.v2.spr proposes ship.v2.gif. decodeName turns the
    // file system's bytes into a QString; the export functions use encodeName for the way back.
    return QFileInfo(QFile::decodeName(model.documentName().c_str())).completeBaseName() + "." +
           extension;
}

} // namespace

VicViewExport::VicViewExport(QWidget* parent, const vellumite::EditorModel& model,
                             std::function<Shown()> shown)
    : QWidget(parent), model_(model), shown_(std::move(shown)) {
    setObjectName("exportButtons");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* picture = exportButton(this, "exportPictureButton", "Export Block as PNG...",
                                 "write the block as one picture, as the view shows it");
    auto* animation = exportButton(this, "exportAnimationButton", "Export Animation as GIF...",
                                   "write the frames Play plays as an animated GIF");
    layout->addWidget(picture);
    layout->addWidget(animation);
    layout->addStretch(1);
    connect(picture, &QPushButton::clicked, this, [this] { exportPicture(); });
    connect(animation, &QPushButton::clicked, this, [this] { exportAnimation(); });
}

// The copy is renumbered: with first 5, record 0 is sprite 5 and the set holds SpriteCount - 5
// records, up to the end of the bank. The shared colours come from the model's pens.
vellumite::SpriteSet VicViewExport::spritesFrom(int first) const {
    vellumite::SpriteSet sprites;
    sprites.colours = vellumite::sharedColoursOf(model_.penColours());
    for (int k = first; k < vellumite::SpriteCount; ++k) {
        const vellumite::ConstRecordView record = model_.bank().SpriteRecordAt(k);
        std::copy(record.begin(), record.end(), sprites.records.emplace_back().begin());
    }
    return sprites;
}

// The block from the current sprite, one frame.
void VicViewExport::exportPicture() {
    const auto chosen = dialogs().chooseFileToExport(window(), {{"PNG picture (*.png)", "png"}},
                                                     proposedName(model_, "png"));
    // A cancelled dialog ends the export without a file or a message.
    if (!chosen)
        return;
    // Only the block is filled in; the animation's other fields keep their defaults. The set no
    // longer tells which sprite its record 0 was, so the writer gets the current sprite's number
    // as its last argument.
    vellumite::BlockAnimation block;
    block.block = shown_().block;
    reportFailure(chosen->path,
                  vellumite::writeBlockPng(QFile::encodeName(chosen->path).toStdString(),
                                           spritesFrom(model_.currentSprite()), block,
                                           model_.palette(), model_.currentSprite()));
}

// Frame 0 is the play's first; the last is the frame Play would stop turning at.
void VicViewExport::exportAnimation() {
    const auto chosen = dialogs().chooseFileToExport(window(), {{"Animated GIF (*.gif)", "gif"}},
                                                     proposedName(model_, "gif"));
    if (!chosen)
        return;
    // Asked once, so that the block, the play and the rate belong to the same moment.
    const Shown shown = shown_();
    vellumite::BlockAnimation animation;
    animation.block = shown.block;
    // Sprite numbers become a frame index: with a first sprite of 10, a stride of 4 and a last
    // frame starting at 22, this is (22 - 10) / 4 = 3, so frames 0 to 3 are written.
    animation.lastFrame = (vellumite::lastFrameStart(shown.block, shown.play) - shown.play.first) /
                          vellumite::frameStride(shown.block);
    animation.rate = shown.rate;
    animation.pingPong = shown.play.pingPong;
    reportFailure(chosen->path,
                  vellumite::writeGifAnimation(QFile::encodeName(chosen->path).toStdString(),
                                               spritesFrom(shown.play.first), animation,
                                               model_.palette(), shown.play.first));
}

// Success is silent; on failure the box gives the file's name and the writer's own reason.
void VicViewExport::reportFailure(const QString& path, const vellumite::FileResult& result) {
    if (result)
        return;
    showMessage(window(),
                QString("Could not export %1:\n%2")
                    .arg(shownName(path), QString::fromStdString(result.error)),
                "Export Error", ButtonSet::Ok);
}

} // namespace vellumite::ui
