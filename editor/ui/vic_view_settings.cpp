/*
 * Maps the view's structs to and from single entries of the settings store, all under one key
 * prefix. Reading checks number, flag and rate entries one by one, so a bad entry costs only its
 * own value; writing stores what it is given unchecked. Each reader and its writer must use the
 * same key names, or a saved value silently reverts to its default.
 */
#include "vic_view_settings.h"

#include <QSettings>

namespace vellumite::ui {

namespace {

const char* const Group = "VicView/";

QVariant valueOf(const QSettings& store, const char* key) {
    return store.value(QString(Group) + key);
}

// A whole number within least..maximum, else the default.
int readNumber(const QSettings& store, const char* key, int least, int maximum, int fallback) {
    // Going through text accepts a value whether the store returns it as a number or as a string.
    // A missing key gives an empty text, which fails to convert and leaves ok false. A number out
    // of range is replaced by the fallback, not clamped.
    bool ok = false;
    const int value = valueOf(store, key).toString().trimmed().toInt(&ok);
    return ok && value >= least && value <= maximum ? value : fallback;
}

// Counts start at 1, so a stored 0 gives the fallback.
int readCount(const QSettings& store, const char* key, int maximum, int fallback) {
    return readNumber(store, key, 1, maximum, fallback);
}

// "true" or "false" as Qt writes them (or 1 and 0), else the default.
bool readFlag(const QSettings& store, const char* key, bool fallback) {
    // Lower case lets a hand-edited "TRUE" count; any other word, such as "yes", gives the
    // fallback.
    const QString text = valueOf(store, key).toString().trimmed().toLower();
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    return fallback;
}

} // namespace

vellumite::BlockSettings readVicViewSettings(const QSettings& store) {
    // The struct's own initial values serve as the fallbacks, so a default is changed there and
    // not here.
    const vellumite::BlockSettings defaults;
    vellumite::BlockSettings read;
    read.across = readCount(store, "across", vellumite::BlockSettings::MaxBlock, defaults.across);
    read.down = readCount(store, "down", vellumite::BlockSettings::MaxBlock, defaults.down);
    read.overlay = readFlag(store, "overlay", defaults.overlay);
    read.expandX = readFlag(store, "expandX", defaults.expandX);
    read.expandY = readFlag(store, "expandY", defaults.expandY);
    read.zoom = readCount(store, "zoom", vellumite::BlockSettings::MaxZoom, defaults.zoom);
    read.palAspect = readFlag(store, "palAspect", defaults.palAspect);
    return read;
}

void writeVicViewSettings(QSettings& store, const vellumite::BlockSettings& settings) {
    store.setValue(QString(Group) + "across", settings.across);
    store.setValue(QString(Group) + "down", settings.down);
    store.setValue(QString(Group) + "overlay", settings.overlay);
    store.setValue(QString(Group) + "expandX", settings.expandX);
    store.setValue(QString(Group) + "expandY", settings.expandY);
    store.setValue(QString(Group) + "zoom", settings.zoom);
    store.setValue(QString(Group) + "palAspect", settings.palAspect);
}

VicViewChoices readVicViewChoices(const QSettings& store) {
    const VicViewChoices defaults;
    VicViewChoices read;
    // The key is "zoomFit" although the field is fitZoom; it is separate from the "zoom" number.
    read.fitZoom = readFlag(store, "zoomFit", defaults.fitZoom);
    read.onionSkin = readFlag(store, "onionSkin", defaults.onionSkin);
    read.onionNext = readFlag(store, "onionNext", defaults.onionNext);
    read.pixelGrid = readFlag(store, "pixelGrid", defaults.pixelGrid);
    return read;
}

void writeVicViewChoices(QSettings& store, const VicViewChoices& choices) {
    store.setValue(QString(Group) + "zoomFit", choices.fitZoom);
    store.setValue(QString(Group) + "onionSkin", choices.onionSkin);
    store.setValue(QString(Group) + "onionNext", choices.onionNext);
    store.setValue(QString(Group) + "pixelGrid", choices.pixelGrid);
}

VicViewPlayStrip readVicViewPlayStrip(const QSettings& store, const VicViewPlayStrip& defaults) {
    VicViewPlayStrip read;
    // Sprites count from 0, so 0 is a valid frame here and readNumber is used instead of
    // readCount.
    const int lastSprite = vellumite::SpriteCount - 1;
    read.play.first = readNumber(store, "firstFrame", 0, lastSprite, defaults.play.first);
    read.play.last = readNumber(store, "lastFrame", 0, lastSprite, defaults.play.last);
    read.play.pingPong = readFlag(store, "pingPong", defaults.play.pingPong);
    const std::optional<vellumite::FrameRate> rate =
        vellumite::frameRateNamed(valueOf(store, "frameRate").toString().trimmed().toStdString());
    read.rate = rate ? *rate : defaults.rate;
    return read;
}

void writeVicViewPlayStrip(QSettings& store, const VicViewPlayStrip& strip) {
    // Indexed by the enum's value, so the order must follow FrameRate's enumerators, and each text
    // must be one that frameRateNamed recognises when read back.
    const char* const rates[] = {"50", "25", "12.5"};
    store.setValue(QString(Group) + "firstFrame", strip.play.first);
    store.setValue(QString(Group) + "lastFrame", strip.play.last);
    store.setValue(QString(Group) + "pingPong", strip.play.pingPong);
    store.setValue(QString(Group) + "frameRate", rates[static_cast<int>(strip.rate)]);
}

// A missing entry gives an empty array; the bytes are not checked here.
QByteArray readVicViewGeometry(const QSettings& store) {
    return valueOf(store, "geometry").toByteArray();
}

void writeVicViewGeometry(QSettings& store, const QByteArray& geometry) {
    store.setValue(QString(Group) + "geometry", geometry);
}

} // namespace vellumite::ui
