// Tests reach a window's widgets, menus and actions by object name, as a user's script or an
// accessibility tool would, never through the window's members.
#pragma once

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>

namespace vellumite::ui::testing {

// A widget, menu or action of a window by its object name (the designer's name of the widget).
// A name that is not there ends the run: every test that asks for it would fail.
template <typename T> T* named(const QObject& root, const char* name) {
    QObject* object = root.objectName() == QLatin1String(name)
                          ? const_cast<QObject*>(&root)
                          : root.findChild<QObject*>(QString::fromLatin1(name));
    T* found = dynamic_cast<T*>(object);
    if (!found) {
        ADD_FAILURE() << "no " << name << " in " << root.objectName().toStdString();
        std::abort();
    }
    return found;
}

// A menu or item caption as the user reads it: the '&' that marks the mnemonic letter is not
// shown ("&&" shows one '&').
inline QString shownCaption(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

} // namespace vellumite::ui::testing
