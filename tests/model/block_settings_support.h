// Block settings the layout, shown-colour, edit and selection tests share: a short way to write
// them and a block, a trace that names them, and a list that between them combine everything.
#pragma once

#include "model/block_edit.h"
#include "model/block_layout.h"

#include <gtest/gtest.h>

namespace vellumite::testing {

inline BlockSettings settingsOf(int across, int down, bool overlay, bool expandX, bool expandY,
                                int zoom, bool pal) {
    BlockSettings s;
    s.across = across;
    s.down = down;
    s.overlay = overlay;
    s.expandX = expandX;
    s.expandY = expandY;
    s.zoom = zoom;
    s.palAspect = pal;
    return s;
}

// A block of across x down sprites from `start`, with the default look otherwise.
inline Block blockOf(int across, int down, int start = 0, bool overlay = false) {
    Block block;
    block.settings.across = across;
    block.settings.down = down;
    block.settings.overlay = overlay;
    block.start = start;
    return block;
}

inline ::testing::Message describe(const BlockSettings& s) {
    return ::testing::Message() << s.across << "x" << s.down << " overlay " << s.overlay
                                << " expand " << s.expandX << s.expandY << " zoom " << s.zoom
                                << " pal " << s.palAspect;
}

// Settings that between them combine everything.
inline const BlockSettings mixedSettings[] = {
    BlockSettings{},
    settingsOf(4, 4, false, false, false, 1, false),
    settingsOf(3, 2, true, true, false, 2, false),
    settingsOf(2, 3, true, false, true, 3, true),
    settingsOf(4, 2, false, true, true, 4, true),
    settingsOf(1, 4, true, true, true, 2, true),
    settingsOf(2, 1, false, false, false, 1, true),
};

} // namespace vellumite::testing
