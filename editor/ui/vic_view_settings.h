// The VIC-II view's settings and window place between runs, in the user's Qt settings. A value
// that is missing or cannot be read gives its default.
#pragma once

#include "model/block_layout.h"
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

QByteArray readVicViewGeometry(const QSettings& store);
void writeVicViewGeometry(QSettings& store, const QByteArray& geometry);

} // namespace vellumite::ui
