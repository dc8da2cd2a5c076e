#include "vic_view_settings.h"

#include <QSettings>

namespace vellumite::ui {

namespace {

const char* const Group = "VicView/";

QVariant valueOf(const QSettings& store, const char* key) {
    return store.value(QString(Group) + key);
}

// A whole number within 1..maximum, else the default.
int readCount(const QSettings& store, const char* key, int maximum, int fallback) {
    bool ok = false;
    const int value = valueOf(store, key).toString().trimmed().toInt(&ok);
    return ok && value >= 1 && value <= maximum ? value : fallback;
}

// "true" or "false" as Qt writes them (or 1 and 0), else the default.
bool readFlag(const QSettings& store, const char* key, bool fallback) {
    const QString text = valueOf(store, key).toString().trimmed().toLower();
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    return fallback;
}

} // namespace

vellumite::BlockSettings readVicViewSettings(const QSettings& store) {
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

QByteArray readVicViewGeometry(const QSettings& store) {
    return valueOf(store, "geometry").toByteArray();
}

void writeVicViewGeometry(QSettings& store, const QByteArray& geometry) {
    store.setValue(QString(Group) + "geometry", geometry);
}

} // namespace vellumite::ui
