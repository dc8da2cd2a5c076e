// The VIC-II view's settings and window place between runs, in the user's Qt settings. A value
// that is missing or cannot be read gives its default.
#pragma once

#include "files/block_frames.h"
#include "model/block_layout.h"
#include "model/block_playback.h"
#include "platform/user_settings.h"

#include <QByteArray>

#include <memory>

class QSettings;

namespace vellumite::ui {

vellumite::BlockSettings readVicViewSettings(const QSettings& store);
void writeVicViewSettings(QSettings& store, const vellumite::BlockSettings& settings);

// The view's choices beside the block's layout: the zoom that fits the window, the onion skin.
struct VicViewChoices {
    bool fitZoom = false;
    bool onionSkin = false;
    bool onionNext = false;
    bool pixelGrid = false;
};
VicViewChoices readVicViewChoices(const QSettings& store);
void writeVicViewChoices(QSettings& store, const VicViewChoices& choices);

// The play strip: the first and last frame (the sprites they start at), ping-pong and the rate.
struct VicViewPlayStrip {
    vellumite::FramePlay play;
    vellumite::FrameRate rate = vellumite::FrameRate::Hz25;
};
// Each value missing or unreadable is the one of defaults.
VicViewPlayStrip readVicViewPlayStrip(const QSettings& store, const VicViewPlayStrip& defaults);
void writeVicViewPlayStrip(QSettings& store, const VicViewPlayStrip& strip);

QByteArray readVicViewGeometry(const QSettings& store);
void writeVicViewGeometry(QSettings& store, const QByteArray& geometry);

} // namespace vellumite::ui
