// The Windows icon file format (.ico), as the resource compiler takes it for an
// executable's icon: one entry per size, each a PNG image.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPixmap>

namespace corvane::ui::tools {

// The pictures, each square and at most 256 pixels wide, as the bytes of one .ico file;
// empty when a picture cannot be encoded.
QByteArray IcoFile(const QList<QPixmap>& pictures);

}  // namespace corvane::ui::tools
