// The program's icon, from the PNG drawings compiled into the program. They are decoded by our
// own PNG reader: Qt's image reader first reads every image-format plugin installed (gif, ico,
// jpeg, ...) to learn which of them reads PNG, a cost at every start for two small pictures.
#pragma once

#include <QIcon>
#include <QStringList>

namespace vellumite::ui {

// The resources cellforge carries, largest last.
inline const QStringList ProgramIconFiles = {":/icons/vellumite-64.png",
                                             ":/icons/vellumite-128.png"};

// One picture for each file that holds a PNG; a file that is missing or not a PNG is left out.
// The files are read when the icon is first asked for a picture or its sizes.
QIcon iconFromPngFiles(const QStringList& files);

} // namespace vellumite::ui
