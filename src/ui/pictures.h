// Corvane's own pictures, drawn with QPainter: button faces, decorations, window icons
// and the start-up screen's background.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace corvane::ui::pictures {

// Main window toolbar.
QPixmap CheckMark();        // Options
QPixmap TwoTableWindows();  // Copy
QPixmap Dynamite();         // Clear: a stick of dynamite with a burning fuse
QPixmap SqlPlus();          // Build: the letters SQL with a small blue plus
QPixmap QuestionMark();     // Help: a yellow question mark
QPixmap ExitFace();         // Close: a grey button face with the red word EXIT

// Main window decorations beside the two boxes.
QPixmap FormSheet();  // a document sheet with a form layout and a yellow emblem
QPixmap Window32();   // a small window showing a blue "32" with coloured blocks

// Dialog buttons.
QPixmap DocumentExclamation();  // a document window with a yellow exclamation mark
QPixmap OpenDoorArrow();        // an open door with an arrow
QPixmap OpenDoor();             // an open door
QPixmap OpenFolder();           // an open yellow folder
QPixmap SmallDoorArrow();       // 16 x 16: an open door with a small blue arrow

// Window icons and the start-up screen.
QPixmap ApplicationIcon(int size);  // the red and yellow target at `size` pixels square
QIcon TargetIcon();                 // the target at 32 pixels: the main windows' icon
QIcon RingsIcon();                  // concentric red and yellow rings
QPixmap MottledTexture();           // 256 x 256, dark blue-green

}  // namespace corvane::ui::pictures
