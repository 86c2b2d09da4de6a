// corvane-pictures: writes every picture the desktop program draws as a PNG file into
// the folder given on its command line, so that the icons can be installed and the
// pictures looked at without starting the windows. It draws offscreen and needs no
// display, so the build runs it to make the installed icons.
//
// Usage: corvane-pictures FOLDER
//        corvane-pictures --icons FOLDER   (only the application icons, as PNG files and
//                                           as the Windows icon file corvane.ico)
//
// The file names are stable; see kPictures below and --help.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>
#include <cstring>
#include <functional>

#include "ico_file.h"
#include "pictures.h"

namespace {

namespace pictures = corvane::ui::pictures;

// The side of the window icons as the windows show them.
constexpr int kWindowIconSize = 32;

// Sizes of the application icon installed under share/icons/hicolor.
constexpr int kApplicationIconSizes[] = {48, 128, 256};

// Sizes of the application icon in the Windows icon file: those Explorer, the taskbar and
// the title bar ask for at 100 % to 200 %.
constexpr int kWindowsIconSizes[] = {16, 20, 24, 32, 40, 48, 64, 256};
constexpr char kWindowsIconFile[] = "corvane.ico";

struct Picture {
    const char* file;
    const char* shows;
    std::function<QPixmap()> draw;
};

QPixmap WindowIcon(const QIcon& icon) { return icon.pixmap(kWindowIconSize, kWindowIconSize); }

const Picture kPictures[] = {
    {"toolbar-options.png", "main window toolbar: Options", pictures::CheckMark},
    {"toolbar-copy.png", "main window toolbar: Copy", pictures::TwoTableWindows},
    {"toolbar-clear.png", "main window toolbar: Clear", pictures::Dynamite},
    {"toolbar-build.png", "main window toolbar: Build", pictures::SqlPlus},
    {"toolbar-help.png", "main window toolbar: Help (also the help window's icon)",
     pictures::QuestionMark},
    {"toolbar-close.png", "main window toolbar: Close", pictures::ExitFace},
    {"picture1.png", "main window, beside the SQL box (Picture1)", pictures::FormSheet},
    {"picture2.png", "main window, beside the code box (Picture2)", pictures::Window32},
    {"image1.png", "start-up screen background (Image1)", pictures::MottledTexture},
    {"button-document-exclamation.png", "options and variable dialogs: OK",
     pictures::DocumentExclamation},
    {"button-open-door-arrow.png", "options dialog: Cancel", pictures::OpenDoorArrow},
    {"button-open-door.png", "variable dialog: Cancel", pictures::OpenDoor},
    {"button-open-folder.png", "options dialog: Browse", pictures::OpenFolder},
    {"button-small-door-arrow.png", "start-up screen: OK", pictures::SmallDoorArrow},
    {"window-icon.png", "main window and start-up screen icon",
     [] { return WindowIcon(pictures::TargetIcon()); }},
    {"options-window-icon.png", "options dialog icon",
     [] { return WindowIcon(pictures::RingsIcon()); }},
};

QString IconFileName(int size) { return QStringLiteral("corvane-%1.png").arg(size); }

void PrintHelp() {
    std::printf(
        "Usage: corvane-pictures FOLDER\n"
        "       corvane-pictures --icons FOLDER\n"
        "Writes the pictures Corvane's desktop program draws as PNG files into FOLDER\n"
        "(created when missing). With --icons, only the application icons.\n\n"
        "Files:\n");
    for (const Picture& picture : kPictures) {
        std::printf("  %-34s %s\n", picture.file, picture.shows);
    }
    for (int size : kApplicationIconSizes) {
        std::printf("  %-34s application icon, %d x %d\n", qPrintable(IconFileName(size)), size,
                    size);
    }
    std::printf("  %-34s application icon for Windows, 16 to 256 pixels\n", kWindowsIconFile);
}

bool WriteWindowsIcon(const QDir& folder) {
    QList<QPixmap> sizes;
    for (int size : kWindowsIconSizes) sizes.append(pictures::ApplicationIcon(size));
    const QByteArray bytes = corvane::ui::tools::IcoFile(sizes);
    QFile file(folder.filePath(QString::fromLatin1(kWindowsIconFile)));
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "corvane-pictures: could not write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

bool Write(const QDir& folder, const QString& file, const QPixmap& pixmap) {
    const QString path = folder.filePath(file);
    if (pixmap.isNull() || !pixmap.save(path, "PNG")) {
        std::fprintf(stderr, "corvane-pictures: could not write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool WriteAll(const QDir& folder, bool iconsOnly) {
    bool ok = true;
    if (!iconsOnly) {
        for (const Picture& picture : kPictures) {
            ok = Write(folder, QString::fromLatin1(picture.file), picture.draw()) && ok;
        }
    }
    for (int size : kApplicationIconSizes) {
        ok = Write(folder, IconFileName(size), pictures::ApplicationIcon(size)) && ok;
    }
    return WriteWindowsIcon(folder) && ok;
}

}  // namespace

int main(int argc, char* argv[]) {
    bool iconsOnly = false;
    const char* folderArg = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            PrintHelp();
            return 0;
        }
        if (std::strcmp(argv[i], "--icons") == 0) {
            iconsOnly = true;
        } else if (folderArg == nullptr && argv[i][0] != '-') {
            folderArg = argv[i];
        } else {
            std::fprintf(stderr, "corvane-pictures: unexpected argument %s (see --help)\n",
                         argv[i]);
            return 2;
        }
    }
    if (folderArg == nullptr) {
        std::fprintf(stderr, "corvane-pictures: give the folder to write into (see --help)\n");
        return 2;
    }
    // Drawing needs no display; this lets the build run the tool on a machine without one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    const QString folderPath = QString::fromLocal8Bit(folderArg);
    if (!QDir().mkpath(folderPath)) {
        std::fprintf(stderr, "corvane-pictures: could not create %s\n", folderArg);
        return 1;
    }
    return WriteAll(QDir(folderPath), iconsOnly) ? 0 : 1;
}
